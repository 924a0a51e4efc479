#include "ui/fields/form_field_ordinal.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_field_ordinal_test {
namespace {

FormField fieldWithId(const char* id) {
    FormField field;
    field.id = QString::fromLatin1(id);
    return field;
}

TEST(FormFieldOrdinalTest, NumbersBelowTenTakeALeadingZero) {
    const std::vector<std::pair<int, QString>> cases = {{0, "00"}, {1, "01"}, {9, "09"}, {10, "10"}, {11, "11"}, {128, "128"}};
    for (const auto& [ordinal, text] : cases) EXPECT_EQ(formatFormFieldOrdinal(ordinal), text) << ordinal;
}

TEST(FormFieldOrdinalTest, TheMapNumbersFromOneAndARepeatedIdKeepsItsLastPosition) {
    const QHash<QString, int> ordinals =
        buildFormFieldOrdinalMap({fieldWithId("a"), fieldWithId("b"), fieldWithId("a"), fieldWithId("c")});
    EXPECT_EQ(ordinals.size(), 3);
    EXPECT_EQ(ordinals.value("a"), 3);
    EXPECT_EQ(ordinals.value("b"), 2);
    EXPECT_EQ(ordinals.value("c"), 4);
    EXPECT_TRUE(buildFormFieldOrdinalMap({}).isEmpty());
}

TEST(FormFieldOrdinalTest, TheBadgeShowsTheFormattedNumberInBold) {
    FormFieldOrdinalBadge badge(7);
    EXPECT_EQ(badge.text(), "07");
    badge.setOrdinal(12);
    EXPECT_EQ(badge.text(), "12");
    EXPECT_EQ(badge.ordinal(), 12);
    EXPECT_TRUE(badge.font().bold());
}

}  // namespace
}  // namespace form_field_ordinal_test
}  // namespace sk
