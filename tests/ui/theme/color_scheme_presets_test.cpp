/*
 * Checks the table of colour presets: the names shown for them, which ones are offered and in what
 * order, and their preview colours. Display names start from the table's own names, which are
 * title-cased except for a few replaced outright. The custom preset has no entry of its own and
 * falls back on the baseline one for both name and preview.
 */
#include "ui/theme/color_scheme_presets.h"

#include <gtest/gtest.h>

namespace sk {
namespace color_scheme_presets_test {
namespace {

using P = ColorSchemePreset;

TEST(ColorSchemePresetsTest, DisplayNamesAreTitleCasedWithThreeRenamed) {
    const struct {
        P preset;
        const char* expected;
    } cases[] = {
        {P::redWine, "Red Sea"},                   // "Red red wine"
        {P::purpleBrown, "Luxury Purple"},         // "Eggplant purple"
        {P::aquaBlue, "Cool Cyan"},                // "Mosque cyan"
        {P::materialBaseline, "Material 3 Purple"},
        {P::custom, "Material 3 Purple"},          // no colours of its own: the default's name
        {P::deepOrangeM3, "Deep Orange M3"},
    };
    for (const auto& nameCase : cases) {
        EXPECT_EQ(presetDisplayName(nameCase.preset), nameCase.expected) << presetTableName(nameCase.preset).toStdString();
    }
    // The table keeps its own name; only the display name is replaced.
    EXPECT_EQ(presetTableName(P::redWine), "Red red wine");
}

TEST(ColorSchemePresetsTest, TitleCasingEvensOutBlanksAndCase) {
    // Runs of blanks or tabs shrink to one space, the ends are trimmed, and letters after a word's
    // first are lowered, so MANDY becomes Mandy. An empty name stays empty.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"  oh   MANDY\tred ", "Oh Mandy Red"},
        {"a b", "A B"},
        {"material 3 purple", "Material 3 Purple"},
        {"", ""},
    };
    for (const auto& nameCase : cases) EXPECT_EQ(titleCased(nameCase.name), nameCase.expected) << nameCase.name;
}

TEST(ColorSchemePresetsTest, IdentifiersAreHumanisedAtCapitalsAndDigits) {
    // A digit starts a word of its own here, unlike in the display name "Deep Orange M3".
    EXPECT_EQ(humanisedIdentifier("deepOrangeM3"), "Deep Orange M 3");
    EXPECT_EQ(humanisedIdentifier("shadBlue"), "Shad Blue");
    EXPECT_EQ(humanisedIdentifier("greys"), "Greys");
}

TEST(ColorSchemePresetsTest, TheOfferedPresetsLeaveOutTheMonochromeAndShadOnesInTableOrder) {
    const QList<P>& offered = appThemeSchemes();
    // A preset added to or taken from the offer changes this count.
    EXPECT_EQ(offered.size(), 52);
    EXPECT_EQ(offered.front(), P::material);
    EXPECT_EQ(offered.back(), P::deepOrangeM3);
    for (const P left : {P::blackWhite, P::greys, P::sepia, P::shadBlue, P::shadZinc, P::custom}) {
        EXPECT_FALSE(offered.contains(left)) << colorSchemePresetName(left).toStdString();
    }
    // Strictly rising values show the table order and also rule out duplicates.
    for (qsizetype i = 1; i < offered.size(); ++i) EXPECT_LT(offered[i - 1], offered[i]);
}

TEST(ColorSchemePresetsTest, PreviewColoursAreTheLightKeyColours) {
    const PresetColorSet light = presetColorSet(P::tealM3, false);
    const auto preview = presetPreviewColors(P::tealM3);
    EXPECT_EQ(preview[0], light.primary);
    EXPECT_EQ(preview[1], light.secondary);
    EXPECT_EQ(preview[2], light.tertiary);
    EXPECT_EQ(presetPreviewColors(P::custom), presetPreviewColors(P::materialBaseline));
}

}  // namespace
}  // namespace color_scheme_presets_test
}  // namespace sk
