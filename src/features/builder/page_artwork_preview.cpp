/*
 * Shows one stored picture in a box whose size is fixed at construction. New bytes drop the old
 * picture and start a decode; when that finishes, its result is kept, a repaint is asked for and
 * pictureShown goes out. Painting reads the kept image alone, so a null one paints the
 * placeholder.
 */
#include "features/builder/page_artwork_preview.h"

#include "features/builder/page_artwork.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sk {
namespace {

constexpr double kArtworkPreviewCorner = 8;
// Decoded at twice the box, for sharp edges on high-density screens.
constexpr int kPreviewDecodeEdge = 2 * int(kArtworkPreviewWidth);

}  // namespace

ArtworkPreview::ArtworkPreview(double aspectRatio, QWidget* parent)
    : QWidget(parent), boxHeight_(artworkPreviewHeight(aspectRatio)), decode_(new PictureDecode(this)) {
    setFixedSize(int(kArtworkPreviewWidth), int(std::lround(boxHeight_)));
    connect(decode_, &PictureDecode::finished, this, [this] {
        shown_ = decode_->picture();
        update();
        Q_EMIT pictureShown();
    });
}

void ArtworkPreview::showPicture(const std::optional<QByteArray>& bytes) {
    // The same bytes again change nothing, so the picture is neither blanked nor decoded twice.
    if (bytes == bytes_) return;
    bytes_ = bytes;
    shown_ = QImage();
    update();
    if (bytes_ && !bytes_->isEmpty()) decode_->startBytes(*bytes_, kPreviewDecodeEdge);
}

bool ArtworkPreview::isDecoding() const { return decode_->isRunning(); }

void ArtworkPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by half a pixel, so that the 1 px outline falls on whole pixels instead of being
    // smeared over two.
    const QRectF box(0.5, 0.5, width() - 1.0, height() - 1.0);
    if (!shown_.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.surfaceContainerHighest);
        painter.drawRoundedRect(box, kArtworkPreviewCorner, kArtworkPreviewCorner);
        // A 400 x 100 picture in a 179 x 59 box becomes 179 x 44.75 and is centred, with the
        // background left above and below.
        const QSizeF fitted = QSizeF(shown_.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        QPainterPath clip;
        clip.addRoundedRect(box, kArtworkPreviewCorner, kArtworkPreviewCorner);
        // Without the clip the picture's square corners could cover the rounded ones.
        painter.setClipPath(clip);
        painter.drawImage(target, shown_);
        return;
    }
    painter.setPen(QPen(withOpacity(scheme.outline, 0.35), 1));
    painter.setBrush(scheme.surfaceContainerHigh);
    painter.drawRoundedRect(box, kArtworkPreviewCorner, kArtworkPreviewCorner);
    // At 60 px high the icon is 27 px.
    const int iconSide = int(std::lround(height() * 0.45));
    const QRect icon(QPoint((width() - iconSide) / 2, (height() - iconSide) / 2), QSize(iconSide, iconSide));
    materialIcon(u"image", scheme.onSurfaceVariant).paint(&painter, icon);
}

}  // namespace sk
