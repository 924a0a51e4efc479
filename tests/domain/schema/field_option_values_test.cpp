/*
 * Checks how single settings are read from a field's options, with their fallbacks. Values stored
 * as text or in the wrong type are tolerated, and what is missing gets a default or stays absent.
 */
#include "domain/schema/field_option_values.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_option_values_test {
namespace {

using test::fieldWithOptions;

// The result stays between 2 and 10. An unreadable "maxRating" gives way to "maxStars", and with
// neither the maximum is 5. Numeric text such as "7" is accepted.
TEST(FieldOptionValues, RatingMaxFallsBackAndClamps) {
    EXPECT_EQ(ratingMax(fieldWithOptions(FormFieldType::rating, R"({"maxRating":15})")), 10);
    EXPECT_EQ(ratingMax(fieldWithOptions(FormFieldType::rating, R"({"maxRating":"lots","maxStars":3})")), 3);
    EXPECT_EQ(ratingMax(fieldWithOptions(FormFieldType::rating, R"({})")), 5);
    EXPECT_EQ(ratingMax(fieldWithOptions(FormFieldType::rating, R"({"maxRating":1})")), 2);
    EXPECT_EQ(ratingMax(fieldWithOptions(FormFieldType::rating, R"({"maxRating":"7"})")), 7);
}

TEST(FieldOptionValues, SliderRangeAndStep) {
    const FormField plain = fieldWithOptions(FormFieldType::slider, R"({})");
    EXPECT_EQ(sliderMin(plain), 0.0);
    EXPECT_EQ(sliderMax(plain), 100.0);
    EXPECT_FALSE(sliderStep(plain).has_value());
    // An explicit step is returned as stored, even zero or negative; judging it is left to the
    // schema validation.
    EXPECT_EQ(sliderStep(fieldWithOptions(FormFieldType::slider, R"({"step":0})")), 0.0);
    EXPECT_EQ(sliderStep(fieldWithOptions(FormFieldType::slider, R"({"step":-1.5})")), -1.5);
    // Without a step it is the range over the divisions: (10 - 0) / 4 = 2.5. An empty range or
    // zero divisions gives no step instead of a zero or a division by zero.
    EXPECT_EQ(sliderStep(fieldWithOptions(FormFieldType::slider, R"({"divisions":4,"min":0,"max":10})")),
              2.5);
    EXPECT_FALSE(sliderStep(fieldWithOptions(FormFieldType::slider, R"({"divisions":4,"min":10,"max":10})"))
                     .has_value());
    EXPECT_FALSE(sliderStep(fieldWithOptions(FormFieldType::slider, R"({"divisions":0,"min":0,"max":10})"))
                     .has_value());
}

// A blank label counts as missing, and any other label is used trimmed.
TEST(FieldOptionValues, FieldNameFallsBackToTheTypeDisplayName) {
    FormField blank = fieldWithOptions(FormFieldType::dateTime, "{}");
    blank.label = QStringLiteral("   ");
    EXPECT_EQ(fieldName(blank), QStringLiteral("Date & Time"));
    EXPECT_EQ(fieldName(fieldWithOptions(FormFieldType::pageBreak, "{}")), QStringLiteral("Page"));
    blank.label = QStringLiteral(" Tarikh ");
    EXPECT_EQ(fieldName(blank), QStringLiteral("Tarikh"));
}

// The separator is not trimmed, and an empty one is a valid choice distinct from a missing one. A
// number is turned into text.
TEST(FieldOptionValues, ValueSeparatorIsTheOptionTextOrACommaAndBlank) {
    EXPECT_EQ(fieldValueSeparator(fieldWithOptions(FormFieldType::dropdown, "{}")), QStringLiteral(", "));
    EXPECT_EQ(fieldValueSeparator(fieldWithOptions(FormFieldType::dropdown, R"({"separator":" / "})")),
              QStringLiteral(" / "));
    EXPECT_EQ(fieldValueSeparator(fieldWithOptions(FormFieldType::dropdown, R"({"separator":""})")),
              QString());
    EXPECT_EQ(fieldValueSeparator(fieldWithOptions(FormFieldType::dropdown, R"({"separator":1})")),
              QStringLiteral("1"));
}

}  // namespace
}  // namespace field_option_values_test
}  // namespace sk
