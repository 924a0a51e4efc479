/*
 * Checks which choices a field offers and where they come from. A classes dropdown uses the class
 * names, a group-backed dropdown the live group or else the snapshot frozen in its options, and
 * other fields their own "choices". Each source passes through the same trimming and removal of
 * repeats. Whole results are compared, so the two flags and the source name are checked along with
 * the list.
 */
#include "domain/schema/field_choice_resolution.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_choice_resolution_test {
namespace {

Group groupWith(std::initializer_list<const char*> values) {
    Group group;
    group.id = QStringLiteral("g-1");
    group.name = QStringLiteral("Houses");
    for (const char* value : values) group.items.append({QString(), QString::fromUtf8(value)});
    return group;
}

// The snapshot holds blanks and a repeat to show that it is cleaned too, and the manual choice
// must not turn up in any group-backed result.
const char* const kGroupBacked =
    R"({"optionSourceType":"group","optionSourceId":"g-1","optionSourceNameSnapshot":"Old houses",
        "optionSourceItemsSnapshot":[" Red ","Blue","Red",""],"choices":["Manual"]})";

// Trimming happens before comparing, so " b " takes the place of the later "b". Case counts, which
// keeps "B".
TEST(DedupeChoicesTest, TrimsDropsEmptiesAndKeepsTheFirstOfEachRepeat) {
    EXPECT_EQ(dedupeChoices({QStringLiteral(" b "), QStringLiteral("a"), QString(), QStringLiteral("\t"),
                             QStringLiteral("b"), QStringLiteral("B")}),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B")}));
}

// The entry for no class comes first, and the group passed in is ignored.
TEST(FieldChoiceResolutionTest, AClassesDropdownOffersNoClassThenTheClasses) {
    const auto resolution = resolveFieldChoiceResolution(
        test::fieldWithOptions(FormFieldType::classesDropdown, "{}"),
        {QStringLiteral("4A"), QStringLiteral(" 4A "), QString()}, groupWith({"x"}));
    EXPECT_EQ(resolution, (FieldChoiceResolution{{QStringLiteral("__no_class__"), QStringLiteral("4A")}}));
}

// The live group supplies both items and name, so "Houses" replaces the snapshot's "Old houses".
// The second flag is false because the snapshot was not used.
TEST(FieldChoiceResolutionTest, AGroupBackedDropdownOffersTheLiveGroup) {
    const auto resolution =
        resolveFieldChoiceResolution(test::fieldWithOptions(FormFieldType::dropdown, kGroupBacked), {},
                                     groupWith({"Green ", "Green", "Gold"}));
    EXPECT_EQ(resolution,
              (FieldChoiceResolution{
                  {QStringLiteral("Green"), QStringLiteral("Gold")}, true, false, QStringLiteral("Houses")}));
}

TEST(FieldChoiceResolutionTest, AMissingOrDeletedGroupFallsBackToTheFrozenSnapshot) {
    const FieldChoiceResolution frozen{
        {QStringLiteral("Red"), QStringLiteral("Blue")}, true, true, QStringLiteral("Old houses")};
    const FormField field = test::fieldWithOptions(FormFieldType::dropdown, kGroupBacked);
    EXPECT_EQ(resolveFieldChoiceResolution(field, {}, std::nullopt), frozen);
    // A deletion time marks the group as deleted, however early it is; its item "Green" must not
    // be offered.
    Group deleted = groupWith({"Green"});
    deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
    EXPECT_EQ(resolveFieldChoiceResolution(field, {}, deleted), frozen);
}

TEST(FieldChoiceResolutionTest, AMissingGroupWithoutASnapshotNameHasNoName) {
    const auto resolution = resolveFieldChoiceResolution(
        test::fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceType":"group"})"), {}, std::nullopt);
    // The field still counts as group-backed with an empty list, and the name is absent rather
    // than empty.
    EXPECT_EQ(resolution, (FieldChoiceResolution{{}, true, true, std::nullopt}));
}

TEST(FieldChoiceResolutionTest, OtherFieldsOfferTheirOwnChoices) {
    const auto manual = resolveFieldChoiceResolution(
        test::fieldWithOptions(FormFieldType::radioGroup, R"({"choices":[" A ","B","A",""]})"), {},
        groupWith({"x"}));
    EXPECT_EQ(manual, (FieldChoiceResolution{{QStringLiteral("A"), QStringLiteral("B")}}));
    // Missing choices and choices that are not a list both end in the default result, without an
    // error.
    const auto none =
        resolveFieldChoiceResolution(test::fieldWithOptions(FormFieldType::dropdown, "{}"), {}, {});
    EXPECT_EQ(none, FieldChoiceResolution{});
    const auto notAList = resolveFieldChoiceResolution(
        test::fieldWithOptions(FormFieldType::dropdown, R"({"choices":"A"})"), {}, {});
    EXPECT_EQ(notAList, FieldChoiceResolution{});
}

}  // namespace
}  // namespace field_choice_resolution_test
}  // namespace sk
