/*
 * Checks the rules behind a fields list without any widgets. The first part is a table: for each
 * display mode it gives the flags that fieldsListModeRules must answer, and one parameterised test
 * compares them. The rest covers the ids made for fresh rows and how a stored payload is cut down
 * to the rows that the config still has.
 */
#include "features/fill/fields_list/fields_list_rules.h"

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_rules_test {
namespace {

// One row of the table. cellsEditable is compared twice, with cellsEditable() and with bulkEdit(),
// so a mode in which those two differ needs another column here.
struct ModeCase {
    FieldDisplayMode mode;
    bool keepsValue, emits, editsRows, cellsEditable, notesEditable;
    FieldsListModeRules::NoteImages images;
};

class FieldsListModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FieldsListModeTable, EachModeDoesWhatItsRowSays) {
    const ModeCase& c = GetParam();
    const FieldsListModeRules rules = fieldsListModeRules(c.mode);
    EXPECT_EQ(rules.keepsValueInBlock(), c.keepsValue);
    EXPECT_EQ(rules.emitsValues(), c.emits);
    EXPECT_EQ(rules.editsRows(), c.editsRows);
    EXPECT_EQ(rules.cellsEditable(), c.cellsEditable);
    EXPECT_EQ(rules.bulkEdit(), c.cellsEditable);
    EXPECT_EQ(rules.notesEditable(), c.notesEditable);
    EXPECT_EQ(rules.noteImages(), c.images);
}

using Images = FieldsListModeRules::NoteImages;
// builder and builderPreview share one set of answers, and so do fill and readOnly: readOnly still
// emits values and leaves cells and notes editable. locked is the mode where all five flags are
// false.
INSTANTIATE_TEST_SUITE_P(
    Modes, FieldsListModeTable,
    ::testing::Values(ModeCase{FieldDisplayMode::builder, true, false, true, true, true, Images::placeholders},
                      ModeCase{FieldDisplayMode::builderPreview, true, false, true, true, true, Images::placeholders},
                      ModeCase{FieldDisplayMode::fill, false, true, false, true, true, Images::input},
                      ModeCase{FieldDisplayMode::readOnly, false, true, false, true, true, Images::input},
                      ModeCase{FieldDisplayMode::locked, false, false, false, false, false, Images::readOnlyInput}));

TEST(FieldsListRules, AFreshRowIdComesFromTheTimeAndLabelAndAvoidsEveryTakenId) {
    const Timestamp now = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    const QString first = freshFieldsListItemId("List Item 3", now, {});
    EXPECT_TRUE(first.startsWith("fields-list-item-"));
    // The prefix has 17 characters and 12 more follow it, 29 in all.
    EXPECT_EQ(first.size(), QString("fields-list-item-").size() + 12);
    // The same label and time with the first id already taken must give another id.
    EXPECT_NE(freshFieldsListItemId("List Item 3", now, {first}), first);
    EXPECT_NE(freshFieldsListItemId("List Item 3", Timestamp::fromMicrosecondsSinceEpoch(1), {}), first);
    EXPECT_NE(first, createFieldsListItemId(2, "List Item 3")) << "never the id a position and label give";
}

TEST(FieldsListRules, AStoredValueOfAnotherShapeReadsEmptyAndGoneRowsAreDropped) {
    const FieldsListFieldConfig config = fieldsListConfigOf(
        Json::parse(R"({"version":1,"fieldType":"numeric","items":[{"id":"a","label":"A"}]})"));
    // A bare string is no payload object, so the values read as an empty object and not as null.
    EXPECT_EQ(shownFieldsListPayload(config, Json("text")).toMap().at("valuesByItemId"), Json::object());
    // Row b is not among the config's items, so its value 4 and its note go. Row a keeps 3, and
    // the notes end up empty.
    const FieldsListValuePayload shown = shownFieldsListPayload(
        config, Json::parse(R"({"valuesByItemId":{"a":3,"b":4},"notesByItemId":{"b":"x"}})"));
    EXPECT_EQ(shown.toMap().at("valuesByItemId"), Json::parse(R"({"a":3})"));
    EXPECT_TRUE(shown.notesByItemId.isEmpty());
}

}  // namespace
}  // namespace fields_list_rules_test
}  // namespace sk
