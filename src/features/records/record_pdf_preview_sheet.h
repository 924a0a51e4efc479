#pragma once

#include "ui/dialogs/bottom_sheet_dialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace sk {

class PdfPreviewPanes;
class SavedRecordPdfPreviewController;
class ZoomablePdfPreview;

// "PDF Preview" of a saved record: a sheet of at most 96 % of the window's height that shows
// "Generating PDF..." under a busy bar, then the zoomable PDF, or the failure; "Export" in its
// header opens the export sheet on top once the generation has ended (also after a failure).
// It shows its controller's state; the close button, Escape and a press beside it close it.
class RecordPdfPreviewSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.90, 0.50, 0.96};

    // `preview` outlives the sheet.
    RecordPdfPreviewSheet(SavedRecordPdfPreviewController& preview, std::function<void()> onExport, QWidget* parent);

    QPushButton* exportButton() const { return export_; }
    QWidget* currentPane() const;
    ZoomablePdfPreview* pdf() const;
    QLabel* message() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void retranslate();

    SavedRecordPdfPreviewController& preview_;
    QPushButton* export_;
    PdfPreviewPanes* panes_;
};

}  // namespace sk
