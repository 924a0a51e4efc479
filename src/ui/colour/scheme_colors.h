#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace sk {

// The colour-scheme roles that custom-painted widgets use, read from the widget's palette, which
// the theme fills. The roles map onto the palette as: primary Highlight, on-primary
// HighlightedText, surface Window, surface-container-high AlternateBase, surface-container-highest
// Button, on-surface WindowText, on-surface-variant PlaceholderText, outline-variant Mid, shadow
// Shadow. The palette has no error role: the error colour is the standard error red, lighter on a
// dark window colour.
struct SchemeColors {
    QColor primary;
    QColor onPrimary;
    QColor surface;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outlineVariant;
    QColor shadow;
    QColor error;
    bool dark = false;

    static SchemeColors of(const QPalette& palette);
    // The widget's palette; the application's default palette without a widget.
    static SchemeColors of(const QWidget* context);
};

// `color` with its alpha multiplied by `opacity` (0 to 1).
QColor withOpacity(QColor color, double opacity);

// `over` painted on the opaque `under`: the colour a translucent layer gives on a card.
QColor blendOver(const QColor& over, const QColor& under);

}  // namespace sk
