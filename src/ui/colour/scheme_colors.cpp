#include "ui/colour/scheme_colors.h"

#include <QPalette>
#include <QWidget>

namespace sk {
namespace {

// The theme keeps the error colour in BrightText; a palette that leaves it at Qt's own white
// gets the standard error red, lighter on a dark window.
QColor errorColor(const QPalette& palette, bool dark) {
    const QColor bright = palette.color(QPalette::BrightText);
    if (bright != QColor(Qt::white)) return bright;
    return dark ? QColor(0xF2B8B5) : QColor(0xB3261E);
}

}  // namespace

SchemeColors SchemeColors::of(const QPalette& palette) {
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    return {palette.color(QPalette::Highlight),
            palette.color(QPalette::HighlightedText),
            palette.color(QPalette::Base),
            palette.color(QPalette::Button),
            palette.color(QPalette::Midlight),
            palette.color(QPalette::WindowText),
            palette.color(QPalette::PlaceholderText),
            palette.color(QPalette::Mid),
            palette.color(QPalette::Shadow),
            errorColor(palette, dark),
            dark};
}

SchemeColors SchemeColors::of(const QWidget* context) { return of(context ? context->palette() : QPalette()); }

}  // namespace sk
