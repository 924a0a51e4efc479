#include "ui/form_note/form_note_stored_image_preview.h"

#include "application/assets/form_note_asset_service.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kStoredPictureCorner = 12;
constexpr int kMissingInside = 16;
// The room a picture takes while it is being decoded.
constexpr int kDecodingHeight = 160;

QFont missingFont(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }

}  // namespace

FormNoteStoredImagePreview::FormNoteStoredImagePreview(const FormNoteAssetService& assets, Options options,
                                                       FormNoteImageViewerOpener openViewer, QWidget* parent)
    : QWidget(parent),
      assets_(assets),
      options_(std::move(options)),
      openViewer_(std::move(openViewer)),
      decode_(new PictureDecode(this)) {
    if (!openViewer_) {
        openViewer_ = [](QWidget* host, const QString& path, const QString& caption) {
            AppImageViewerDialog::showFile(host, path, caption);
        };
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (options_.openOnTap) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    setAccessibleName(options_.semanticLabel);
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        updateGeometry();
        update();
        Q_EMIT decoded();
    });
}

void FormNoteStoredImagePreview::setImage(const QString& sha256, const std::optional<QString>& thumbnailSha256) {
    std::pair<QString, std::optional<QString>> hashes{sha256, thumbnailSha256};
    if (hashes_ == hashes) return;
    hashes_ = std::move(hashes);
    path_ = resolvePath(sha256, thumbnailSha256);
    picture_ = QImage();
    if (path_) decode_->startFile(*path_, kMaxDecodedEdge);
    updateGeometry();
    update();
}

void FormNoteStoredImagePreview::setTexts(const QString& semanticLabel, const QString& missingText) {
    options_.semanticLabel = semanticLabel;
    options_.missingText = missingText;
    setAccessibleName(semanticLabel);
    updateGeometry();
    update();
}

std::optional<QString> FormNoteStoredImagePreview::resolvePath(const QString& sha256,
                                                               const std::optional<QString>& thumbnailSha256) const {
    if (options_.preferThumbnail && thumbnailSha256 && !thumbnailSha256->trimmed().isEmpty()) {
        const auto thumbnail = assets_.findThumbnailFilePath(thumbnailSha256->trimmed());
        if (thumbnail.isSuccess() && thumbnail.value()) return thumbnail.value();
    }
    const auto display = assets_.findDisplayFilePath(sha256.trimmed());
    if (display.isSuccess()) return display.value();
    return std::nullopt;
}

bool FormNoteStoredImagePreview::isDecoding() const { return decode_->isRunning(); }

bool FormNoteStoredImagePreview::showsMissingText() const { return !path_ || (!isDecoding() && picture_.isNull()); }

int FormNoteStoredImagePreview::heightForWidth(int width) const {
    if (showsMissingText()) {
        const QRect text = QFontMetrics(missingFont(font()))
                               .boundingRect(QRect(0, 0, std::max(1, width - 2 * kMissingInside), 10000),
                                             Qt::TextWordWrap, options_.missingText);
        return text.height() + 2 * kMissingInside;
    }
    if (picture_.isNull()) return kDecodingHeight;
    const qint64 natural = qint64(width) * picture_.height() / std::max(1, picture_.width());
    return int(std::min<qint64>(natural, kMaxHeight));
}

QSize FormNoteStoredImagePreview::sizeHint() const { return {320, heightForWidth(320)}; }

void FormNoteStoredImagePreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (showsMissingText()) {
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surfaceContainerLow);
        painter.drawRoundedRect(box, kStoredPictureCorner, kStoredPictureCorner);
        painter.setFont(missingFont(font()));
        painter.setPen(scheme.onSurfaceVariant);
        painter.drawText(rect().adjusted(kMissingInside, kMissingInside, -kMissingInside, -kMissingInside),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, options_.missingText);
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kStoredPictureCorner, kStoredPictureCorner);
    painter.fillPath(shape, scheme.surfaceContainerLow);
    if (picture_.isNull()) return;
    painter.setClipPath(shape);
    QRectF target(QPointF(), QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(QRectF(rect()).center());
    painter.drawImage(target, picture_);
    if (options_.openOnTap && (hovered_ || hasFocus()))
        painter.fillPath(shape, withOpacity(scheme.onSurface, hasFocus() ? 0.12 : 0.08));
}

void FormNoteStoredImagePreview::mouseReleaseEvent(QMouseEvent* event) {
    if (options_.openOnTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openViewer();
        return event->accept();
    }
    QWidget::mouseReleaseEvent(event);
}

void FormNoteStoredImagePreview::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (options_.openOnTap && press) {
        openViewer();
        return event->accept();
    }
    QWidget::keyPressEvent(event);
}

void FormNoteStoredImagePreview::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void FormNoteStoredImagePreview::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

void FormNoteStoredImagePreview::openViewer() {
    if (!path_ || showsMissingText()) return;
    openViewer_(window(), *path_, options_.caption.value_or(QString()));
}

}  // namespace sk
