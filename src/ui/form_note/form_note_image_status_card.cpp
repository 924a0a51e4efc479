/*
 * Draws a rounded box with a mark, a title and a message that depend on one flag, processing_.
 * setProcessing() changes the flag, and retranslate() rebuilds the content from it, also after a
 * change of language or palette. The loading indicator exists only while the flag is set and lives
 * inside the icon label.
 */
#include "ui/form_note/form_note_image_status_card.h"

#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// Used for the icon label, the indicator and the pixmap alike, so the texts do not shift when the
// mark changes.
constexpr int kMarkSize = 20;

}  // namespace

FormNoteImageStatusCard::FormNoteImageStatusCard(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), title_(new QLabel(this)), message_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // The fixed size keeps the mark's place in the row even after its pixmap is cleared.
    icon_->setFixedSize(kMarkSize, kMarkSize);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_->setFont(sizedFont(font(), 14, QFont::Bold));
    message_->setFont(sizedFont(font(), 12, QFont::Normal));
    for (QLabel* label : {title_, message_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    retranslate();
}

// Repeated calls with the same value stop here; otherwise each would delete the running indicator
// and create a new one.
void FormNoteImageStatusCard::setProcessing(bool processing) {
    if (processing_ == processing) return;
    processing_ = processing;
    retranslate();
}

QString FormNoteImageStatusCard::title() const { return title_->text(); }
QString FormNoteImageStatusCard::message() const { return message_->text(); }

void FormNoteImageStatusCard::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerLow);
    // A 1 px pen is centred on its path, so the path is moved in by half a pixel. In a box 100 px
    // wide it runs from 0.5 to 99.5 and the stroke fills 0 to 100, with nothing cut off at the
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void FormNoteImageStatusCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void FormNoteImageStatusCard::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    title_->setPalette(palette);
    palette.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    message_->setPalette(palette);
    // The indicator takes its colour and text when constructed, so it is replaced instead of
    // updated. The pointer is reset because the branch without processing creates no new one, and
    // the next run deletes it again.
    delete indicator_;
    indicator_ = nullptr;
    if (processing_) {
        icon_->clear();
        indicator_ = new MediaProcessingLoadingIndicator(kMarkSize, scheme.primary, tr("Processing..."), icon_);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        indicator_->show();
        title_->setText(tr("Processing..."));
        message_->setText(tr("Wait for this image to finish processing before saving."));
    } else {
        icon_->setPixmap(materialIcon(u"image", scheme.onSurfaceVariant).pixmap(kMarkSize, kMarkSize));
        title_->setText(tr("No image attached yet."));
        message_->setText(tr("Attach an image or delete this block before saving."));
    }
}

}  // namespace sk
