/*
 * Checks the two fixed palettes and the ways a colour is picked from them: by matching a given
 * colour, by chance, or by hashing a seed text. The hash modulo the palette's size is the index,
 * so a change to the hash, the order or the size would give known seeds other colours.
 */
#include "ui/colour/color_palettes.h"

#include "ui/colour/color_values.h"

#include <gtest/gtest.h>

namespace sk {
namespace color_palettes_test {
namespace {

TEST(ColorPalettesTest, TheStandardPaletteStartsWithNoColour) {
    const QList<QColor>& palette = standardPaletteColors();
    ASSERT_EQ(palette.size(), 19);
    EXPECT_FALSE(palette.first().isValid());
    EXPECT_EQ(formatColorHex(palette[1]), QStringLiteral("#F44336"));      // red
    EXPECT_EQ(formatColorHex(palette.last()), QStringLiteral("#9E9E9E"));  // grey
}

TEST(ColorPalettesTest, FindMatchingColorGivesThePaletteEntryOrTheColourItself) {
    const QColor red500 = colorFromArgb32(4294198070);
    // 4294198070 is 0xFFF44336, the opaque red at index 1.
    EXPECT_EQ(findMatchingColor(red500), standardPaletteColors()[1]);
    const QColor offPalette(0x123456);
    EXPECT_EQ(findMatchingColor(offPalette), offPalette);
    EXPECT_FALSE(findMatchingColor(QColor()).isValid());
    // Same channels, other alpha: no match.
    EXPECT_EQ(colorToArgb32(findMatchingColor(colorFromArgb32(0x80F44336))), 0x80F44336u);
}

TEST(ColorPalettesTest, RandomPaletteColourIsNeverNoColour) {
    const QList<QColor>& palette = standardPaletteColors();
    // Were the empty first entry drawn as often as the other 18, 500 draws would miss it only
    // about twice in a million million runs, so a pass by luck is out of the question.
    for (int draw = 0; draw < 500; ++draw) {
        const QColor color = randomStandardPaletteColor();
        ASSERT_TRUE(color.isValid());
        ASSERT_TRUE(palette.contains(color));
    }
}

TEST(ColorPalettesTest, TheSeedHashIsTheThirtyBitOneAtATimeHash) {
    // "a" (0x61): h = 0x61; h += h << 10 -> 0x18461; h ^= h >> 6 (0x611) -> 0x18270;
    // h += h << 3 -> 0xD95F0; h ^= h >> 11 (0x1B2) -> 0xD9442;
    // h += h << 15 -> 0x6CA2E9442, 32 bits 0xCA2E9442, 30 bits 0x0A2E9442.
    EXPECT_EQ(consistentColorSeedHash(QStringLiteral("a")), 0x0A2E9442u);
    // An empty text runs no round of the hash, which would leave it at 0.
    EXPECT_EQ(consistentColorSeedHash(QString()), 1u);  // 0 becomes 1
    EXPECT_LT(consistentColorSeedHash(QStringLiteral("a much longer seed with many code units")), 1u << 30);
}

TEST(ColorPalettesTest, ConsistentColourFollowsTheSeedUnlessOneIsChosen) {
    const QList<QColor>& palette = consistentColorPalette();
    ASSERT_EQ(palette.size(), 10);
    // 0x0A2E9442 is 170824770; modulo 10 it is 0: blue.
    EXPECT_EQ(getConsistentColor(QStringLiteral("a")), palette[0]);
    EXPECT_EQ(formatColorHex(palette[0]), QStringLiteral("#2196F3"));
    EXPECT_EQ(getConsistentColor(QStringLiteral("template-42")),
              getConsistentColor(QStringLiteral("template-42")));
    const QColor chosen(0x123456);
    // A valid chosen colour is returned as it is, even when no palette holds it.
    EXPECT_EQ(getConsistentColor(QStringLiteral("a"), chosen), chosen);
}

}  // namespace
}  // namespace color_palettes_test
}  // namespace sk
