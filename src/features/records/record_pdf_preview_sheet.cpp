/*
 * Shows the state of a PDF preview controller in a bottom sheet and offers the export from its
 * header. Each changed signal leads to showState, which picks the pane; retranslate sets the texts
 * and ends in showState, which is also how the sheet gets its first content.
 */
#include "features/records/record_pdf_preview_sheet.h"

#include "features/records/saved_record_detail_texts.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "ui/pdf_preview/pdf_preview_panes.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

RecordPdfPreviewSheet::RecordPdfPreviewSheet(SavedRecordPdfPreviewController& preview, std::function<void()> onExport,
                                             QWidget* parent)
    : BottomSheetDialog(parent, kStops), preview_(preview) {
    setObjectName(QStringLiteral("RecordPdfPreviewSheet"));
    export_ = new QPushButton;
    export_->setObjectName(QStringLiteral("RecordPdfPreviewExport"));
    applyButtonRole(*export_, ButtonRole::text);
    export_->setIcon(materialIcon(u"share", buttonRoleForeground(ButtonRole::text)));
    // In a dialog push buttons are auto-default, so Enter could otherwise start the export.
    export_->setAutoDefault(false);
    addHeaderAction(export_);
    connect(export_, &QPushButton::clicked, this, [onExport = std::move(onExport)] {
        // An empty onExport leaves the button without effect.
        if (onExport) onExport();
    });

    panes_ = new PdfPreviewPanes;
    bodyLayout()->addWidget(panes_, 1);

    connect(&preview_, &SavedRecordPdfPreviewController::changed, this, &RecordPdfPreviewSheet::showState);
    retranslate();
}

QWidget* RecordPdfPreviewSheet::currentPane() const { return panes_->currentWidget(); }
ZoomablePdfPreview* RecordPdfPreviewSheet::pdf() const { return panes_->pdf(); }
QLabel* RecordPdfPreviewSheet::message() const { return panes_->message(); }

void RecordPdfPreviewSheet::showState() {
    const SavedRecordPdfPreviewState& state = preview_.state();
    export_->setEnabled(!state.isLoading);
    // Loading is tested first, so a failure or PDF left in the state stays out of sight during a
    // new run.
    if (state.isLoading) {
        panes_->showGenerating();
    } else if (state.failed) {
        panes_->showMessage(SavedRecordDetailTexts::previewFailed());
    } else {
        // Ended without failure but without bytes, the pane gets an empty array.
        panes_->showPdf(state.pdfBytes.value_or(QByteArray()));
    }
}

void RecordPdfPreviewSheet::retranslate() {
    setTitle(SavedRecordDetailTexts::pdfPreview());
    export_->setText(SavedRecordDetailTexts::exportLabel());
    panes_->setGeneratingText(SavedRecordDetailTexts::generatingPdf());
    // The failure text is fetched when it is shown, so it has to be set again in the new language.
    showState();
}

void RecordPdfPreviewSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

}  // namespace sk
