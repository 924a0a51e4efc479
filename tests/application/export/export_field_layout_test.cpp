/*
 * Fixes the rules that turn a field's type and options into its export layout: whether label and
 * description are shown, which label is used, when the one-line layout applies, which text
 * precedes the value and how far the height is reduced. Most tests run a table of cases, usually
 * by building a field from a type and a JSON options text and asking the layout functions about
 * it. A recurring rule is that switches must be real JSON booleans; the text "true" doesn't turn
 * them on.
 */
#include "application/export/export_field_layout.h"

#include "export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace export_field_layout_test {
namespace {

using test::fieldWithOptions;
using test::labelledField;

TEST(ExportFieldLayoutTest, TablesShowTheirLabelAndDescriptionByTheirOwnOptionElseTheirConfiguration) {
    struct Case {
        FormFieldType type;
        const char* options;
        bool label;
        bool description;
    };
    // A text input shows both whatever its option says. A class selector or fields list shows
    // neither until asked, and the two flags are independent: turning on the label leaves the
    // description off.
    const Case cases[] = {
        {FormFieldType::textInput, R"({"displayLabelInExport":false})", true, true},
        {FormFieldType::classSelector, R"({"version":3})", false, false},
        {FormFieldType::classSelector, R"({"version":3,"displayLabelInExport":true})", true, false},
        {FormFieldType::classSelector,
         R"({"version":3,"displayLabelInExport":true,"displayDescriptionInExport":true})", true, true},
        // The field's own boolean wins over the configuration's flag.
        {FormFieldType::classSelector, R"({"version":3,"displayLabelInExport":false})", false, false},
        {FormFieldType::fieldsList, R"({"version":1,"items":[],"displayLabelInExport":true})", true, false},
        {FormFieldType::fieldsList, R"({"version":1,"items":[],"displayDescriptionInExport":true})", false,
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        const FormField field = fieldWithOptions(row.type, row.options);
        EXPECT_EQ(showFieldLabelInExport(field), row.label);
        EXPECT_EQ(showFieldDescriptionInExport(field), row.description);
    }
}

TEST(ExportFieldLayoutTest, ANonBooleanToggleFallsBackToTheConfiguration) {
    // A text is no boolean, so the configuration decides; it reads the text as unset.
    const FormField field =
        fieldWithOptions(FormFieldType::classSelector, R"({"version":3,"displayLabelInExport":"true"})");
    EXPECT_FALSE(showFieldLabelInExport(field));
}

TEST(ExportFieldLayoutTest, TheConfiguredLabelIsTheFieldsOwnElseItsConfigurationsLabel) {
    struct Case {
        FormField field;
        std::optional<QString> expected;
    };
    // The field's own label wins once trimmed; a blank one falls through to the configuration.
    // There a label is trimmed too, and a selector without one is named after its fieldType, so
    // starChoices gives "Star Choices". A text input with a blank label has nothing to fall back
    // on and ends with no label at all.
    const Case cases[] = {
        {labelledField(FormFieldType::textInput, "  Name  "), QStringLiteral("Name")},
        {labelledField(FormFieldType::textInput, "   "), std::nullopt},
        {labelledField(FormFieldType::classSelector, "", R"({"version":3,"fieldType":"starChoices"})"),
         QStringLiteral("Star Choices")},
        {labelledField(FormFieldType::classSelector, " ", R"({"version":3,"label":" Hadir "})"),
         QStringLiteral("Hadir")},
        {labelledField(FormFieldType::fieldsList, "", R"({"version":1,"items":[],"label":"Tasks"})"),
         QStringLiteral("Tasks")},
        {labelledField(FormFieldType::classSelector, "Attendance", R"({"version":3,"label":"Hadir"})"),
         QStringLiteral("Attendance")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(dumpJson(row.field.options).toStdString());
        EXPECT_EQ(configuredExportFieldLabel(row.field), row.expected);
    }
}

TEST(ExportFieldLayoutTest, OnlyTextLikeFieldsAndSectionHeadersUseTheOneLineLayout) {
    // oneLine covers text-like fields and section headers, oneLineText only the former. fixedLeft
    // counts only within the one-line layout: with oneLine given as the text "true", a real
    // fixedLeft true still gives false.
    struct Case {
        FormFieldType type;
        const char* options;
        bool oneLine;
        bool oneLineText;
        bool fixedLeft;
    };
    const Case cases[] = {
        {FormFieldType::textInput, R"({"oneLine":true})", true, true, false},
        {FormFieldType::textInput, R"({"oneLine":true,"fixedLeft":true})", true, true, true},
        {FormFieldType::textInput, R"({"oneLine":"true","fixedLeft":true})", false, false, false},
        {FormFieldType::date, R"({"oneLine":true})", true, true, false},
        {FormFieldType::time, R"({"oneLine":true})", true, true, false},
        {FormFieldType::dateTime, R"({"oneLine":true})", true, true, false},
        {FormFieldType::dropdown, R"({"oneLine":true})", true, true, false},
        {FormFieldType::classesDropdown, R"({"oneLine":true})", true, true, false},
        {FormFieldType::sectionHeader, R"({"oneLine":true,"fixedLeft":true})", true, false, true},
        // A number keeps the stacked layout whatever its options say.
        {FormFieldType::number, R"({"oneLine":true,"fixedLeft":true})", false, false, false},
        {FormFieldType::textInput, R"({})", false, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(toText(row.type).toStdString() + " " + row.options);
        const FormField field = fieldWithOptions(row.type, row.options);
        EXPECT_EQ(usesOneLineExportLayout(field), row.oneLine);
        EXPECT_EQ(usesOneLineTextFieldExportLayout(field), row.oneLineText);
        EXPECT_EQ(usesFixedLeftExportLayout(field), row.fixedLeft);
    }
}

TEST(ExportFieldLayoutTest, TheInBetweenTextIsTrimmedAndJoinedWithOneSpace) {
    struct Case {
        const char* options;
        std::optional<QString> inBetween;
        const char* prefixed;
    };
    // A blank text counts as absent, so no stray space is put before the value, and the number 5
    // is read as the text "5".
    const Case cases[] = {
        {R"({"inBetween":"  RM  "})", QStringLiteral("RM"), "RM 12.50"},
        {R"({"inBetween":"   "})", std::nullopt, "12.50"},
        {R"({})", std::nullopt, "12.50"},
        {R"({"inBetween":5})", QStringLiteral("5"), "5 12.50"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        const FormField field = fieldWithOptions(FormFieldType::textInput, row.options);
        EXPECT_EQ(oneLineInBetweenText(field), row.inBetween);
        EXPECT_EQ(prefixOneLineExportValue(field, QStringLiteral("12.50")), QString::fromUtf8(row.prefixed));
    }
}

TEST(ExportFieldLayoutTest, TheOneLineReductionRunsFrom15DownToMinus5) {
    struct Case {
        std::optional<double> height;
        double reduction;
    };
    // The figures follow 50 minus the height, held between -5 and 15: 45.5 gives 4.5, 20 would
    // give 30 but stops at 15, and 80 would give -30 but stops at -5. Without a height the full 15
    // applies.
    const Case cases[] = {
        {std::nullopt, 15.0}, {35.0, 15.0}, {20.0, 15.0}, {40.0, 10.0},
        {45.5, 4.5},          {50.0, 0.0},  {55.0, -5.0}, {80.0, -5.0},
    };
    for (const Case& row : cases) {
        // The -1 only labels the case without a height in a failure message; the function itself
        // gets the empty optional.
        SCOPED_TRACE(row.height.value_or(-1));
        EXPECT_DOUBLE_EQ(resolveOneLineExportHeightReductionPt(row.height), row.reduction);
    }
}

// These functions are separate from showFieldLabelInExport and its partner: a text input gets
// false here even with its flag set, while the general function answers true for that type. A
// header without options prints neither label nor description.
TEST(ExportFieldLayoutTest, ASectionHeaderPrintsOnlyWhatItsOwnOptionsAskFor) {
    struct Case {
        FormFieldType type;
        const char* options;
        bool label;
        bool description;
    };
    const Case cases[] = {
        {FormFieldType::sectionHeader, R"({})", false, false},
        {FormFieldType::sectionHeader, R"({"displayLabelInExport":true})", true, false},
        {FormFieldType::sectionHeader, R"({"displayDescriptionInExport":true})", false, true},
        {FormFieldType::sectionHeader, R"({"displayLabelInExport":"true"})", false, false},
        {FormFieldType::textInput, R"({"displayLabelInExport":true})", false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        const FormField field = fieldWithOptions(row.type, row.options);
        EXPECT_EQ(showSectionHeaderLabelInExport(field), row.label);
        EXPECT_EQ(showSectionHeaderDescriptionInExport(field), row.description);
    }
}

}  // namespace
}  // namespace export_field_layout_test
}  // namespace sk
