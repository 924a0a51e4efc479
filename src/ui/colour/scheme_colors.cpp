#include "ui/colour/scheme_colors.h"

#include <QPalette>
#include <QWidget>

namespace sk {

SchemeColors SchemeColors::of(const QPalette& palette) {
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    return {palette.color(QPalette::Highlight),
            palette.color(QPalette::HighlightedText),
            palette.color(QPalette::Window),
            palette.color(QPalette::AlternateBase),
            palette.color(QPalette::Button),
            palette.color(QPalette::WindowText),
            palette.color(QPalette::PlaceholderText),
            palette.color(QPalette::Mid),
            palette.color(QPalette::Shadow),
            dark ? QColor(0xF2B8B5) : QColor(0xB3261E),
            dark};
}

SchemeColors SchemeColors::of(const QWidget* context) { return of(context ? context->palette() : QPalette()); }

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QColor blendOver(const QColor& over, const QColor& under) {
    const double a = over.alphaF();
    const auto channel = [a](double top, double bottom) { return top * a + bottom * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(channel(over.redF(), under.redF())),
                            static_cast<float>(channel(over.greenF(), under.greenF())),
                            static_cast<float>(channel(over.blueF(), under.blueF())), under.alphaF());
}

}  // namespace sk
