#include "ui/field_settings/attachments/default_attachment_tile.h"

#include "application/images/picture_reader.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/attachments/attachment_settings_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kDefaultTileRadius = 12;
constexpr int kPreviewRadius = 10;
constexpr int kTilePadding = 10;

QImage decodePreview(const FormFieldDefaultAttachment& attachment, int size) {
    std::optional<QByteArray> bytes = attachment.decodeThumbnailBytes();
    if (!bytes) bytes = attachment.decodeBytes();
    // Decoded small: twice the edge is enough for a sharp picture on a high-density screen.
    return bytes ? readPicture(*bytes, 2 * size) : QImage();
}

}  // namespace

DefaultAttachmentPreview::DefaultAttachmentPreview(const FormFieldDefaultAttachment& attachment, int size,
                                                   QWidget* parent)
    : QWidget(parent), size_(size), isImage_(attachment.mimeType.startsWith(u"image/")) {
    if (isImage_) picture_ = decodePreview(attachment, size);
    setFixedSize(size, size);
}

void DefaultAttachmentPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kPreviewRadius, kPreviewRadius);
    painter.setClipPath(clip);
    const QRectF glyph(QPointF(0, 0), QSizeF(size_ * 0.4, size_ * 0.4));
    const auto centred = [this, &glyph] { return QRectF(glyph).translated(rect().center() - glyph.center()); };
    if (!isImage_) {
        painter.fillRect(rect(), scheme.surfaceContainerLow);
        paintMaterialIcon(painter, u"picture_as_pdf", centred(), scheme.error);
        return;
    }
    if (picture_.isNull()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 0x11));
        paintMaterialIcon(painter, u"broken_image", centred(), scheme.onSurfaceVariant);
        return;
    }
    // Covers the square: scaled to fill it, the overflow cut off evenly.
    const QSizeF scaled = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

DefaultAttachmentTile::DefaultAttachmentTile(const FormFieldDefaultAttachment& attachment, int previewSize,
                                             QWidget* parent)
    : QWidget(parent),
      preview_(new DefaultAttachmentPreview(attachment, previewSize, this)),
      fullName_(attachment.filename),
      name_(new QLabel(this)),
      remove_(new QToolButton(this)),
      handle_(new DragReorderHandle(attachment.filename, true, this)) {
    name_->setTextFormat(Qt::PlainText);
    name_->setMinimumWidth(40);
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name_->setText(fullName_);
    name_->setToolTip(fullName_);
    QLabel* mime = dialogText(attachment.mimeType, DialogTextStyle::small, this);
    mime->setWordWrap(false);
    remove_->setIcon(materialIcon(u"close", installedColorScheme().error));
    remove_->setAutoRaise(true);
    remove_->setFocusPolicy(Qt::StrongFocus);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name_);
    texts->addWidget(mime);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTilePadding, kTilePadding, kTilePadding, kTilePadding);
    row->setSpacing(0);
    row->addWidget(preview_);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    row->addWidget(remove_);
    row->addWidget(handle_);
    retranslate();
}

void DefaultAttachmentTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(installedColorScheme().surfaceContainerHighest);
    painter.drawRoundedRect(QRectF(rect()), kDefaultTileRadius, kDefaultTileRadius);
}

void DefaultAttachmentTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The name ends in an ellipsis at the width the layout gives it now.
    layout()->activate();
    name_->setText(name_->fontMetrics().elidedText(fullName_, Qt::ElideRight, name_->width()));
}

void DefaultAttachmentTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void DefaultAttachmentTile::retranslate() {
    remove_->setToolTip(AttachmentSettingsTexts::remove());
    remove_->setAccessibleName(AttachmentSettingsTexts::remove());
}

}  // namespace sk
