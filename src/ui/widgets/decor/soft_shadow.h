#pragma once

#include <QColor>
#include <QMargins>
#include <QRectF>

class QPainter;

namespace sk {

// A blurred shadow under a rounded card: `color` (its alpha the shadow's strength) shifted
// `offsetY` down and spread over `blur` around the card's shape.
struct SoftShadow {
    QColor color;
    double offsetY = 0;
    double blur = 0;

    // Room the shadow needs around the card, so the widget that paints it can keep it inside.
    QMargins margins() const;
    void paint(QPainter& painter, const QRectF& card, double cornerRadius) const;
};

}  // namespace sk
