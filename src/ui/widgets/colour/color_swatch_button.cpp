/*
 * Paints a fixed-size colour disc that works as a checkable button, with its hexadecimal text as
 * the tooltip. A click toggles the check state, and an owner that wants a single marked swatch has
 * to set the states itself.
 */
#include "ui/widgets/colour/color_swatch_button.h"

#include "ui/colour/color_values.h"

#include <QPainter>

namespace sk {

ColorSwatchButton::ColorSwatchButton(const QColor& color, int diameter, QWidget* parent)
    : QAbstractButton(parent), color_(color), diameter_(diameter) {
    setCheckable(true);
    setFixedSize(diameter, diameter);
    setToolTip(formatColorHex(color));
    setCursor(Qt::PointingHandCursor);
}

QSize ColorSwatchButton::sizeHint() const { return {diameter_, diameter_}; }

void ColorSwatchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the rim inside the widget: a 36 px swatch has a 34 px circle, and the ring 5
    // px further in is 24 px wide.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(color_);
    painter.drawEllipse(circle);
    if (isChecked()) {
        // Light text on dark swatches and dark text on light ones keep the ring visible.
        painter.setPen(QPen(color_.lightnessF() > 0.6 ? Qt::black : Qt::white, 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(5, 5, -5, -5));
    }
}

}  // namespace sk
