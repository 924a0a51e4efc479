/*
 * Turns the preview controller's state into what the sheet shows. The constructor takes ownership
 * of the controller and builds the header button and the panes; from then on its `changed` signal
 * runs showState(), which reads the whole state again instead of tracking differences.
 * Retranslation ends in the same method, so a message on show follows the language. Clicks go to
 * the subclass through exportPressed().
 */
#include "features/transit/transit_pdf_preview_frame.h"

#include "application/errors/user_facing_error.h"
#include "features/transit/transit_export_texts.h"
#include "state/transit/transit_pdf_preview_controller.h"
#include "ui/pdf_preview/pdf_preview_panes.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

TransitPdfPreviewFrame::TransitPdfPreviewFrame(std::unique_ptr<TransitPdfPreviewController> preview, QWidget* parent)
    : BottomSheetDialog(parent, kStops), preview_(std::move(preview)) {
    export_ = new QPushButton;
    export_->setObjectName(QStringLiteral("TransitPdfPreviewExport"));
    applyButtonRole(*export_, ButtonRole::text);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press this one.
    export_->setAutoDefault(false);
    addHeaderAction(export_);
    connect(export_, &QPushButton::clicked, this, [this] { exportPressed(); });
    panes_ = new PdfPreviewPanes;
    bodyLayout()->addWidget(panes_, 1);
    connect(preview_.get(), &TransitPdfPreviewController::changed, this, &TransitPdfPreviewFrame::showState);
    // Also shows the first state, so it has to come after the button and the panes exist.
    retranslate();
}

// close() runs while the button and the panes still exist, as child widgets go later, in the
// QWidget destructor; a `changed` sent meanwhile still finds them.
TransitPdfPreviewFrame::~TransitPdfPreviewFrame() { preview_->close(); }

QWidget* TransitPdfPreviewFrame::currentPane() const { return panes_->currentWidget(); }
ZoomablePdfPreview* TransitPdfPreviewFrame::pdf() const { return panes_->pdf(); }
QLabel* TransitPdfPreviewFrame::message() const { return panes_->message(); }

void TransitPdfPreviewFrame::showState() {
    const TransitPdfPreviewController::State& state = preview_->state();
    export_->setEnabled(preview_->canExport());
    const QColor iconColor = buttonRoleForeground(ButtonRole::text);
    export_->setIcon(state.saving ? progressRingIcon(iconColor) : materialIcon(u"download", iconColor));
    // Generating wins over a problem still in the state: with `generating` true and `problem` at
    // save, the busy pane shows. Saving alone changes the header icon and leaves the pane to the
    // switch below.
    if (state.generating) {
        panes_->showGenerating();
        return;
    }
    switch (state.problem) {
        case TransitPdfPreviewProblem::none: panes_->showPdf(state.bytes.value_or(QByteArray())); break;
        case TransitPdfPreviewProblem::generation: panes_->showMessage(TransitExportTexts::previewFailed()); break;
        case TransitPdfPreviewProblem::save: panes_->showMessage(TransitExportTexts::pdfExportFailed()); break;
        case TransitPdfPreviewProblem::action:
            panes_->showMessage(sanitizeUserFacingErrorMessage(state.actionError, TransitExportTexts::unexpectedError()));
            break;
    }
}

void TransitPdfPreviewFrame::retranslate() {
    setTitle(TransitExportTexts::pdfPreview());
    export_->setText(TransitExportTexts::exportTitle());
    panes_->setGeneratingText(TransitExportTexts::generatingPdfPreview());
    showState();
}

void TransitPdfPreviewFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

}  // namespace sk
