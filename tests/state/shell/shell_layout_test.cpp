/*
 * Checks the mapping from a window width to a shell layout, one table row per width, with values
 * on and just below each breakpoint.
 */
#include "state/shell/shell_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace shell_layout_test {
namespace {

struct WidthCase {
    std::optional<double> width;
    ShellLayout layout;
};

// Uses the row's index because a width such as 599.9 contains a dot, which a test name may not.
std::string widthCaseName(const ::testing::TestParamInfo<WidthCase>& row) {
    return "Width" + std::to_string(row.index);
}

class ShellLayoutForWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ShellLayoutForWidthTest, PicksTheLayoutOfTheWidthClass) {
    EXPECT_EQ(shellLayoutForWidth(GetParam().width), GetParam().layout);
}

// Each breakpoint belongs to the larger layout: 599.9 is mobile and 600 tablet, 899.9 is tablet
// and 900 desktop. An unknown width counts as desktop.
INSTANTIATE_TEST_SUITE_P(Breakpoints, ShellLayoutForWidthTest,
                         ::testing::Values(WidthCase{0, ShellLayout::mobile}, WidthCase{599.9, ShellLayout::mobile},
                                           WidthCase{600, ShellLayout::tablet}, WidthCase{899.9, ShellLayout::tablet},
                                           WidthCase{900, ShellLayout::desktop},
                                           WidthCase{1440, ShellLayout::desktop},
                                           WidthCase{std::nullopt, ShellLayout::desktop}),
                         widthCaseName);

}  // namespace
}  // namespace shell_layout_test
}  // namespace sk
