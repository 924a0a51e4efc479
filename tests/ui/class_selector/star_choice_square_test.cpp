/*
 * Checks how a star choice is drawn and described, without any widget. The icon and square tests
 * paint into small images and compare pixels, while the cell tests read the plain face that
 * starChoicesCellFace builds from the options, the chosen id, the empty colour and the colour
 * scheme. Tooltips and labels come from the language in use when the face is built, so a changed
 * language shows in the next face.
 */
#include "ui/class_selector/star_choice_square.h"

#include "ui/class_selector/star_choice_icons.h"
#include "ui/class_selector/star_choice_options.h"
#include "ui/installed_theme.h"
#include "ui/language.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace star_choice_square_test {
namespace {

// Size, colour and the transparent ground are the same for every id, so two images can differ only
// by what the icon paints.
QImage iconImage(const QString& id) {
    QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintStarChoiceIcon(painter, id, QRectF(0, 0, 22, 22), Qt::black);
    return image;
}

TEST(StarChoiceSquareTest, TheSymbolSizeFollowsItsLengthInUtf16Units) {
    // A lone character gets 28, two units 18 and three 14. The emoji is one character but a
    // surrogate pair in UTF-16, so it counts as two and gets 18 like "EX". Anything with the
    // "icon:" prefix gets 22, whether or not the id is known.
    const std::vector<std::pair<QString, int>> cases = {
        {"", 14},          {"icon:star", 22},      {"icon:nope", 22}, {"A", 28},
        {"EX", 18},        {"\U0001F600", 18},     {"NS!", 14},       {"\u2713", 28},
    };
    for (const auto& [symbol, size] : cases) EXPECT_EQ(starChoiceSymbolFontSize(symbol), size) << symbol.toStdString();
}

TEST(StarChoiceSquareTest, EveryIconIsDrawnAndAnUnknownIdDrawsTheCheckMark) {
    QStringList ids;
    for (const StarChoiceIcon& icon : starChoiceIcons()) ids << icon.id;
    EXPECT_EQ(ids, (QStringList{"check", "close", "help", "square", "triangle", "circle", "star", "boy", "girl", "male",
                                "female"}));
    // Each pair is compared once, 55 pairs for 11 ids, so an icon that falls back to another one's
    // drawing is caught.
    for (int a = 0; a < ids.size(); ++a)
        for (int b = a + 1; b < ids.size(); ++b) EXPECT_NE(iconImage(ids[a]), iconImage(ids[b])) << ids[a].toStdString();
    EXPECT_EQ(iconImage("unicorn"), iconImage("check"));
    EXPECT_EQ(starChoiceIconFor("unicorn").label, "Check");
    EXPECT_EQ(starChoiceIconId("icon:girl"), "girl");
    EXPECT_EQ(starChoiceIconId("EX"), "");
}

TEST(StarChoiceSquareTest, TheCellShowsTheChosenOptionInItsColourElseTheStarInTheEmptyColour) {
    const test::InstalledTheme theme(false);
    const ColorScheme scheme = installedColorScheme();
    const QList<ClassSelectorStarChoiceOption> options = test::numberedStarChoices(4);

    // numberedStarChoices gives a colour to every third option only, so o3 brings its own border
    // colour and o1, further down, has none to bring.
    const StarChoicesCellFace coloured = starChoicesCellFace(options, QString("o3"), std::nullopt, scheme);
    EXPECT_EQ(coloured.look.symbol, "3");
    EXPECT_FALSE(coloured.look.starOutline);
    EXPECT_TRUE(coloured.look.selected);
    EXPECT_EQ(coloured.look.borderColor, QColor::fromRgba(0xFF2E7D32u));
    EXPECT_EQ(coloured.tooltip, "Mark 3");
    EXPECT_EQ(coloured.accessibleLabel, "Selected star choice: Mark 3");
    EXPECT_TRUE(coloured.enabled);

    const StarChoicesCellFace plain = starChoicesCellFace(options, QString("o1"), 0xFFAA0000u, scheme);
    EXPECT_EQ(plain.look.borderColor, QColor::fromRgba(0xFFAA0000u)) << "an option without a colour takes the empty one";

    // An id that is no longer among the options must look just like no value at all. With no empty
    // colour given either, the border falls back to the scheme's outlineVariant.
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>("gone")}) {
        const StarChoicesCellFace empty = starChoicesCellFace(options, value, std::nullopt, scheme);
        EXPECT_TRUE(empty.look.starOutline);
        EXPECT_FALSE(empty.look.selected);
        EXPECT_EQ(empty.look.borderColor, scheme.outlineVariant);
        EXPECT_EQ(empty.tooltip, "No star choice selected");
        EXPECT_EQ(empty.accessibleLabel, "No star choice selected. Open star choices.");
    }
    EXPECT_FALSE(starChoicesCellFace({}, std::nullopt, std::nullopt, scheme).enabled);
}

TEST(StarChoiceSquareTest, AChosenOptionWithABlankValueSaysNoValueAndKeepsItsSymbol) {
    QList<ClassSelectorStarChoiceOption> options = test::numberedStarChoices(2);
    // Three spaces are not empty, so this holds only if the value is trimmed or otherwise tested
    // for blankness before it is used as text.
    options[1].value = "   ";
    const StarChoicesCellFace face = starChoicesCellFace(options, QString("o2"), std::nullopt, ColorScheme{});
    EXPECT_EQ(face.tooltip, "(no value)");
    EXPECT_EQ(face.look.symbol, "2");
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    EXPECT_EQ(starChoicesCellFace(options, QString("o2"), std::nullopt, ColorScheme{}).tooltip, "(tiada nilai)");
    EXPECT_EQ(starChoicesCellFace(options, QString("o1"), std::nullopt, ColorScheme{}).accessibleLabel,
              "Pilihan bintang dipilih: Mark 1");
}

TEST(StarChoiceSquareTest, ASelectedSquareIsFilledWithTheSurfaceContainerAndOthersWithTheLowerOne) {
    const test::InstalledTheme theme(true);
    const ColorScheme scheme = installedColorScheme();
    for (const bool selected : {false, true}) {
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintStarChoiceSquare(painter, QRectF(0, 0, 50, 50), {QString(), false, Qt::red, selected, false, false}, scheme);
        // Painting is ended before the pixels are read, so the image holds the finished square.
        painter.end();
        // No symbol is drawn, so the centre pixel shows the bare fill.
        EXPECT_EQ(image.pixel(25, 25), (selected ? scheme.surfaceContainer : scheme.surfaceContainerLow).rgb());
        // Row 1 is the second pixel row from the top, the inner half of the border; a 1 px border
        // would fail here.
        EXPECT_EQ(image.pixel(25, 1), QColor(Qt::red).rgb()) << "the 2 px border";
    }
}

}  // namespace
}  // namespace star_choice_square_test
}  // namespace sk
