#pragma once

#include "features/transit/transit_pdf_preview_frame.h"
#include "state/transit/transit_pdf_preview_controller.h"

namespace sk {

class DesktopSeam;

// "PDF Preview" of a PDF its caller makes (a column's or the full form's): the sheet shows the
// pending PDF once it arrives; "Export" opens the format picker and then saves the PDF under
// `pdfFileName` through the save dialog, or runs the caller's CSV or workbook export. A failed
// save shows "PDF export could not be completed.", a failed export its own message.
class TransitPdfPreviewSheet final : public TransitPdfPreviewFrame {
    Q_OBJECT
public:
    struct Actions {
        TransitPreviewExportAction csv;
        TransitPreviewExportAction xlsx;
    };

    // `exports` and `desktop` outlive the sheet; `pending` is the caller's PDF build, already started.
    TransitPdfPreviewSheet(const TransitTableExportService& exports, DesktopSeam& desktop, QString pdfFileName,
                           Actions actions, QCoro::Task<std::optional<QByteArray>> pending, QWidget* parent);

    // Shows the sheet over `parent` until it closes.
    static void show(QWidget* parent, const TransitTableExportService& exports, DesktopSeam& desktop,
                     QString pdfFileName, Actions actions, QCoro::Task<std::optional<QByteArray>> pending);

protected:
    void exportPressed() override;

private:
    DesktopSeam& desktop_;
    Actions actions_;
};

}  // namespace sk
