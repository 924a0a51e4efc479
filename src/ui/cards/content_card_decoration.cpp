/*
 * Mixes the scheme's colours toward the decoration's tints by its intensity; cards paint from the
 * result and compare it to tell whether a kept picture still fits.
 */
#include "ui/cards/content_card_decoration.h"

#include "ui/theme/color_blend.h"

#include <algorithm>

namespace sk {

ContentCardDecoration contentCardDecoration(const ColorScheme& scheme, const QColor& cardColor,
                                            const VasoDecorationTheme& decoration) {
    const double x = decoration.intensity;
    // Intensity 2 gives 0.4; from 5 up it stays at 1.
    const double t = std::clamp(0.2 * x, 0.0, 1.0);
    ContentCardDecoration card;
    card.fill = colorOr(cardColor, scheme.surface);
    // Gradient and circle stay empty here, so painting skips both.
    if (x <= 0) {
        card.outline = scheme.outlineVariant;
        return card;
    }
    card.outline = mixColors(scheme.outlineVariant, decoration.borderTint, t);
    card.gradient = ContentCardDecoration::Gradient{
        mixColors(scheme.surface, decoration.cardTint, t),
        mixColors(colorOr(scheme.surfaceContainerLow, scheme.surface), decoration.cardShadeTint, 0.8 * t)};
    // Saturates sooner than t: 0.64 at intensity 2, and 1 from 3.125 up.
    card.circle = withOpacity(decoration.selectedTint, std::clamp(0.32 * x, 0.0, 1.0));
    return card;
}

}  // namespace sk
