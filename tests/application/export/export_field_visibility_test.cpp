/*
 * Fixes when a field is left out of an export for lack of content. The tests go from the parts to
 * the whole: first whether a value is empty for its field type, then whether a field's options
 * allow hiding it, then both together over the records of an export, where a single filled value
 * keeps the field. Empty footer slots come last, with a rule of their own based on the number of
 * attachments.
 */
#include "application/export/export_field_visibility.h"

#include "export_fixtures.h"
#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace export_field_visibility_test {
namespace {

using test::fieldWithOptions;
using test::recordOf;
using test::snapshotOf;

TEST(ExportFieldVisibilityTest, EmptinessDependsOnTheFieldType) {
    struct Case {
        FormFieldType type;
        const char* value;
        bool empty;
    };
    // Zero and false are answers, so no row here calls them empty. Blank text is empty for a text
    // input, but a number field treats null as empty and "" as filled. Lists count by their
    // entries and not by what these hold, so a checkbox group with [""] is filled.
    const Case cases[] = {
        {FormFieldType::textInput, "null", true},
        {FormFieldType::textInput, R"("  ")", true},
        {FormFieldType::textInput, R"(" a ")", false},
        {FormFieldType::radioGroup, R"("")", true},
        {FormFieldType::date, R"("2025-03-04")", false},
        {FormFieldType::time, "0", false},
        // A multi-choice dropdown left without a choice is empty.
        {FormFieldType::dropdown, "[]", true},
        {FormFieldType::dropdown, R"(["A"])", false},
        {FormFieldType::checkboxGroup, "[]", true},
        {FormFieldType::checkboxGroup, R"([""])", false},
        {FormFieldType::checkboxGroup, R"(" ")", true},
        {FormFieldType::classesDropdown, R"("4 Bestari")", false},
        {FormFieldType::image, "[]", true},
        {FormFieldType::file, R"([{"sha256":"x"}])", false},
        {FormFieldType::number, "0", false},
        {FormFieldType::number, R"("")", false},
        {FormFieldType::number, "null", true},
        {FormFieldType::rating, "0", false},
        {FormFieldType::slider, "0.0", false},
        {FormFieldType::toggle, "false", false},
        {FormFieldType::fieldsList, "{}", true},
        {FormFieldType::fieldsList, R"({"a":1})", false},
        {FormFieldType::classSelector, "[]", true},
        {FormFieldType::checkbox, R"(" ")", true},
        {FormFieldType::checkbox, "0", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(toText(row.type).toStdString() + " " + row.value);
        EXPECT_EQ(isExportValueEmptyForField(fieldWithOptions(row.type, "{}"), Json::parse(row.value)),
                  row.empty);
    }
}

TEST(ExportFieldVisibilityTest, OnlyOptionalFieldsMarkedWithTheBooleanTrueAreHidden) {
    struct Case {
        FormFieldType type;
        bool required;
        const char* options;
        bool supported;
        bool hidden;
    };
    // Support depends on the type; hiding also needs an optional field and the flag its type
    // reads. An image reads hideWhenNoAttachmentsInExport, but the same flag leaves a file field
    // shown. A toggle isn't supported, so its flag has no effect.
    const Case cases[] = {
        {FormFieldType::number, false, R"({"hideIfEmptyInExport":true})", true, true},
        {FormFieldType::number, true, R"({"hideIfEmptyInExport":true})", true, false},
        {FormFieldType::number, false, R"({"hideIfEmptyInExport":"true"})", true, false},
        {FormFieldType::number, false, R"({})", true, false},
        {FormFieldType::image, false, R"({"hideWhenNoAttachmentsInExport":true})", true, true},
        {FormFieldType::file, false, R"({"hideWhenNoAttachmentsInExport":true})", true, false},
        {FormFieldType::toggle, false, R"({"hideIfEmptyInExport":true})", false, false},
        {FormFieldType::classSelector, false, R"({"hideIfEmptyInExport":true})", false, false},
        {FormFieldType::sectionHeader, false, R"({"hideIfEmptyInExport":true})", false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(toText(row.type).toStdString() + " " + row.options);
        FormField field = fieldWithOptions(row.type, row.options);
        field.setRequired(row.required);
        EXPECT_EQ(supportsHideIfEmptyInExport(field), row.supported);
        EXPECT_EQ(hideIfEmptyInExport(field), row.hidden);
    }
}

TEST(ExportFieldVisibilityTest, AFieldIsHiddenOnlyWhenNoRecordOfTheExportFillsIt) {
    // Only the first three can be hidden: "must" is required, "plain" has no flag, and "odd", of
    // type "hologram", stays off the list despite its flag.
    const QList<FieldSnapshot> fields = {
        snapshotOf("score", "number", "Score", R"({"hideIfEmptyInExport":true})"),
        snapshotOf("remark", "textInput", "Remark", R"({"hideIfEmptyInExport":true})"),
        snapshotOf("photo", "image", "Photo", R"({"hideWhenNoAttachmentsInExport":true})"),
        snapshotOf("must", "textInput", "Must", R"({"hideIfEmptyInExport":true,"fieldRequired":true})"),
        snapshotOf("plain", "textInput", "Plain"),
        snapshotOf("odd", "hologram", "Odd", R"({"hideIfEmptyInExport":true})"),
    };
    // The score is filled in the second record only; the remark in none; the photo list is empty
    // in both.
    const SavedRecord first = recordOf(fields, R"({"remark":"  ","photo":[]})", R"({"s1":{"score":null}})");
    const SavedRecord second = recordOf(fields, R"({"score":0,"photo":[]})");
    // The 0 in the second record fills the score, so it drops out of the list; the rest keeps the
    // order of the fields. The extra parentheses are needed because the macro would split the
    // braced list at its comma.
    EXPECT_EQ(resolveGloballyHiddenEmptyFieldIds({first, second}),
              (QStringList{QStringLiteral("remark"), QStringLiteral("photo")}));
    // Alone, the first record has only null for the score, which is empty for a number.
    EXPECT_EQ(resolveGloballyHiddenEmptyFieldIds({first}),
              (QStringList{QStringLiteral("score"), QStringLiteral("remark"), QStringLiteral("photo")}));
    EXPECT_TRUE(resolveGloballyHiddenEmptyFieldIds({}).isEmpty());
}

TEST(ExportFieldVisibilityTest, AnyStudentsValueFillsAField) {
    const QList<FieldSnapshot> fields = {
        snapshotOf("remark", "textInput", "Remark", R"({"hideIfEmptyInExport":true})")};
    struct Case {
        const char* common;
        const char* students;
        bool hidden;
    };
    // A blank remark from s1 and none from s2 leave the field empty; a common value fills it even
    // when the student has none.
    const Case cases[] = {
        // Only the second student wrote a remark: the field is filled.
        {"{}", R"({"s1":{"remark":""},"s2":{"remark":"Good"}})", false},
        // A common key without a value still gives way to a student's value.
        {R"({"remark":null})", R"({"s1":{},"s2":{"remark":"Good"}})", false},
        {R"({"remark":"Good"})", R"({"s1":{}})", false},
        {"{}", R"({"s1":{"remark":" "},"s2":{}})", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.students);
        // The record has one field, so the size is enough to tell hidden from shown.
        EXPECT_EQ(resolveGloballyHiddenEmptyFieldIds({recordOf(fields, row.common, row.students)}).size(),
                  row.hidden ? 1 : 0);
    }
}

TEST(ExportFieldVisibilityTest, AnEmptyFooterSlotIsLeftOutOnlyWhenItAsksToBe) {
    struct Case {
        FormFieldType type;
        const char* options;
        // Passed in as a count, so the rule doesn't depend on a record's value.
        qsizetype attachments;
        bool skipped;
    };
    // All of these must hold: an image or file field, a customFooterFieldType, the flag set to
    // true, and no attachments. Unlike in hideIfEmptyInExport, a file field does follow this flag
    // here, and it does so even with the footer type "x".
    const Case cases[] = {
        {FormFieldType::image, R"({"customFooterFieldType":"image","hideWhenNoAttachmentsInExport":true})", 0,
         true},
        {FormFieldType::image, R"({"customFooterFieldType":"drawing","hideWhenNoAttachmentsInExport":true})",
         1, false},
        {FormFieldType::image, R"({"customFooterFieldType":"image","hideWhenNoAttachmentsInExport":false})",
         0, false},
        {FormFieldType::image, R"({"customFooterFieldType":"image"})", 0, false},
        {FormFieldType::file, R"({"customFooterFieldType":"x","hideWhenNoAttachmentsInExport":true})", 0,
         true},
        {FormFieldType::image, R"({"hideWhenNoAttachmentsInExport":true})", 0, false},
        {FormFieldType::textInput,
         R"({"customFooterFieldType":"image","hideWhenNoAttachmentsInExport":true})", 0, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        EXPECT_EQ(shouldSkipEmptyFooterSlotInExport(fieldWithOptions(row.type, row.options), row.attachments),
                  row.skipped);
    }
}

}  // namespace
}  // namespace export_field_visibility_test
}  // namespace sk
