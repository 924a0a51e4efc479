#pragma once

#include <QProxyStyle>

namespace sk {

// The program's widget style: Fusion, with the marks a teacher reads a form by drawn from the
// palette so that they stand out in the light and the dark theme alike. A check box is a rounded
// square with a 2 px outline in the palette's Dark role (the scheme's outline), filled with the
// highlight and checked in the highlighted text when on; a radio button a ring in the same
// outline, the highlight with a dot inside when chosen; a slider a groove in the outline's
// colour with the part up to the handle in the highlight, and a round handle in the highlight
// ringed in the base colour. Disabled marks are drawn in the disabled text colour. The focus
// frame is a 2 px rounded ring in the highlight, so keyboard focus shows on every control that
// asks the style for it. Everything else is Fusion's.
class AppStyle final : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

}  // namespace sk
