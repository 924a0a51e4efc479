/*
 * Checks the conversions between QColor, 32-bit ARGB numbers and hex text, and the choice of a
 * readable text colour. An invalid QColor means "no colour" throughout and must never be mixed up
 * with 0, which is fully transparent black. Going through the number keeps the alpha, while going
 * through the formatted text loses it.
 */
#include "ui/colour/color_values.h"

#include <gtest/gtest.h>

namespace sk {
namespace color_values_test {
namespace {

TEST(ColorValuesTest, Argb32IsNonNegativeAndRoundTrips) {
    // 4294198070 is 0xFFF44336. Read as a signed 32-bit number it would be negative, so the value
    // needs a wider or an unsigned type.
    const QColor red500 = colorFromArgb32(4294198070);
    EXPECT_EQ(red500, QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(colorToArgb32(red500), 4294198070u);
    // Bits above the low 32 are dropped.
    EXPECT_EQ(colorToArgb32(colorFromArgb32((std::int64_t{1} << 32) + 4294198070)), 4294198070u);
    // An empty optional and an invalid colour turn into each other, so an absent colour survives
    // both directions.
    EXPECT_FALSE(colorFromArgb32(std::nullopt).isValid());
    EXPECT_EQ(colorToArgb32(QColor()), std::nullopt);
    EXPECT_EQ(colorToArgb32(colorFromArgb32(0)), 0u);  // transparent black is a colour
}

TEST(ColorValuesTest, ColorsEqualByValueAndNoColourEqualsOnlyItself) {
    EXPECT_TRUE(colorsEqual(QColor(), QColor()));
    EXPECT_FALSE(colorsEqual(QColor(), colorFromArgb32(0)));
    EXPECT_FALSE(colorsEqual(colorFromArgb32(0), QColor()));
    // QColor built from a plain RGB number ignores the alpha bits and is opaque, so it equals the
    // number with alpha FF and not the one with alpha 80.
    EXPECT_TRUE(colorsEqual(QColor(0x2196F3), colorFromArgb32(0xFF2196F3)));
    EXPECT_FALSE(colorsEqual(QColor(0x2196F3), colorFromArgb32(0x802196F3)));
}

TEST(ColorValuesTest, FormatColorHexWritesSixUpperCaseDigitsWithoutAlpha) {
    struct Case {
        QColor color;
        const char* hex;
    };
    // Each channel is padded to two digits, so 0, 10, 255 becomes 00, 0A, FF. No colour gives an
    // empty text and not black.
    const Case cases[] = {
        {QColor(0x2196F3), "#2196F3"},
        {QColor(0, 10, 255), "#000AFF"},
        {colorFromArgb32(0x00000000), "#000000"},
        {colorFromArgb32(0x80FFFFFF), "#FFFFFF"},
        {QColor(), ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.hex);
        EXPECT_EQ(formatColorHex(row.color), QString::fromLatin1(row.hex));
    }
}

TEST(ColorValuesTest, ParseColorHexReadsWhatFormatColorHexWrites) {
    EXPECT_EQ(colorToArgb32(parseColorHex(u"#2196F3")), 0xFF2196F3u);
    // Outer spaces, a missing # and lower-case digits are accepted. Six digits mean an opaque
    // colour; with eight, the first two are the alpha.
    EXPECT_EQ(colorToArgb32(parseColorHex(u" 2196f3 ")), 0xFF2196F3u);
    EXPECT_EQ(colorToArgb32(parseColorHex(u"#802196F3")), 0x802196F3u);
    EXPECT_EQ(formatColorHex(parseColorHex(formatColorHex(QColor(0, 10, 255)))), QStringLiteral("#000AFF"));
    // QColor itself would accept the three-digit form and names such as red, so handing the text
    // straight to it would break these rows. Only one leading # is taken off.
    for (const char16_t* bad :
         {u"", u"#", u"#FFF", u"#12345", u"#1234567", u"#GGGGGG", u"red", u"##2196F3"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_FALSE(parseColorHex(bad).isValid());
    }
}

TEST(ColorValuesTest, TextIsBlackOnLightAndWhiteOnDarkBackgrounds) {
    struct Case {
        QColor background;
        QColor text;
    };
    const Case cases[] = {
        {QColor(Qt::white), QColor(Qt::black)}, {QColor(0xFFEB3B), QColor(Qt::black)},  // yellow 500
        {QColor(0x4CAF50), QColor(Qt::white)},  // just below the threshold     {QColor(Qt::black),
                                                // QColor(Qt::white)},
        {QColor(0x3F51B5), QColor(Qt::white)},  {QColor(0x2196F3), QColor(Qt::white)},
        {QColor(0x9E9E9E), QColor(Qt::black)},  // just above it     {QColor(0x795548), QColor(Qt::white)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(formatColorHex(row.background).toStdString());
        // The comparison uses numbers because QColor's own == also compares the colour model a
        // value is stored in.
        EXPECT_EQ(colorToArgb32(getTextColorForBackground(row.background)), colorToArgb32(row.text));
    }
}

}  // namespace
}  // namespace color_values_test
}  // namespace sk
