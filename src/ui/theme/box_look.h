#pragma once

#include <QColor>
#include <QMetaType>

#include <optional>

class QPainter;
class QRect;
class QWidget;

namespace sk {

// A rounded box the program's style draws behind a widget: filled in `fill` with a 1 px edge in
// `outline`, either transparent for none.
struct BoxLook {
    QColor fill = Qt::transparent;
    QColor outline = Qt::transparent;
    int radius = 0;

    bool operator==(const BoxLook&) const = default;
};

// Gives the widget the box (and the styled background it is drawn as); the widget keeps it until
// it is set again. Padding inside the box is the widget's contents margins.
void setBoxLook(QWidget& widget, const BoxLook& look);
// The box set on `widget`, if any.
std::optional<BoxLook> boxLookOf(const QWidget* widget);
void drawBoxLook(const BoxLook& look, const QRect& rect, QPainter& painter);

}  // namespace sk

Q_DECLARE_METATYPE(sk::BoxLook)
