/*
 * Checks which texts an export prints around a field: its label, its description and the heading
 * of a class table. Fields are built directly from a type, a label and option JSON, then passed to
 * the text functions. A missing optional means that nothing is printed, which the tests keep apart
 * from an empty string.
 */
#include "application/export/report_field_texts.h"

#include "export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_field_texts_test {
namespace {

using test::labelledField;

TEST(ReportFieldTextsTest, AnUntouchedDefaultLabelOfAnAttachmentOrDateTimeFieldIsNotPrinted) {
    struct Case {
        FormField field;
        std::optional<QString> primary;
    };
    // Attachment and date-time fields drop a label that equals the default for their type after
    // trimming, so " Image " is dropped and "Class photo" is kept. The same word on a text field,
    // or "Date" on a date field, is printed. An explicit-label mark keeps the default word, and
    // the text "yes" works like true here; a mark of false drops the label even of a text field.
    // For a table displayLabelInExport decides instead, and wins over a false mark.
    const Case cases[] = {
        {labelledField(FormFieldType::textInput, "Image"), QStringLiteral("Image")},
        {labelledField(FormFieldType::image, "Image"), std::nullopt},
        {labelledField(FormFieldType::image, "Image", R"({"hasExplicitLabel":true})"),
         QStringLiteral("Image")},
        {labelledField(FormFieldType::image, "Image", R"({"hasExplicitLabel":"yes"})"),
         QStringLiteral("Image")},
        {labelledField(FormFieldType::image, " Image "), std::nullopt},
        {labelledField(FormFieldType::file, "File"), std::nullopt},
        {labelledField(FormFieldType::fileAndImages, "File & Images"), std::nullopt},
        {labelledField(FormFieldType::dateTime, "Date & Time"), std::nullopt},
        {labelledField(FormFieldType::date, "Date"), QStringLiteral("Date")},
        {labelledField(FormFieldType::image, "Class photo"), QStringLiteral("Class photo")},
        {labelledField(FormFieldType::textInput, "Name", R"({"hasExplicitLabel":false})"), std::nullopt},
        {labelledField(FormFieldType::textInput, "  "), std::nullopt},
        // Tables print their configured label only when their label is shown.
        {labelledField(FormFieldType::classSelector, "",
                       R"({"version":3,"displayLabelInExport":true,"label":"Hadir"})"),
         QStringLiteral("Hadir")},
        {labelledField(FormFieldType::classSelector, "Class", R"({"version":3,"hasExplicitLabel":false,
            "displayLabelInExport":true})"),
         QStringLiteral("Class")},
        {labelledField(FormFieldType::classSelector, "Class", R"({"version":3})"), std::nullopt},
    };
    for (const Case& row : cases) {
        // The type and options together identify the failing row, since many rows share a label.
        SCOPED_TRACE(toText(row.field.type).toStdString() + " " + dumpJson(row.field.options).toStdString());
        EXPECT_EQ(reportFieldPrimaryText(row.field), row.primary);
    }
}

TEST(ReportFieldTextsTest, TheDescriptionIsPrintedTrimmedWhenShown) {
    FormField field = labelledField(FormFieldType::textInput, "Name");
    field.description = QStringLiteral("  Full name  ");
    EXPECT_EQ(reportFieldSecondaryText(field), QStringLiteral("Full name"));
    // A description of spaces only counts as none, so the result is a missing value rather than an
    // empty text.
    field.description = QStringLiteral("   ");
    EXPECT_EQ(reportFieldSecondaryText(field), std::nullopt);
    // A list table hides its description until the option is set. The same field is asked before
    // and after, so the switch alone accounts for the change.
    FormField table = labelledField(FormFieldType::fieldsList, "Tasks", R"({"version":1,"items":[]})");
    table.description = QStringLiteral("Chores");
    EXPECT_EQ(reportFieldSecondaryText(table), std::nullopt);
    table.options["displayDescriptionInExport"] = true;
    EXPECT_EQ(reportFieldSecondaryText(table), QStringLiteral("Chores"));
}

TEST(ReportFieldTextsTest, ATableHeadingNamesTheFieldAndTheTrimmedClass) {
    ReportClassSelectorBlock block;
    // The block is filled by hand, without a record or a table builder, because the heading
    // depends only on the field and the class name. The middle member of the expected heading is
    // the description, absent here.
    block.field =
        labelledField(FormFieldType::classSelector, "Hadir", R"({"version":3,"displayLabelInExport":true})");
    block.className = QStringLiteral("  4 Bestari ");
    EXPECT_EQ(resolveReportClassSelectorBlockHeading(block),
              (ReportBlockHeading{QStringLiteral("Hadir"), std::nullopt, QStringLiteral("4 Bestari")}));
    block.className = QStringLiteral("  ");
    // A blank class name leaves the heading without a class, not with an empty one.
    EXPECT_EQ(resolveReportClassSelectorBlockHeading(block).className, std::nullopt);
}

}  // namespace
}  // namespace report_field_texts_test
}  // namespace sk
