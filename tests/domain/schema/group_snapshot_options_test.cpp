/*
 * Checks the option maps built when a group becomes the source of a dropdown or of a text input's
 * suggestions. One small group feeds both builders. Results are compared as dumped text, so a
 * stray or missing key fails as surely as a wrong value.
 */
#include "domain/schema/group_snapshot_options.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace group_snapshot_options_test {
namespace {

// The items are untidy on purpose: " Red " is trimmed, the second "Red" then counts as a duplicate
// and the empty value is dropped, which leaves Red and Blue in the dropdown snapshot.
Group houses() {
    Group group;
    group.id = QStringLiteral("g-1");
    group.name = QStringLiteral("Houses");
    group.version = 4;
    for (const char* value : {" Red ", "Blue", "Red", ""})
        group.items.append({QString(), QString::fromUtf8(value)});
    return group;
}

// The old choices disappear and the old source id is overwritten, while the unrelated separator
// survives.
TEST(GroupSnapshotOptionsTest, ADropdownFreezesTheGroupInPlaceOfItsChoices) {
    const FormField field = test::fieldWithOptions(
        FormFieldType::dropdown, R"({"optionSourceId":"old","choices":["A"],"separator":" / "})");
    const Json expected = Json::parse(
        R"({"optionSourceId":"g-1","separator":" / ","optionSourceType":"group",
            "optionSourceNameSnapshot":"Houses","optionSourceVersionSnapshot":4,
            "optionSourceItemsSnapshot":["Red","Blue"]})");
    EXPECT_EQ(dumpJson(buildGroupSnapshotOptions(field, houses())), dumpJson(expected));
}

TEST(GroupSnapshotOptionsTest, ATextInputTakesTheGroupAsItsSuggestionSource) {
    const FormField field = test::fieldWithOptions(FormFieldType::textInput,
                                                   R"({"textSuggestionSourceType":"classes","maxLength":9})");
    const Json expected = Json::parse(
        R"({"textSuggestionSourceType":"group","maxLength":9,"allowUseGroup":true,
            "textSuggestionSourceId":"g-1","textSuggestionSourceNameSnapshot":"Houses"})");
    EXPECT_EQ(dumpJson(buildTextInputGroupSourceSnapshotOptions(field, houses())), dumpJson(expected));
}

TEST(GroupSnapshotOptionsTest, OptionsThatAreNoMapStartEmpty) {
    FormField field = test::fieldWithOptions(FormFieldType::textInput, "{}");
    // Null options are treated like an empty map, so only the four group keys remain.
    field.options = nullptr;
    EXPECT_EQ(buildTextInputGroupSourceSnapshotOptions(field, houses()).size(), 4u);
}

}  // namespace
}  // namespace group_snapshot_options_test
}  // namespace sk
