/*
 * Checks how a theme and a field's own options combine into outlines and a full decoration, then
 * how the theme itself is read from a widget's palette. The table covers a single outline: its
 * shape comes from the theme and its colour from the caller or the theme. The decoration tests
 * build on that with one plain theme, and the last test swaps the window colour on one widget to
 * see the error colour follow.
 */
#include "ui/widgets/text/app_text_field_decoration.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_text_field_border_test {
namespace {

// Filled by position: primary, error and outlineVariant come first, each with a different colour
// so that a mix-up shows in the tests. The two empty values leave the theme without outlines until
// a test sets them.
AppTextFieldTheme plainTheme() {
    return {QColor(0x3F51B5), QColor(0xB3261E), QColor(0xCAC4D0),
            QColor(0x49454F), std::nullopt,     std::nullopt};
}

// A default-constructed `given` is an invalid QColor and stands for "no colour asked for", which
// makes the outline take the theme's outlineVariant.
struct BorderCase {
    const char* name;
    std::optional<AppTextFieldBorder> enabled;
    std::optional<AppTextFieldBorder> general;
    QColor given;
    AppTextFieldBorder expected;
};
void PrintTo(const BorderCase& row, std::ostream* out) { *out << row.name; }

class BuildAppTextFieldBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BuildAppTextFieldBorderTest, TakesItsShapeFromTheTheme) {
    AppTextFieldTheme theme = plainTheme();
    theme.enabledBorder = GetParam().enabled;
    theme.border = GetParam().general;
    EXPECT_EQ(buildAppTextFieldBorder(theme, GetParam().given), GetParam().expected);
}

// The theme outlines are red on purpose: no expected value is red, so only their radius, padding
// and width may carry over. Without a theme outline the shape is {4, 4} at width 1, and a width of
// 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildAppTextFieldBorderTest,
    ::testing::Values(
        BorderCase{"NoThemeOutlines", std::nullopt, std::nullopt, {}, {4, 4, QColor(0xCAC4D0), 1}},
        BorderCase{"EnabledOutlineFirst",
                   AppTextFieldBorder{12, 6, Qt::red, 2},
                   AppTextFieldBorder{8, 2, Qt::red, 3},
                   {},
                   {12, 6, QColor(0xCAC4D0), 2}},
        BorderCase{"GeneralOutlineNext",
                   std::nullopt,
                   AppTextFieldBorder{8, 2, Qt::red, 3},
                   {},
                   {8, 2, QColor(0xCAC4D0), 3}},
        BorderCase{"ZeroWidthBecomesOne",
                   AppTextFieldBorder{10, 4, Qt::red, 0},
                   std::nullopt,
                   {},
                   {10, 4, QColor(0xCAC4D0), 1}},
        BorderCase{
            "GivenColourWins", std::nullopt, std::nullopt, QColor(0x009688), {4, 4, QColor(0x009688), 1}}),
    [](const ::testing::TestParamInfo<BorderCase>& row) { return std::string(row.param.name); });

TEST(BuildAppTextFieldDecorationTest, AnOutlinedDecorationGetsFiveOutlinesInTheThemeColours) {
    const AppTextFieldDecoration decoration =
        buildAppTextFieldDecoration(plainTheme(), {.labelText = "Class name", .outlined = true});
    EXPECT_EQ(decoration.labelText, "Class name");
    EXPECT_TRUE(decoration.dense);
    EXPECT_EQ(decoration.border->color, QColor(0xCAC4D0));
    EXPECT_EQ(decoration.enabledBorder->color, QColor(0xCAC4D0));
    EXPECT_EQ(decoration.focusedBorder->color, QColor(0x3F51B5));
    EXPECT_EQ(decoration.errorBorder->color, QColor(0xB3261E));
    EXPECT_EQ(decoration.focusedErrorBorder->color, QColor(0xB3261E));
    // The plain theme has no outline of its own, so the focused one also gets the fallback radius
    // of 4.
    EXPECT_EQ(decoration.focusedBorder->cornerRadius, 4);
}

TEST(BuildAppTextFieldDecorationTest, AnUnderlinedDecorationHasNoOutlines) {
    const AppTextFieldDecoration decoration =
        buildAppTextFieldDecoration(plainTheme(), {.hintText = "Search"});
    EXPECT_EQ(decoration.hintText, "Search");
    // Each optional converts to whether it holds a value, so one outline left set is enough to
    // fail this.
    EXPECT_FALSE(decoration.border || decoration.enabledBorder || decoration.focusedBorder ||
                 decoration.errorBorder || decoration.focusedErrorBorder);
}

// One widget is read twice. Window 0xFAFAFA is light and gives the dark red 0xB3261E; 0x121212 is
// dark and gives the pale 0xF2B8B5.
TEST(AppTextFieldThemeTest, ReadsThePaletteRolesAndPicksTheErrorForTheWindowColour) {
    QWidget light;
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xFAFAFA));
    palette.setColor(QPalette::Highlight, QColor(0x3F51B5));
    palette.setColor(QPalette::Mid, QColor(0xCAC4D0));
    light.setPalette(palette);
    const AppTextFieldTheme lightTheme = AppTextFieldTheme::of(&light);
    EXPECT_EQ(lightTheme.primary, QColor(0x3F51B5));
    EXPECT_EQ(lightTheme.outlineVariant, QColor(0xCAC4D0));
    EXPECT_EQ(lightTheme.error, QColor(0xB3261E));
    EXPECT_FALSE(lightTheme.enabledBorder || lightTheme.border);

    palette.setColor(QPalette::Window, QColor(0x121212));
    // The widget holds its own copy of the palette, so the changed one has to be set again before
    // the theme is read.
    light.setPalette(palette);
    EXPECT_EQ(AppTextFieldTheme::of(&light).error, QColor(0xF2B8B5));
}

}  // namespace
}  // namespace app_text_field_border_test
}  // namespace sk
