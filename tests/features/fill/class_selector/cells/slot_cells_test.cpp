/*
 * Checks the cells built from form fields and the date and time helpers beside them. Cell tests
 * make a field with slotOf, build its cell and look at the value it gives for a text, a toggle or
 * its input kind. The date and time tests cover both directions: where a picker opens for a stored
 * value, and what is written for a picked moment or a typed text. The current time is passed in as
 * a fixed value, so the results do not depend on the day the tests run.
 */
#include "features/fill/class_selector/cells/slot_cells.h"
#include "features/fill/class_selector/cells/slot_date_time.h"

#include <gtest/gtest.h>

namespace sk {
namespace slot_cells_test {
namespace {

// Without options the field gets an empty object, which is how the tests reach the defaults and
// the choice slots that have no choices.
FormField slotOf(FormFieldType type, const char* options = "{}") {
    FormField field;
    field.id = QStringLiteral("slotA");
    field.type = type;
    field.options = Json::parse(options);
    return field;
}

TEST(SlotRating, HoldsItsStarsToTwoUpToTen) {
    // A count outside 2 to 10 is held to the nearer end, a missing one gives 5, and a number
    // written as text is read too.
    EXPECT_EQ(slotRatingStarCount(slotOf(FormFieldType::rating, R"({"maxRating":1})")), 2);
    EXPECT_EQ(slotRatingStarCount(slotOf(FormFieldType::rating, R"({"maxRating":15})")), 10);
    EXPECT_EQ(slotRatingStarCount(slotOf(FormFieldType::rating)), 5);
    EXPECT_EQ(slotRatingStarCount(slotOf(FormFieldType::rating, R"({"maxRating":"7"})")), 7);
    const auto cell = SlotCellBuilder::cellFor(slotOf(FormFieldType::rating, R"({"maxRating":4})"));
    EXPECT_EQ(cell->valueFromText("3"), Json(3));
    // The limit for a text is the field's own star count, here 4, not the general limit of 10.
    EXPECT_FALSE(cell->valueFromText("5").has_value());
}

TEST(SlotNumber, WritesTheNumberTheTextReadsAsElseTheText) {
    const auto cell = SlotCellBuilder::cellFor(slotOf(FormFieldType::number));
    EXPECT_EQ(cell->valueFromText("12"), Json(12));
    EXPECT_EQ(cell->valueFromText("12.5"), Json(12.5));
    // The text has to be a number as a whole: "12a" stays text and is not cut to 12. An empty text
    // also stays a text and does not become null.
    EXPECT_EQ(cell->valueFromText("12a"), Json("12a"));
    EXPECT_EQ(cell->valueFromText(""), Json(""));
}

TEST(SlotCells, ChoiceSlotsWithoutChoicesAndAttachmentSlotsTakeNothing) {
    EXPECT_EQ(SlotCellBuilder::cellFor(slotOf(FormFieldType::dropdown))->input(), ClassSelectorCellInput::none);
    EXPECT_EQ(SlotCellBuilder::cellFor(slotOf(FormFieldType::image))->input(), ClassSelectorCellInput::none);
    EXPECT_FALSE(SlotCellBuilder::cellFor(slotOf(FormFieldType::file))->valueFromText("x").has_value());
    const auto group = SlotCellBuilder::cellFor(slotOf(FormFieldType::checkboxGroup, R"({"choices":["A","B"]})"));
    // The value follows the order of the text and the spelling of the choices, so "b;A" gives B
    // then A.
    EXPECT_EQ(group->valueFromText("b;A"), Json::array({"B", "A"}));
    const auto flag = SlotCellBuilder::cellFor(slotOf(FormFieldType::checkbox, R"({"checkedLabel":"Siap"})"));
    // No answer yet counts as unticked, so the first toggle gives true.
    EXPECT_EQ(flag->toggled(Json()), Json(true));
    EXPECT_EQ(flag->valueFromText("siap"), Json(true));
}

// Stands in for the current time in every case below. It has a time other than midnight, so
// falling back to now can be told apart from a date that starts at 00:00.
const QDateTime kNow(QDate(2026, 3, 9), QTime(14, 30));

struct StartCase {
    const char* name;
    DateTimePickerKind kind;
    const char* stored;
    QDateTime start;
};
void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }

class SlotPickerStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SlotPickerStart, StartsAtTheStoredValueHeldToThePickersDaysElseNow) {
    EXPECT_EQ(slotPickerStart(GetParam().kind, GetParam().stored, kNow), GetParam().start);
}

using Kind = DateTimePickerKind;
// Time parts that are no numbers count as 0, so "x:y" opens at midnight, while a missing colon or
// a part out of range opens at now. A readable date outside the picker's days moves to the nearer
// end: 1999-05-01 opens at 2000-01-01 and 2150-01-01 at 2100-01-01.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotPickerStart,
    ::testing::Values(StartCase{"OneDigitTime", Kind::time, "7:5", QDateTime(kNow.date(), QTime(7, 5))},
                      StartCase{"PartsThatAreNoNumbers", Kind::time, "x:y", QDateTime(kNow.date(), QTime(0, 0))},
                      StartCase{"NoColon", Kind::time, "0705", kNow},
                      StartCase{"HourPastTheDay", Kind::time, "25:00", kNow},
                      StartCase{"MinutePastTheHour", Kind::time, "7:60", kNow},
                      StartCase{"StoredDate", Kind::date, "2025-03-07", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
                      StartCase{"UnreadableDate", Kind::date, "next week", kNow},
                      StartCase{"BeforeTheFirstDay", Kind::date, "1999-05-01", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                      StartCase{"AfterTheLastDay", Kind::date, "2150-01-01", QDateTime(QDate(2100, 1, 1), QTime(0, 0))},
                      StartCase{"StoredDateTime", Kind::dateAndTime, "2025-03-07T09:05:00.000",
                                QDateTime(QDate(2025, 3, 7), QTime(9, 5))},
                      StartCase{"EmptyDateTime", Kind::dateAndTime, "", kNow}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return std::string(row.param.name); });

TEST(SlotPickedValue, WritesTheDayTheTimeZeroPaddedOrTheLocalDateTime) {
    // The 42 seconds and 120 milliseconds must not reach the stored value: the full form ends in
    // 09:05:00.000, with no zone or offset.
    const QDateTime picked(QDate(2025, 3, 7), QTime(9, 5, 42, 120));
    EXPECT_EQ(slotPickedValue(Kind::date, picked), Json("2025-03-07"));
    EXPECT_EQ(slotPickedValue(Kind::time, picked), Json("09:05"));
    EXPECT_EQ(slotPickedValue(Kind::dateAndTime, picked), Json("2025-03-07T09:05:00.000"));
}

TEST(SlotDateTimeFromText, TakesWhatThePickerCouldHavePicked) {
    EXPECT_EQ(slotDateTimeFromText(Kind::time, "7:5"), Json("07:05"));
    EXPECT_FALSE(slotDateTimeFromText(Kind::time, "25:1").has_value());
    EXPECT_EQ(slotDateTimeFromText(Kind::date, " 2025-03-07 "), Json("2025-03-07"));
    // A typed date before the first day is refused, whereas slotPickerStart moves such a stored
    // date to the first day.
    EXPECT_FALSE(slotDateTimeFromText(Kind::date, "1999-01-01").has_value());
    EXPECT_EQ(slotDateTimeFromText(Kind::dateAndTime, "2025-03-07 09:05"), Json("2025-03-07T09:05:00.000"));
    // Blank text is accepted and gives null, which is different from the empty optional of a
    // refusal.
    EXPECT_EQ(slotDateTimeFromText(Kind::date, ""), Json());
}

}  // namespace
}  // namespace slot_cells_test
}  // namespace sk
