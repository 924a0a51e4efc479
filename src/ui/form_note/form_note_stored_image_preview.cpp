/*
 * Shows one stored picture and keeps its height in step with what is known about it. setImage
 * looks up the file and starts a background decode; when that finishes, the picture is taken over,
 * the layout is asked to measure again and the widget repaints. Measuring and painting both choose
 * between the missing text, a plain fill during decoding and the picture, judged from the path,
 * the decoder's state and the picture. Clicks and keys lead to the viewer, which gets the file's
 * path rather than the decoded picture.
 */
#include "ui/form_note/form_note_stored_image_preview.h"

#include "application/assets/form_note_asset_service.h"
#include "domain/entities/form_note.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <limits>

namespace sk {
namespace {

constexpr qreal kStoredPictureCorner = 12;
constexpr int kMissingInside = 16;
// The room a picture takes while it is being decoded, when its block records no size.
constexpr int kDecodingHeight = 160;

QFont missingFont(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }

// The height of a picture of `size` shown `width` wide, held to `maxHeight`.
int coverHeight(int width, QSize size, int maxHeight) {
    // Multiplied in 64 bits so that large recorded sizes do not overflow, and divided by at least
    // 1. At width 320, a picture of 800 by 600 gets 240; one of 400 by 1200 would get 960 and is
    // held to 420.
    const qint64 natural = qint64(width) * size.height() / std::max(1, size.width());
    return int(std::min<qint64>(natural, maxHeight));
}

}  // namespace

FormNoteStoredImagePreview::FormNoteStoredImagePreview(const FormNoteAssetService& assets, Options options,
                                                       FormNoteImageViewerOpener openViewer, QWidget* parent)
    : QWidget(parent),
      assets_(assets),
      options_(std::move(options)),
      openViewer_(std::move(openViewer)),
      decode_(new PictureDecode(this)) {
    // Calling an empty std::function throws, so a default is set here and openViewer can call it
    // unchecked.
    if (!openViewer_) {
        openViewer_ = [](QWidget* host, const QString& path, const QString& caption) {
            AppImageViewerDialog::showFile(host, path, caption);
        };
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height depends on the width, so layouts have to ask heightForWidth instead of relying on
    // the hint alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (options_.openOnTap) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    setAccessibleName(options_.semanticLabel);
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        // The decoded proportions may differ from the recorded ones, and a null picture switches
        // to the missing text, so the height can change. The signal goes out last, when listeners
        // can already read the new state.
        updateGeometry();
        update();
        Q_EMIT decoded();
    });
}

void FormNoteStoredImagePreview::setImage(const QString& sha256, const std::optional<QString>& thumbnailSha256,
                                          QSize storedSize) {
    std::pair<QString, std::optional<QString>> hashes{sha256, thumbnailSha256};
    // hashes_ starts without a value, so the first call never matches, even with empty hashes.
    const bool sameHashes = hashes_ == hashes;
    if (sameHashes && storedSize_ == storedSize) return;
    storedSize_ = storedSize;
    // When only the recorded size differs, the file and any decoded picture are kept and just the
    // layout is refreshed.
    if (!sameHashes) {
        hashes_ = std::move(hashes);
        path_ = resolvePath(sha256, thumbnailSha256);
        // Dropped before the new decode, so the old picture is not shown for the new hashes.
        // Without a path no decode starts and the missing text appears at once.
        picture_ = QImage();
        if (path_) decode_->startFile(*path_, kMaxDecodedEdge);
    }
    updateGeometry();
    update();
}

void FormNoteStoredImagePreview::setTexts(const QString& semanticLabel, const QString& missingText) {
    options_.semanticLabel = semanticLabel;
    options_.missingText = missingText;
    setAccessibleName(semanticLabel);
    // The missing text may wrap to a different number of lines, which changes the height.
    updateGeometry();
    update();
}

std::optional<QString> FormNoteStoredImagePreview::resolvePath(const QString& sha256,
                                                               const std::optional<QString>& thumbnailSha256) const {
    // The thumbnail is only a preference: a blank hash, a failed lookup or no file found all fall
    // through to the display picture. A failed display lookup is returned as no path, like a file
    // that is not there.
    if (options_.preferThumbnail && thumbnailSha256 && !thumbnailSha256->trimmed().isEmpty()) {
        const auto thumbnail = assets_.findThumbnailFilePath(thumbnailSha256->trimmed());
        if (thumbnail.isSuccess() && thumbnail.value()) return thumbnail.value();
    }
    const auto display = assets_.findDisplayFilePath(sha256.trimmed());
    if (display.isSuccess()) return display.value();
    return std::nullopt;
}

QSize FormNoteStoredImagePreview::storedSizeOf(const FormNoteImageBlock& block) {
    // Both sides must be recorded and positive, else the result is an empty size, which
    // heightForWidth answers with its fixed height.
    if (!block.width || !block.height || *block.width <= 0 || *block.height <= 0) return {};
    // The record holds 64-bit values; they are capped before the cast so that a huge one cannot
    // wrap to a negative int.
    return {int(std::min<std::int64_t>(*block.width, std::numeric_limits<int>::max())),
            int(std::min<std::int64_t>(*block.height, std::numeric_limits<int>::max()))};
}

bool FormNoteStoredImagePreview::isDecoding() const { return decode_->isRunning(); }

// A null picture with a path is not yet a failure while the decoder runs; only afterwards does it
// mean that the file gave no picture.
bool FormNoteStoredImagePreview::showsMissingText() const { return !path_ || (!isDecoding() && picture_.isNull()); }

int FormNoteStoredImagePreview::heightForWidth(int width) const {
    if (showsMissingText()) {
        // Uses the same font, inset and wrapping as paintEvent; if they drift apart, the text no
        // longer fits its box. Width 320 leaves 288 for the text, and the height of 10000 is just
        // ample room for measuring.
        const QRect text = QFontMetrics(missingFont(font()))
                               .boundingRect(QRect(0, 0, std::max(1, width - 2 * kMissingInside), 10000),
                                             Qt::TextWordWrap, options_.missingText);
        return text.height() + 2 * kMissingInside;
    }
    if (!picture_.isNull()) return coverHeight(width, picture_.size(), kMaxHeight);
    return storedSize_.isEmpty() ? kDecodingHeight : coverHeight(width, storedSize_, kMaxHeight);
}

QSize FormNoteStoredImagePreview::sizeHint() const { return {320, heightForWidth(320)}; }

void FormNoteStoredImagePreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel inwards, so that the one-pixel border lies fully inside the widget and on whole
    // pixels.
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
    // Stands in for the picture during decoding and shows through its transparent parts
    // afterwards.
    painter.fillPath(shape, scheme.surfaceContainerLow);
    if (picture_.isNull()) return;
    painter.setClipPath(shape);
    // Scaled to cover and centred, with the clip cutting the excess. A picture of 400 by 1200 in a
    // box of 320 by 420 becomes 320 by 960 and loses 270 at the top and bottom.
    QRectF target(QPointF(), QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(QRectF(rect()).center());
    painter.drawImage(target, picture_);
    if (options_.openOnTap && (hovered_ || hasFocus()))
        painter.fillPath(shape, withOpacity(scheme.onSurface, hasFocus() ? 0.12 : 0.08));
}

void FormNoteStoredImagePreview::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the picture before release does not open it.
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
    // A click during decoding passes this check, since the path is already known.
    if (!path_ || showsMissingText()) return;
    openViewer_(window(), *path_, options_.caption.value_or(QString()));
}

}  // namespace sk
