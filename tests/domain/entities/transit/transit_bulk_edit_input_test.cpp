/*
 * Turns raw text into a list of values with parseTransitBulkEditInput, case by case, and then
 * checks how fitBulkEditValues makes such a list match a wanted count.
 */
#include "domain/entities/transit/transit_bulk_edit_input.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_bulk_edit_input_test {
namespace {

struct InputCase {
    const char* name;
    QString text;
    QStringList expected;
};

class BulkEditInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(BulkEditInput, GivesTheValues) { EXPECT_EQ(parseTransitBulkEditInput(GetParam().text), GetParam().expected); }

// Text with a line break between values gives one trimmed value per line, so "a,b" stays whole and
// an inner empty line counts. Without a break, the separators split the text and a run such as
// ";;" yields no blank value.
const InputCase inputCases[] = {
    {"Blank", QStringLiteral(" \r\n "), {}},
    {"EmptyLineCountsAndFinalBreakIgnored", QStringLiteral("/\n\nTH\n"), {"/", "", "TH"}},
    {"CrLfAndCr", QStringLiteral("/\r\n TH \r5"), {"/", "TH", "5"}},
    {"OneLineMixedSeparators", QStringLiteral("/, TH;;5|\t6"), {"/", "TH", "5", "6"}},
    {"SeparatorsInsideLinesStay", QStringLiteral("a,b\nc"), {"a,b", "c"}},
    {"OnlyOneFinalBreakIgnored", QStringLiteral("/\n\n"), {"/", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BulkEditInput, ::testing::ValuesIn(inputCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Short lists gain blanks at the end, long ones lose their tail, and a zero or negative count
// gives an empty list.
TEST(FitBulkEditValues, PadsCutsAndEmpties) {
    const QStringList three = {"/", "TH", "5"};
    EXPECT_EQ(fitBulkEditValues(three, 5), (QStringList{"/", "TH", "5", "", ""}));
    EXPECT_EQ(fitBulkEditValues(three, 2), (QStringList{"/", "TH"}));
    EXPECT_EQ(fitBulkEditValues(three, 3), three);
    EXPECT_TRUE(fitBulkEditValues(three, 0).isEmpty());
    EXPECT_TRUE(fitBulkEditValues(three, -1).isEmpty());
}

}  // namespace
}  // namespace transit_bulk_edit_input_test
}  // namespace sk
