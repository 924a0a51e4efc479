/*
 * Checks the path from an icon name to drawn pixels: a styled name is turned into a glyph name,
 * the glyph name into a code point, and the glyph is painted in a colour at a size and pixel
 * ratio. The first tests look only at names and the table; the later ones render icons and judge
 * them by the alpha and colour of their pixels. Unknown names draw a ring instead of nothing, so a
 * drawn icon alone does not prove that its name was found.
 */
#include "ui/widgets/icons/material_icon.h"

#include "support/log_capture.h"
#include "ui/widgets/icons/material_icon_font.h"
#include "ui/widgets/icons/material_icon_table.h"

#include <QImage>
#include <QPainter>

#include <optional>

#include <gtest/gtest.h>

namespace sk {
namespace material_icon_test {
namespace {

int opaquePixels(const QImage& image) {
    int count = 0;
    // A comparison adds 1 or 0. The limit of 200 leaves out most of the faint pixels that
    // smoothing puts along the edges.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 200;
    return count;
}

// The cases sit at both ends of the list and on names that begin one another, where a search is
// easily off by one: "add" is found beside "add_alert", but "ad" is not.
TEST(MaterialIconTest, AGlyphNameFindsItsCodePointOnlyWhenSpelledWhole) {
    const struct {
        const char16_t* name;
        std::optional<char32_t> codepoint;
    } cases[] = {
        {u"10k", 0xe951},         // the first of the list
        {u"zoom_out_map", 0xe56b},  // the last
        {u"home", 0xe88a},
        {u"add", 0xe145},         // a name that begins others
        {u"add_alert", 0xe003},
        {u"ad", std::nullopt},    // the start of a name
        {u"Home", std::nullopt},  // names are lower case
        {u"zzz", std::nullopt},   // past the last
        {u"", std::nullopt},
    };
    for (const auto& glyph : cases)
        EXPECT_EQ(materialGlyphCodepoint(glyph.name), glyph.codepoint) << QString::fromUtf16(glyph.name).toStdString();
}

TEST(MaterialIconTest, EveryNameOfTheTableHasItsGlyphInTheFont) {
    for (const QString& name : materialIconTableNames()) {
        // A name without a form of its own in a style falls back to the plain glyph, so all three
        // spellings have to resolve.
        for (const QString& styled : {name, name + "_outlined", name + "_rounded"}) {
            EXPECT_TRUE(materialIconResolves(styled)) << styled.toStdString();
        }
        const QImage drawn = materialIcon(name, Qt::black).pixmap(24, 24).toImage();
        EXPECT_GT(opaquePixels(drawn), 12) << name.toStdString();
    }
}

TEST(MaterialIconTest, AStyledNameTakesTheFontsOwnFormOrThePlainGlyph) {
    struct Case {
        const char* name;
        // Empty when neither the styled name nor the plain one is known.
        std::optional<QString> glyph;
    };
    // Only the style at the very end is taken off: "pause_circle_outline_rounded" loses "_rounded"
    // and keeps "_outline".
    const Case cases[] = {
        {"home", QString("home")},
        {"home_outlined", QString("home")},                  // the font has no outlined home
        {"person_outlined", QString("person_outline")},      // ... but an outlined person
        {"info_outlined", QString("info_outline")},
        {"wifi_off_rounded", QString("wifi_off")},           // no rounded forms at all
        {"pause_circle_outline_rounded", QString("pause_circle_outline")},
        {"premium_badge", QString("workspace_premium")},     // the program's name for the font's glyph
        {"not_an_icon", std::nullopt},
        {"not_an_icon_outlined", std::nullopt},
        {"_outlined", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(materialGlyphNameOf(QString(c.name)), c.glyph) << c.name;
}

TEST(MaterialIconTest, AnIconIsDrawnInItsColourAndSharpAtEveryPixelRatio) {
    const QIcon icon = materialIcon(u"home", QColor(0x3F51B5));
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);
        // At a ratio of 3 the pixmap has 72 real pixels a side but still measures 24 logical ones.
        EXPECT_EQ(pixmap.size(), QSize(24, 24) * ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(24, 24));
        // The roof's solid middle, drawn at the full pixel size rather than scaled up.
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.pixelColor(qRound(12 * ratio), qRound(12 * ratio)), QColor(0x3F51B5)) << ratio;
        // The area grows with the square of the ratio, so the limit does too: 100, 400 and 900
        // pixels.
        EXPECT_GT(opaquePixels(image), 100 * ratio * ratio);
    }
}

int strongestAlpha(const QImage& image) {
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) strongest = qMax(strongest, qAlpha(image.pixel(x, y)));
    return strongest;
}

TEST(MaterialIconTest, ADisabledControlDrawsItDimmer) {
    const QIcon icon = materialIcon(u"check", Qt::black);
    EXPECT_EQ(strongestAlpha(icon.pixmap(QSize(24, 24), 1.0, QIcon::Normal).toImage()), 255);
    // 255 * 0.38 is 96.9, so strengths from 95 to 98 pass.
    EXPECT_NEAR(strongestAlpha(icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage()), 255 * 0.38, 2);
}

TEST(MaterialIconTest, AnUnknownNameDrawsARingAndIsReportedOnce) {
    test::LogCapture logs;
    const QImage first = materialIcon(u"no_such_icon_here", Qt::black).pixmap(24, 24).toImage();
    // A second icon of the same name is drawn only to show that it adds no second log line.
    materialIcon(u"no_such_icon_here", Qt::black).pixmap(24, 24);
    EXPECT_GT(opaquePixels(first), 0);
    EXPECT_EQ(qAlpha(first.pixel(12, 12)), 0) << "a ring, open in the middle";
    EXPECT_EQ(logs.withPrefix("materialIcon unresolved name=no_such_icon_here").size(), 1);
}

}  // namespace
}  // namespace material_icon_test
}  // namespace sk
