/*
 * Checks how the option JSON stored on a form field decides where its choices come from: a manual
 * list, a group or, for text inputs, classes as well. Each test builds fields from a type and raw
 * JSON through the fixture and hands them to free functions, so the tests share no state. The
 * low-level readers tidy the stored source type and id, and the predicates add conditions on the
 * field type and on the allowance flag. Being linked to a group and having a usable group id are
 * answered separately, and that difference is what callers have to respect.
 */
#include "domain/schema/choice_sources.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace choice_sources_test {
namespace {

using test::fieldWithOptions;

TEST(ChoiceSources, DropdownSourceTypeIsTrimmedAndCaseSensitive) {
    EXPECT_TRUE(isGroupBackedDropdown(
        fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceType":" group "})")));
    // A name in the wrong case, a missing key and a non-string value all end the same way: no
    // group backing, and the source type reads as "manual".
    for (const char* options : {R"({"optionSourceType":"Group"})", R"({})", R"({"optionSourceType":7})"}) {
        const FormField field = fieldWithOptions(FormFieldType::dropdown, options);
        EXPECT_FALSE(isGroupBackedDropdown(field)) << options;
        EXPECT_EQ(choiceSourceTypeForField(field), QStringLiteral("manual"));
    }
}

TEST(ChoiceSources, OnlyDropdownsAreGroupBackedDropdowns) {
    // The source type reader ignores the field type and still answers "group" for a number field.
    // The dropdown check lives in the predicate and the id reader, so the source type alone
    // doesn't prove that a field is group-backed.
    const FormField number =
        fieldWithOptions(FormFieldType::number, R"({"optionSourceType":"group","optionSourceId":"g1"})");
    EXPECT_FALSE(isGroupBackedDropdown(number));
    EXPECT_FALSE(groupSourceIdForField(number).has_value());
    EXPECT_EQ(choiceSourceTypeForField(number), QStringLiteral("group"));
}

TEST(ChoiceSources, BlankGroupIdIsABrokenLink) {
    // Two spaces trim to nothing, so there is no id, yet the field still counts as linked. Code
    // that sees a linked field must therefore handle an empty id.
    const FormField field =
        fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceType":"group","optionSourceId":"  "})");
    EXPECT_FALSE(groupSourceIdForField(field).has_value());
    EXPECT_TRUE(isGroupLinkedField(field));
    EXPECT_FALSE(linkedGroupSourceIdForField(field).has_value());

    const FormField linked =
        fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceType":"group","optionSourceId":" g1 "})");
    EXPECT_EQ(linkedGroupSourceIdForField(linked), QStringLiteral("g1"));
}

TEST(ChoiceSources, TextInputSuggestionsNeedTheBooleanAllowance) {
    // A suggestion source of "classes" needs no id and doesn't count as group-backed.
    const FormField classes = fieldWithOptions(
        FormFieldType::textInput, R"({"allowUseGroup":true,"textSuggestionSourceType":"classes"})");
    EXPECT_EQ(textInputSuggestionSourceTypeForField(classes), QStringLiteral("classes"));
    EXPECT_FALSE(isGroupBackedTextInput(classes));
    EXPECT_FALSE(textInputSuggestionSourceIdForField(classes).has_value());

    // The first entry lacks the allowance and the second holds it as the text "true"; neither is
    // the boolean true, so the stored source is ignored.
    for (const char* options : {R"({"textSuggestionSourceType":"group"})",
                                R"({"allowUseGroup":"true","textSuggestionSourceType":"group"})"}) {
        EXPECT_FALSE(
            textInputSuggestionSourceTypeForField(fieldWithOptions(FormFieldType::textInput, options))
                .has_value());
    }

    const FormField group = fieldWithOptions(
        FormFieldType::textInput,
        R"({"allowUseGroup":true,"textSuggestionSourceType":" group","textSuggestionSourceId":"g2"})");
    EXPECT_TRUE(isGroupLinkedField(group));
    EXPECT_EQ(linkedGroupSourceIdForField(group), QStringLiteral("g2"));
    EXPECT_FALSE(isGroupBackedTextInput(fieldWithOptions(FormFieldType::number,
                                                         R"({"allowUseGroup":true,)"
                                                         R"("textSuggestionSourceType":"group"})")));
}

TEST(ChoiceSources, SourceTypeNormalisers) {
    EXPECT_EQ(normalizeChoiceSourceType(std::nullopt), QStringLiteral("manual"));
    EXPECT_EQ(normalizeChoiceSourceType(QStringLiteral("group\t")), QStringLiteral("group"));
    EXPECT_EQ(normalizeTextInputSuggestionSourceType(QStringLiteral(" classes ")), QStringLiteral("classes"));
    EXPECT_FALSE(normalizeTextInputSuggestionSourceType(QStringLiteral("Classes")).has_value());
}

TEST(ChoiceSources, SnapshotValuesSkipAbsentEmptyAndRepeatedItems) {
    // Items are trimmed before duplicates are dropped: "B" is kept, "" and null are skipped, " B "
    // becomes a second "B" and goes, and 7 turns into the text "7".
    const FormField field =
        fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceItemsSnapshot":["B",""," B ",null,7]})");
    EXPECT_EQ(snapshotChoiceValuesForField(field), (QStringList{QStringLiteral("B"), QStringLiteral("7")}));
    // A snapshot that is an object instead of a list yields no values.
    EXPECT_TRUE(snapshotChoiceValuesForField(
                    fieldWithOptions(FormFieldType::dropdown, R"({"optionSourceItemsSnapshot":{"a":1}})"))
                    .isEmpty());
}

}  // namespace
}  // namespace choice_sources_test
}  // namespace sk
