#pragma once

#include "ui/dialogs/bottom_sheet_dialog.h"

#include <memory>

class QLabel;
class QPushButton;

namespace sk {

class PdfPreviewPanes;
class TransitPdfPreviewController;
class ZoomablePdfPreview;

// What the transit PDF previews share: a sheet as tall as the window allows titled
// "PDF Preview", "Export" in its header (a progress ring while saving; enabled only with a PDF and
// nothing being made or saved), and a body that shows, in this order, "Generating PDF preview"
// under a busy bar, the problem in place of the PDF, or the zoomable PDF at its first zoom step
// with rounded corners. It shows its controller's state; what Export does is the subclass's. The
// close button, Escape and a press beside it close it; closing ends the controller's work.
class TransitPdfPreviewFrame : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.96, 0.50, 0.96};

    QPushButton* exportButton() const { return export_; }
    QWidget* currentPane() const;
    ZoomablePdfPreview* pdf() const;
    QLabel* message() const;
    TransitPdfPreviewController& controller() const { return *preview_; }

protected:
    TransitPdfPreviewFrame(std::unique_ptr<TransitPdfPreviewController> preview, QWidget* parent);
    ~TransitPdfPreviewFrame() override;

    virtual void exportPressed() = 0;
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void retranslate();

    std::unique_ptr<TransitPdfPreviewController> preview_;
    QPushButton* export_;
    PdfPreviewPanes* panes_;
};

}  // namespace sk
