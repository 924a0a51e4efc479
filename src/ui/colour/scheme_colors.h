#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace sk {

// The colour-scheme roles that custom-painted widgets use, read from the widget's palette as the
// theme fills it (paletteOf): primary Highlight, on-primary HighlightedText, the card surface Base
// (the lowest surface container), surface-container-high Button, surface-container-highest
// Midlight, on-surface WindowText, on-surface-variant PlaceholderText, outline-variant Mid, shadow
// Shadow, error BrightText (the standard error red where a palette leaves BrightText at Qt's white).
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

}  // namespace sk
