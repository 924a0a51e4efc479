/*
 * Checks the column widths worked out for the class selector's table, and the number column of the
 * older table, as plain arithmetic with exact results. The expected values fit one rule: the
 * answer gets half of what the fixed columns leave, but no more than its type prefers.
 */
#include "features/fill/class_selector/class_selector_table_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace class_selector_table_layout_test {
namespace {

ClassSelectorFieldConfig configOf(ClassSelectorFieldType type, bool showStudentId) {
    ClassSelectorFieldConfig config;
    config.type = type;
    config.showStudentId = showStudentId;
    return config;
}

TEST(ClassSelectorTableLayout, AHundredPixelsWithIdsGiveTwentyTwoFortyTwoAndEighteen) {
    // 100 less 22 and 42 leaves 36, and half of that is the 18.
    EXPECT_EQ(resolveClassSelectorTableLayout(configOf(ClassSelectorFieldType::text, true), 100.0, 1280),
              (ClassSelectorTableLayout{22, 42, 18}));
}

TEST(ClassSelectorTableLayout, TheAnswerTakesItsPreferredWidthUpToHalfOfWhatIsLeft) {
    struct Row {
        ClassSelectorFieldType type;
        double width;
        double value;
    };
    // Without ids only 22 is taken off. At 800 half the rest is 389, so each type gets its
    // preferred width; at 300 it is (300 - 22) / 2 = 139; at 20 nothing is left and the width
    // stops at 0.
    for (const Row row : {Row{ClassSelectorFieldType::attendance, 800, 88}, Row{ClassSelectorFieldType::dropdown, 800, 132},
                          Row{ClassSelectorFieldType::starChoices, 800, 92}, Row{ClassSelectorFieldType::numeric, 800, 160},
                          Row{ClassSelectorFieldType::slider, 800, 220}, Row{ClassSelectorFieldType::multiCheckbox, 800, 220},
                          Row{ClassSelectorFieldType::text, 300, 139}, Row{ClassSelectorFieldType::text, 20, 0}})
        EXPECT_EQ(resolveClassSelectorTableLayout(configOf(row.type, false), row.width, 1280).valueWidth, row.value)
            << row.width;
}

TEST(ClassSelectorTableLayout, AnUnboundedWidthIsTheScreenLessThirtyTwo) {
    const auto config = configOf(ClassSelectorFieldType::text, true);
    // 164 - 32 = 132, less 22 and 42 is 68, and half is 34. A missing width and an infinite one
    // count alike.
    EXPECT_EQ(resolveClassSelectorTableLayout(config, std::nullopt, 164).valueWidth, 34);
    EXPECT_EQ(resolveClassSelectorTableLayout(config, std::numeric_limits<double>::infinity(), 164).valueWidth, 34);
}

TEST(ClassSelectorTableLayout, TheOlderTablesNumberColumnFollowsTheDigitsOfTheCount) {
    // From 10 to 1000 each further digit adds 6. A single digit gets 31, not the 29 that step
    // would give.
    EXPECT_EQ(legacyClassSelectorNumberColumnWidth(9), 31);
    EXPECT_EQ(legacyClassSelectorNumberColumnWidth(10), 35);
    EXPECT_EQ(legacyClassSelectorNumberColumnWidth(100), 41);
    EXPECT_EQ(legacyClassSelectorNumberColumnWidth(1000), 47);
}

}  // namespace
}  // namespace class_selector_table_layout_test
}  // namespace sk
