/*
 * Paints a fixed-size rounded tile holding either a picture or the school icon. The two show
 * methods only replace picture_ and ask for a repaint; paintEvent then chooses by whether the
 * image is null and reads the colour scheme afresh.
 */
#include "ui/dialogs/school_logo_preview.h"

#include "application/images/picture_reader.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kPreviewCorner = 28;
constexpr qreal kSchoolIconSize = 56;

}  // namespace

SchoolLogoPreview::SchoolLogoPreview(QWidget* parent) : QWidget(parent) { setFixedSize(kSide, kSide); }

void SchoolLogoPreview::showPicture(const QByteArray& bytes) {
    // Decoded once here, so that repaints only scale the finished image.
    picture_ = readPicture(bytes);
    update();
}

void SchoolLogoPreview::showNoPicture() {
    picture_ = QImage();
    update();
}

void SchoolLogoPreview::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel is taken off each side: 168 becomes 167, running from 0.5 to 167.5, so the 1 px
    // outline centred on that edge stays inside the widget.
    const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(square, kPreviewCorner, kPreviewCorner);
    painter.fillPath(shape, colorOr(scheme.surfaceContainerHighest, scheme.surface));
    if (!picture_.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // The shorter side fills the square and the longer one overhangs: a 1000x500 picture
        // becomes 334x167, and centring leaves 83.5 on the left and right for the clip to cut off.
        const QSizeF covered = QSizeF(picture_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), covered);
        target.moveCenter(square.center());
        painter.drawImage(target, picture_);
        painter.restore();
    } else {
        QRectF icon(0, 0, kSchoolIconSize, kSchoolIconSize);
        icon.moveCenter(square.center());
        paintMaterialIcon(painter, u"school", icon, scheme.onSurfaceVariant);
    }
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

}  // namespace sk
