/*
 * Turns the wallpaper card's choice into a painted box. showWallpaper compares the choice with the
 * one it holds; when they differ, an asset goes straight to wallpaper_, while picked bytes go to
 * decode_, whose finished signal later puts the picture in. paintEvent then draws the ring, the
 * wallpaper or the empty text from loading_ and wallpaper_, so each change to them ends in
 * update().
 */
#include "features/settings/widgets/wallpaper_preview.h"

#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

// Decoded no larger than a wide preview on a screen of twice the density needs.
constexpr int kMaxDecodedEdge = 2048;
constexpr int kPreviewSparkleSize = 168;

}  // namespace

WallpaperPreview::WallpaperPreview(QWidget* parent) : QWidget(parent), decode_(new PictureDecode(this)) {
    setObjectName(QStringLiteral("WallpaperPreview"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(decode_, &PictureDecode::finished, this, [this] {
        wallpaper_.setPicture(decode_->picture());
        update();
    });
}

void WallpaperPreview::showWallpaper(const std::optional<QString>& assetPath, const std::optional<QByteArray>& customBytes,
                            bool loading) {
    loading_ = loading;
    // With an asset given, the bytes count as absent, so a change in bytes that are not shown
    // starts no decode.
    const std::optional<QByteArray> bytes = assetPath ? std::nullopt : customBytes;
    // A call that changes only the loading flag keeps the picture and does not decode the same
    // bytes again.
    if (assetPath != assetPath_ || bytes != bytes_) {
        assetPath_ = assetPath;
        bytes_ = bytes;
        if (assetPath_) {
            wallpaper_.set(WallpaperBackdropAsset{*assetPath_});
        } else {
            wallpaper_.set(std::monostate{});
            if (bytes_ && !bytes_->isEmpty()) decode_->startBytes(*bytes_, kMaxDecodedEdge);
        }
    }
    update();
}

bool WallpaperPreview::isDecoding() const { return decode_->isRunning(); }

QRect WallpaperPreview::pictureBox() const {
    // At the fixed height of 220 this is 127.6, rounded to 128, so the box starts at y 92.
    const int height = qRound(this->height() * kPictureShare);
    return {0, this->height() - height, width(), height};
}

QString WallpaperPreview::emptyText() const { return tr("No wallpaper selected"); }

void WallpaperPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the 1 wide outline inside the widget instead of half outside it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, 28, 28);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, scheme.surfaceContainerHighest);
    background.setColorAt(1, scheme.surface);
    painter.fillPath(outline, background);

    painter.save();
    painter.setClipPath(outline);
    if (loading_) {
        const QRectF ring(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24);
        painter.setPen(QPen(scheme.primary, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree: from twelve o'clock, 270 degrees clockwise,
        // leaving the upper left quarter open.
        painter.drawArc(ring, 90 * 16, -270 * 16);
    } else if (wallpaper_.isShown()) {
        wallpaper_.paintCovering(painter, pictureBox(), scheme.surface, false, devicePixelRatioF());
    } else {
        painter.setPen(scheme.onSurfaceVariant);
        painter.setFont(sizedFont(font(), 14, QFont::Normal));
        painter.drawText(rect(), Qt::AlignCenter, emptyText());
    }
    // At a width of 400 the icon spans x 248 to 416, so the clip cuts its last 16 pixels.
    const QRectF sparkle(width() + 16 - kPreviewSparkleSize, height() - 12 - kPreviewSparkleSize, kPreviewSparkleSize, kPreviewSparkleSize);
    paintMaterialIcon(painter, u"auto_awesome", sparkle, withOpacity(scheme.primary, 0.34));
    // The clip ends before the outline is drawn, as it would cut off the stroke's outer half.
    painter.restore();

    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

}  // namespace sk
