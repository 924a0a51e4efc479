/*
 * Keeps a box look on a widget as a dynamic property, from which it can be read back at paint
 * time, and draws such a look with a painter.
 */
#include "ui/theme/box_look.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <QVariant>
#include <QWidget>

namespace sk {
namespace {

constexpr char kBoxLookProperty[] = "boxLook";

}  // namespace

void setBoxLook(QWidget& widget, const BoxLook& look) {
    // Set ahead of the early return because a plain QWidget does not have the style paint its
    // background without it.
    widget.setAttribute(Qt::WA_StyledBackground);
    const QVariant value = QVariant::fromValue(look);
    if (widget.property(kBoxLookProperty) == value) return;
    widget.setProperty(kBoxLookProperty, value);
    widget.update();
}

std::optional<BoxLook> boxLookOf(const QWidget* widget) {
    if (!widget) return std::nullopt;
    const QVariant look = widget->property(kBoxLookProperty);
    if (!look.canConvert<BoxLook>()) return std::nullopt;
    return look.value<BoxLook>();
}

void drawBoxLook(const BoxLook& look, const QRect& rect, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool edged = look.outline.alpha() != 0;
    // A 1 px pen is centred on its path, so the path moves half a pixel inwards to keep the whole
    // edge inside `rect`.
    const QRectF box = edged ? QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect);
    painter.setPen(edged ? QPen(look.outline, 1) : QPen(Qt::NoPen));
    painter.setBrush(look.fill.alpha() != 0 ? QBrush(look.fill) : QBrush(Qt::NoBrush));
    // At most half the shorter side: radius 18 in an edged box 20 px high becomes 19 / 2 = 9.5.
    const qreal radius = std::min<qreal>(look.radius, std::min(box.width(), box.height()) / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

}  // namespace sk
