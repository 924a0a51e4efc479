#pragma once

#include "application/transit/export/transit_table_export_service.h"
#include "features/transit/transit_pdf_preview_frame.h"

namespace sk {

class DesktopSeam;

// "PDF Preview" of a whole transit table: the table's PDF is made as the sheet opens; "Export"
// saves it under the table's PDF file name through the save dialog, and the sheet stays open
// (a failed save shows "PDF export could not be completed." and may be tried again).
class TransitTablePdfPreviewSheet final : public TransitPdfPreviewFrame {
    Q_OBJECT
public:
    // `exports` outlives the sheet.
    TransitTablePdfPreviewSheet(const TransitTableExportService& exports, TransitTableExportInput input,
                                QWidget* parent);

    // Shows the sheet over `parent` until it closes.
    static void show(QWidget* parent, const TransitTableExportService& exports, TransitTableExportInput input,
                     DesktopSeam& desktop);

protected:
    void exportPressed() override;
};

}  // namespace sk
