/*
 * Paints a hue and saturation disc and turns mouse positions on it into colours. Painting and
 * colorAt have to agree on the centre, the radius and the direction of the hue, or the colour
 * picked would differ from the one under the pointer.
 */
#include "ui/widgets/colour/color_wheel.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace sk {

ColorWheel::ColorWheel(int diameter, QWidget* parent) : QWidget(parent), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    setCursor(Qt::CrossCursor);
}

QSize ColorWheel::sizeHint() const { return {diameter_, diameter_}; }

// With a diameter of 170, the point (85, 0) is 85 above the centre: the angle is 90 degrees, so
// the hue is 0.25 and the saturation 85 / 85 = 1.
QColor ColorWheel::colorAt(QPointF point) const {
    const double radius = diameter_ / 2.0;
    const QPointF offset = point - QPointF(radius, radius);
    const double distance = std::hypot(offset.x(), offset.y());
    if (distance > radius) return {};
    // Hue grows anticlockwise from the right, as the conical gradient paints it.
    double degrees = std::atan2(-offset.y(), offset.x()) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    return QColor::fromHsvF(float(std::fmod(degrees, 360.0) / 360.0), float(distance / radius), 1.0f);
}

void ColorWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(diameter_ / 2.0, diameter_ / 2.0);
    QConicalGradient hues(centre, 0);
    // Seven stops, one every 60 degrees; fmod turns the last into hue 0, so the circle closes
    // without a seam.
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsvF(float(std::fmod(step / 6.0, 1.0)), 1.0f, 1.0f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawEllipse(rect());
    QRadialGradient whiteCentre(centre, diameter_ / 2.0);
    whiteCentre.setColorAt(0, Qt::white);
    whiteCentre.setColorAt(1, Qt::transparent);
    painter.setBrush(whiteCentre);
    painter.drawEllipse(rect());
}

void ColorWheel::mousePressEvent(QMouseEvent* event) { pick(event->position()); }
// Mouse tracking is off by default, so moves arrive only while a button is held.
void ColorWheel::mouseMoveEvent(QMouseEvent* event) { pick(event->position()); }

// Dragging outside the disc emits nothing, so the last colour picked stands.
void ColorWheel::pick(QPointF point) {
    const QColor color = colorAt(point);
    if (color.isValid()) Q_EMIT colorPicked(color);
}

}  // namespace sk
