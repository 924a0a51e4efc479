/*
 * Checks how a card's fill, outline, gradient and circle are worked out from the theme's colours
 * and its decoration's intensity, by plain calculation without a widget.
 */
#include "ui/cards/content_card_decoration.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/color_blend.h"

#include <gtest/gtest.h>

namespace sk {
namespace content_card_decoration_test {
namespace {

AppTheme expressiveTheme() {
    AppThemeSettings settings;
    settings.decorationIntensity = AppThemeDecorationIntensity::expressive;
    return AppTheme::light(settings);
}

TEST(ContentCardDecorationTest, AtIntensityZeroTheCardHasAPlainOutlineAndNoGradientOrCircle) {
    AppTheme theme = expressiveTheme();
    // Only the intensity differs from the expressive theme, so its zero alone must take away the
    // tint, gradient and circle.
    theme.decoration.intensity = 0;
    const ContentCardDecoration card = contentCardDecoration(theme.colors, theme.card.color, theme.decoration);
    EXPECT_EQ(card.outline, theme.colors.outlineVariant);
    EXPECT_FALSE(card.gradient);
    EXPECT_FALSE(card.circle);
    EXPECT_EQ(card.fill, theme.card.color);
}

TEST(ContentCardDecorationTest, AtIntensityOneTheTintsLeanAFifthOfTheWayAndTheCircleShowsAtThirtyTwoPercent) {
    const AppTheme theme = expressiveTheme();
    // The shares expected below (0.2, 0.16 and 0.32) hold for an intensity of exactly 1.
    ASSERT_DOUBLE_EQ(theme.decoration.intensity, 1);
    const ContentCardDecoration card = contentCardDecoration(theme.colors, theme.card.color, theme.decoration);
    EXPECT_EQ(card.outline, mixColors(theme.colors.outlineVariant, theme.decoration.borderTint, 0.2));
    ASSERT_TRUE(card.gradient);
    EXPECT_EQ(card.gradient->topLeft, mixColors(theme.colors.surface, theme.decoration.cardTint, 0.2));
    EXPECT_EQ(card.gradient->bottomRight,
              mixColors(theme.colors.surfaceContainerLow, theme.decoration.cardShadeTint, 0.16));
    ASSERT_TRUE(card.circle);
    // The tolerance leaves room for an alpha rounded to 8 bits: 0.32 × 255 = 81.6, and 82 / 255 is
    // about 0.3216.
    EXPECT_NEAR(card.circle->alphaF(), 0.32, 0.005);
    // rgb() leaves out the alpha, so this compares the hue alone.
    EXPECT_EQ(card.circle->rgb(), theme.decoration.selectedTint.rgb());
}

TEST(ContentCardDecorationTest, WithoutACardColourTheCardIsFilledWithTheSurface) {
    const AppTheme theme = expressiveTheme();
    // A default QColor is invalid, which here means that the card has no colour of its own.
    EXPECT_EQ(contentCardDecoration(theme.colors, QColor(), theme.decoration).fill, theme.colors.surface);
}

}  // namespace
}  // namespace content_card_decoration_test
}  // namespace sk
