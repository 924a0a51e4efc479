/*
 * Checks that layout measurements read from stored data end up inside their allowed ranges. Spacer
 * heights arrive as loose JSON and run through a table, while the other measurements are optional
 * numbers. Each sanitizer also has its own result for an absent value, which need not be a bound
 * of its range.
 */
#include "domain/schema/layout_sanitizers.h"

#include <gtest/gtest.h>

namespace sk {
namespace layout_sanitizers_test {
namespace {

struct SpacerRow {
    const char* label;
    Json value;
    int expected;
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// row.
void PrintTo(const SpacerRow& row, std::ostream* out) { *out << row.label; }

class SpacerHeight : public testing::TestWithParam<SpacerRow> {};

TEST_P(SpacerHeight, ClampsTo5Through35) {
    EXPECT_EQ(sanitizeSpacerHeightPx(GetParam().value), GetParam().expected);
}

// Numbers are rounded and clamped: 12.5 gives 13, and 1e300 gives 35. Text counts only as a whole
// number that fits, so "12.5", "0x10" and the twenty-digit text give the default 20, not a bound.
// Labels become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, SpacerHeight,
    testing::Values(SpacerRow{"small", Json(4.4), 5}, SpacerRow{"halfUp", Json(35.5), 35},
                    SpacerRow{"half", Json(12.5), 13}, SpacerRow{"negativeHalf", Json(-2.5), 5},
                    SpacerRow{"paddedText", Json(" 12 "), 12}, SpacerRow{"realText", Json("12.5"), 20},
                    SpacerRow{"hexText", Json("0x10"), 20}, SpacerRow{"large", Json(100), 35},
                    SpacerRow{"negative", Json(-3), 5}, SpacerRow{"absent", Json(), 20},
                    SpacerRow{"boolean", Json(true), 20}, SpacerRow{"huge", Json(1e300), 35},
                    SpacerRow{"hugeText", Json("99999999999999999999"), 20}),
    [](const testing::TestParamInfo<SpacerRow>& row) { return std::string(row.param.label); });

// Absent values differ by measurement: the export height takes its minimum 35, the divider its
// maximum 100, and the padding 35 from within 5 to 50.
TEST(LayoutSanitizers, ExportHeightDividerAndPadding) {
    EXPECT_EQ(sanitizeTemplateOneLineExportHeightPt(60.0), 55.0);
    EXPECT_EQ(sanitizeTemplateOneLineExportHeightPt(20.0), 35.0);
    EXPECT_EQ(sanitizeTemplateOneLineExportHeightPt(42.5), 42.5);
    EXPECT_EQ(sanitizeTemplateOneLineExportHeightPt(std::nullopt), 35.0);
    EXPECT_EQ(sanitizePageArtworkDividerLengthPercent(10), 35);
    EXPECT_EQ(sanitizePageArtworkDividerLengthPercent(150), 100);
    EXPECT_EQ(sanitizePageArtworkDividerLengthPercent(std::nullopt), 100);
    EXPECT_EQ(sanitizePageArtworkPaddingPx(0), 5);
    EXPECT_EQ(sanitizePageArtworkPaddingPx(80), 50);
    EXPECT_EQ(sanitizePageArtworkPaddingPx(std::nullopt), 35);
}

}  // namespace
}  // namespace layout_sanitizers_test
}  // namespace sk
