/*
 * Holds the three panes of the PDF preview in one stack and switches between them. All are built
 * once in the constructor; the show methods fill a pane where needed and then make it current, so
 * its new content is in place when it appears. The last PDF stays loaded while another pane shows.
 */
#include "ui/pdf_preview/pdf_preview_panes.h"

#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kPreviewPaneMinHeight = 420;

QLabel* centredPaneText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// `above` centred over `text` in the middle of `pane`.
void stackCentred(QWidget* pane, QWidget* above, QLabel* text) {
    // Equal stretches above and below keep the pair in the middle. The text gets no alignment in
    // the layout, so it spans the full width and wraps there.
    auto* column = new QVBoxLayout(pane);
    column->addStretch(1);
    column->addWidget(above, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(text);
    column->addStretch(1);
}

}  // namespace

PdfPreviewPanes::PdfPreviewPanes(QWidget* parent) : QStackedWidget(parent) {
    setMinimumHeight(kPreviewPaneMinHeight);
    generating_ = new QWidget;
    auto* busy = new QProgressBar(generating_);
    // A range of 0 to 0 turns the bar into a moving busy indicator.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    generatingText_ = centredPaneText(generating_);
    stackCentred(generating_, busy, generatingText_);

    failed_ = new QWidget;
    auto* icon = new QLabel(failed_);
    icon->setPixmap(materialIcon(u"error_outline", installedColorScheme().error).pixmap(48, 48));
    message_ = centredPaneText(failed_);
    message_->setObjectName(QStringLiteral("PdfPreviewMessage"));
    stackCentred(failed_, icon, message_);

    // Step 0 is 0.4, so a page that fits at zoom 1.5 opens at 0.6.
    pdf_ = new ZoomablePdfPreview(QByteArray(), 0);
    // The first widget added becomes the current one, so the stack starts on the busy pane.
    addWidget(generating_);
    addWidget(failed_);
    addWidget(pdf_);
}

void PdfPreviewPanes::setGeneratingText(const QString& text) { generatingText_->setText(text); }

void PdfPreviewPanes::showGenerating() { setCurrentWidget(generating_); }

void PdfPreviewPanes::showMessage(const QString& message) {
    message_->setText(message);
    setCurrentWidget(failed_);
}

void PdfPreviewPanes::showPdf(const QByteArray& bytes) {
    pdf_->setBytes(bytes);
    setCurrentWidget(pdf_);
}

}  // namespace sk
