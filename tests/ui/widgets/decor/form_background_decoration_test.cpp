/*
 * Checks the tint that two optional ARGB colours give a form, at three levels. Parameterised rows
 * pass a start and an end colour, with a fixed surface colour, to buildFormBackgroundDecoration
 * and compare the whole optional result. A paint test then draws one decoration into a small image
 * and samples its corners. Last, a FormBackgroundBody is given colours step by step and asked
 * whether it is tinted.
 */
#include "ui/widgets/decor/form_background_decoration.h"

#include "ui/theme/color_blend.h"
#include "ui/widgets/decor/form_background_body.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace form_background_decoration_test {
namespace {

constexpr std::uint32_t kBlue = 0xFF2196F3u;
constexpr std::uint32_t kPink = 0xFFE91E63u;

ColorScheme scheme() {
    ColorScheme made;
    // Must stay equal to kSurface, over which the expected rows blend their colours, or the rows
    // with a start colour fail.
    made.surface = QColor(0xFA, 0xF8, 0xFF);
    return made;
}

struct DecorationCase {
    const char* name;
    std::optional<std::uint32_t> start;
    std::optional<std::uint32_t> end;
    // No value means no decoration at all; a decoration whose second colour is empty is a flat
    // tint.
    std::optional<FormBackgroundDecoration> expected;
};

class FormBackgroundDecorationTest : public testing::TestWithParam<DecorationCase> {};

TEST_P(FormBackgroundDecorationTest, TheTintFollowsTheTwoColours) {
    const DecorationCase& row = GetParam();
    EXPECT_EQ(buildFormBackgroundDecoration(scheme(), row.start, row.end), row.expected);
}

const QColor kSurface(0xFA, 0xF8, 0xFF);

INSTANTIATE_TEST_SUITE_P(
    Rows, FormBackgroundDecorationTest,
    testing::Values(
        DecorationCase{"NoColour", std::nullopt, std::nullopt, std::nullopt},
        DecorationCase{"EndAloneIsNothing", std::nullopt, kPink, std::nullopt},
        DecorationCase{"StartAloneIsTwelvePercentFlat", kBlue, std::nullopt,
                       FormBackgroundDecoration{blendOver(QColor::fromRgba(kBlue), 0.12, kSurface), std::nullopt}},
        DecorationCase{"BothRunFromSixteenToTwelvePercent", kBlue, kPink,
                       FormBackgroundDecoration{blendOver(QColor::fromRgba(kBlue), 0.16, kSurface),
                                                blendOver(QColor::fromRgba(kPink), 0.12, kSurface)}},
        DecorationCase{"EqualColoursStillRunStrongerToLighter", kBlue, kBlue,
                       FormBackgroundDecoration{blendOver(QColor::fromRgba(kBlue), 0.16, kSurface),
                                                blendOver(QColor::fromRgba(kBlue), 0.12, kSurface)}}),
    [](const auto& testRow) { return std::string(testRow.param.name); });

TEST(FormBackgroundDecorationPaintTest, TheGradientRunsFromTopLeftToBottomRight) {
    const FormBackgroundDecoration decoration{QColor(Qt::red), QColor(Qt::blue)};
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    decoration.paint(painter, image.rect());
    painter.end();
    EXPECT_GT(qRed(image.pixel(1, 1)), 240);
    EXPECT_GT(qBlue(image.pixel(98, 98)), 240);
    // Both points lie equally far along the main diagonal (98 + 1 = 1 + 98), so their reds match.
    // A gradient running straight across would give nearly no red at one and nearly full red at
    // the other.
    EXPECT_NEAR(qRed(image.pixel(98, 1)), qRed(image.pixel(1, 98)), 3) << "the other diagonal is even";
}

TEST(FormBackgroundBodyTest, ItIsTintedOnlyWithAStartColour) {
    FormBackgroundBody body(new QWidget);
    EXPECT_FALSE(body.isTinted());
    // An end colour alone leaves the body plain, in line with the EndAloneIsNothing row.
    body.setColors(std::nullopt, kPink);
    EXPECT_FALSE(body.isTinted());
    body.setColors(kBlue, std::nullopt);
    EXPECT_TRUE(body.isTinted());
}

}  // namespace
}  // namespace form_background_decoration_test
}  // namespace sk
