#include "ui/dialogs/school_logo_preview.h"

#include "application/images/picture_reader.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kPreviewCorner = 28;
constexpr qreal kSchoolIconSize = 56;

// A school house: a pitched roof over a walled front with a door and a flag on the ridge, drawn
// in a square `rect`.
void paintSchoolIcon(QPainter& painter, const QRectF& rect, const QColor& colour) {
    const qreal u = rect.width() / 24;
    auto at = [&](qreal x, qreal y) { return QPointF(rect.left() + x * u, rect.top() + y * u); };
    QPainterPath outline;
    outline.moveTo(at(2, 11));
    outline.lineTo(at(12, 5));
    outline.lineTo(at(22, 11));
    outline.moveTo(at(4, 10));
    outline.lineTo(at(4, 21));
    outline.lineTo(at(20, 21));
    outline.lineTo(at(20, 10));
    outline.moveTo(at(10, 21));
    outline.lineTo(at(10, 15));
    outline.lineTo(at(14, 15));
    outline.lineTo(at(14, 21));
    outline.moveTo(at(12, 5));
    outline.lineTo(at(12, 1.5));
    outline.lineTo(at(15.5, 2.5));
    outline.lineTo(at(12, 3.5));
    painter.setPen(QPen(colour, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(at(12, 11), 1.6 * u, 1.6 * u);
}

}  // namespace

SchoolLogoPreview::SchoolLogoPreview(QWidget* parent) : QWidget(parent) { setFixedSize(kSide, kSide); }

void SchoolLogoPreview::showPicture(const QByteArray& bytes) {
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
    const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(square, kPreviewCorner, kPreviewCorner);
    painter.fillPath(shape, colorOr(scheme.surfaceContainerHighest, scheme.surface));
    if (!picture_.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        const QSizeF covered = QSizeF(picture_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), covered);
        target.moveCenter(square.center());
        painter.drawImage(target, picture_);
        painter.restore();
    } else {
        QRectF icon(0, 0, kSchoolIconSize, kSchoolIconSize);
        icon.moveCenter(square.center());
        paintSchoolIcon(painter, icon, scheme.onSurfaceVariant);
    }
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

}  // namespace sk
