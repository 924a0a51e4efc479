#include "features/records/record_pdf_preview_sheet.h"

#include "features/records/saved_record_detail_texts.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kPaneMinHeight = 420;

QLabel* centred(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

RecordPdfPreviewSheet::RecordPdfPreviewSheet(SavedRecordPdfPreviewController& preview, std::function<void()> onExport,
                                             QWidget* parent)
    : BottomSheetDialog(parent, kStops), preview_(preview) {
    setObjectName(QStringLiteral("RecordPdfPreviewSheet"));
    export_ = new QPushButton;
    export_->setObjectName(QStringLiteral("RecordPdfPreviewExport"));
    applyButtonRole(*export_, ButtonRole::text);
    export_->setIcon(materialIcon(u"share", buttonRoleForeground(ButtonRole::text)));
    export_->setAutoDefault(false);
    addHeaderAction(export_);
    connect(export_, &QPushButton::clicked, this, [onExport = std::move(onExport)] {
        if (onExport) onExport();
    });

    panes_ = new QStackedWidget;
    panes_->setMinimumHeight(kPaneMinHeight);
    generating_ = new QWidget;
    auto* busyColumn = new QVBoxLayout(generating_);
    auto* busy = new QProgressBar(generating_);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    generatingText_ = centred(generating_);
    busyColumn->addStretch(1);
    busyColumn->addWidget(busy, 0, Qt::AlignHCenter);
    busyColumn->addSpacing(12);
    busyColumn->addWidget(generatingText_);
    busyColumn->addStretch(1);

    failed_ = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed_);
    auto* icon = new QLabel(failed_);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(materialIcon(u"error_outline", installedColorScheme().error).pixmap(48, 48));
    message_ = centred(failed_);
    message_->setObjectName(QStringLiteral("RecordPdfPreviewMessage"));
    failedColumn->addStretch(1);
    failedColumn->addWidget(icon);
    failedColumn->addSpacing(12);
    failedColumn->addWidget(message_);
    failedColumn->addStretch(1);

    pdf_ = new ZoomablePdfPreview(QByteArray(), 0);
    panes_->addWidget(generating_);
    panes_->addWidget(failed_);
    panes_->addWidget(pdf_);
    bodyLayout()->addWidget(panes_, 1);

    connect(&preview_, &SavedRecordPdfPreviewController::changed, this, &RecordPdfPreviewSheet::showState);
    retranslate();
    showState();
}

QWidget* RecordPdfPreviewSheet::currentPane() const { return panes_->currentWidget(); }

void RecordPdfPreviewSheet::showState() {
    const SavedRecordPdfPreviewState& state = preview_.state();
    export_->setEnabled(!state.isLoading);
    if (state.isLoading) {
        panes_->setCurrentWidget(generating_);
    } else if (state.failed) {
        panes_->setCurrentWidget(failed_);
    } else {
        pdf_->setBytes(state.pdfBytes.value_or(QByteArray()));
        panes_->setCurrentWidget(pdf_);
    }
}

void RecordPdfPreviewSheet::retranslate() {
    setTitle(SavedRecordDetailTexts::pdfPreview());
    export_->setText(SavedRecordDetailTexts::exportLabel());
    generatingText_->setText(SavedRecordDetailTexts::generatingPdf());
    message_->setText(SavedRecordDetailTexts::previewFailed());
}

void RecordPdfPreviewSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BottomSheetDialog::changeEvent(event);
}

}  // namespace sk
