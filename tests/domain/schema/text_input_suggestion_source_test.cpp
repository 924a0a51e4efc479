/*
 * Checks where a text input gets its suggestions and how the choice of source is stored. Reading
 * goes from the field's options to the names of the classes or the items of one group, cleaned of
 * blanks and repeats. Writing edits the same options in place, or in a copy of the field. The
 * stored entries belong together: a source type, a name snapshot and, for a group, an id, next to
 * the allowUseGroup switch.
 */
#include "domain/schema/text_input_suggestion_source.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace text_input_suggestion_source_test {
namespace {

using test::fieldWithOptions;

ClassGroup classNamed(const QString& name, bool archived = false, bool pinned = false) {
    ClassGroup item;
    item.id = name;
    item.name = name;
    item.archived = archived;
    item.isPinned = pinned;
    return item;
}

Group groupWithItems(const QString& id, const QStringList& values) {
    Group group;
    group.id = id;
    group.name = QStringLiteral("Names");
    for (const QString& value : values) group.items.append({value, value});
    return group;
}

TEST(TextInputSuggestionSource, ClassNamesAreSortedTrimmedAndKeptOnceIgnoringCase) {
    // The first two names are equal once trimmed and compared without case, so only one may stay.
    // The archived one comes first in the input, which shows that the active class wins by its
    // state and not by its position. The blank name adds nothing.
    const std::vector<ClassGroup> classes = {classNamed("5 bestari", true), classNamed("  5 Bestari "),
                                             classNamed("   "), classNamed("4 Cekal", false, true)};
    EXPECT_EQ(classSuggestionValues(classes), QStringList({"4 Cekal", "5 Bestari"}))
        << "pinned first, the active class wins over the archived one";
}

TEST(TextInputSuggestionSource, GroupItemsKeepTheirOrderWithoutBlanksAndRepeats) {
    // The first spelling wins: "ali " repeats "Ali" after trimming and is dropped. Unlike class
    // names, group items are not sorted.
    EXPECT_EQ(groupSuggestionValues(groupWithItems("g", {"Ali", "ali ", "", "Bala"})), QStringList({"Ali", "Bala"}));
}

TEST(TextInputSuggestionSource, TheSourceTypeIsTrimmedButCaseSensitive) {
    const std::vector<Group> groups = {groupWithItems("g1", {"Ali"})};
    const std::vector<ClassGroup> classes = {classNamed("5A")};
    struct Case {
        const char* options;
        QStringList expected;
    };
    // Only " group " with a known id yields the items of the group; "Group" is not recognised, and
    // the id "gone" gives an empty list. The type "classes" needs no id. The switch alone, without
    // a type, suggests nothing.
    for (const Case& row : {
             Case{R"({"allowUseGroup":true,"textSuggestionSourceType":" group ","textSuggestionSourceId":"g1"})", {"Ali"}},
             Case{R"({"allowUseGroup":true,"textSuggestionSourceType":"Group","textSuggestionSourceId":"g1"})", {}},
             Case{R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceId":"gone"})", {}},
             Case{R"({"allowUseGroup":true,"textSuggestionSourceType":"classes"})", {"5A"}},
             Case{R"({"allowUseGroup":true})", {}},
         }) {
        EXPECT_EQ(resolveTextInputSuggestionValues(fieldWithOptions(FormFieldType::textInput, row.options), classes, groups),
                  row.expected)
            << row.options;
    }
}

TEST(TextInputSuggestionSource, FindGroupByIdNeedsAnExactNonEmptyId) {
    const std::vector<Group> groups = {groupWithItems("g1", {}), groupWithItems("g2", {})};
    // The result points into the caller's vector and is no copy, so it is valid only while that
    // vector lives and isn't reallocated.
    EXPECT_EQ(findGroupById(groups, QString("g2")), &groups[1]);
    EXPECT_EQ(findGroupById(groups, QString("G2")), nullptr);
    EXPECT_EQ(findGroupById(groups, QString()), nullptr);
    EXPECT_EQ(findGroupById(groups, std::nullopt), nullptr);
}

TEST(TextInputSuggestionSource, ChoosingNoneKeepsOnlyTheSwitch) {
    Json options = Json::parse(
        R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceId":"g1","textSuggestionSourceNameSnapshot":"Names"})");
    // The type, id and snapshot go together, since any one left behind would describe a source
    // that is no longer chosen.
    applyTextInputSuggestionSourceSelection(options, TextInputSuggestionSourceSelection::none());
    EXPECT_EQ(options, Json::parse(R"({"allowUseGroup":true})"));
}

TEST(TextInputSuggestionSource, ChoosingClassesAfterAGroupDropsTheIdAndRenamesTheSource) {
    Json options = Json::object();
    // Starting from an empty object shows that choosing a source also turns allowUseGroup on.
    applyTextInputSuggestionSourceSelection(options, TextInputSuggestionSourceSelection::group(groupWithItems("g1", {})));
    EXPECT_EQ(options, Json::parse(
                           R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceNameSnapshot":"Names","textSuggestionSourceId":"g1"})"));
    // This works on the options left by the group choice. The id "g1" has to go, because classes
    // have no id and the old one would still name a group.
    applyTextInputSuggestionSourceSelection(options, TextInputSuggestionSourceSelection::classes("Kelas"));
    EXPECT_EQ(options, Json::parse(
                           R"({"allowUseGroup":true,"textSuggestionSourceType":"classes","textSuggestionSourceNameSnapshot":"Kelas"})"));
}

TEST(TextInputSuggestionSource, AGroupWithoutAnIdStillStoresItsTypeAndName) {
    Json options = Json::parse(R"({"textSuggestionSourceId":"old"})");
    // The values are type, name and id. An empty id removes the stored "old", which would
    // otherwise pair the new name with another group.
    applyTextInputSuggestionSourceSelection(options, {"group", "Names", QString()});
    EXPECT_FALSE(options.contains("textSuggestionSourceId"));
    EXPECT_EQ(options["textSuggestionSourceType"], "group");
}

TEST(TextInputSuggestionSource, ClearingCanAlsoRemoveTheSwitch) {
    Json options = Json::parse(R"({"allowUseGroup":true,"textSuggestionSourceType":"classes","maxLength":5})");
    // The second argument asks for the switch to go as well. Entries unrelated to suggestions,
    // such as maxLength, must survive.
    clearTextInputSuggestionSource(options, true);
    EXPECT_EQ(options, Json::parse(R"({"maxLength":5})"));
}

TEST(TextInputSuggestionSource, TheFieldCopyLeavesTheGivenFieldUntouched) {
    const FormField field = fieldWithOptions(FormFieldType::textInput, R"({"maxLength":5})");
    const FormField changed =
        fieldWithTextInputSuggestionSourceSelection(field, TextInputSuggestionSourceSelection::classes("Classes"));
    // The copy must not share its options with the original, or the edit would show up here.
    EXPECT_EQ(field.options, Json::parse(R"({"maxLength":5})"));
    EXPECT_EQ(changed.options["textSuggestionSourceType"], "classes");
    EXPECT_EQ(changed.options["maxLength"], 5);
}

}  // namespace
}  // namespace text_input_suggestion_source_test
}  // namespace sk
