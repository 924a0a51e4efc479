/*
 * Checks how a class selector field becomes a report table: first the columns, built from the
 * field's options and the students, then the block, which adds one row of display texts per
 * student. Options with version 3 give the current layout, and options with slotA and slotB the
 * legacy one. The two differ in what decides the ID column: an option in the first, the students'
 * codes in the second. Row values are keyed by column key, so the tests can look at columns and
 * rows separately.
 */
#include "application/export/report_class_selector_table.h"

#include "export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_class_selector_table_test {
namespace {

using Kind = ReportClassSelectorColumnKind;
using test::recordOf;
using test::snapshotOf;

// The options are JSON text. The conversion result is dereferenced unchecked, so the snapshot must
// be one that converts to a field.
FormField classSelectorField(const char* options, const char* label = "Class") {
    return *fieldSnapshotToFormField(snapshotOf("cs", "classSelector", label, options));
}

QStringList labelsOf(const QList<ReportClassSelectorColumn>& columns) {
    QStringList labels;
    for (const ReportClassSelectorColumn& column : columns) labels.append(column.label);
    return labels;
}

// The record's own snapshot of the field gets the options of `field`, so both describe the same
// layout when they are passed on together. The label in the snapshot stays "Class", whatever label
// `field` has.
SavedRecord classRecord(const FormField& field, const char* valuesByStudentId) {
    SavedRecord record = recordOf({}, "{}", valuesByStudentId);
    record.templateSnapshot.fields = {snapshotOf("cs", "classSelector", "Class", "{}")};
    record.templateSnapshot.fields[0].options = field.options;
    record.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};
    return record;
}

TEST(ReportClassSelectorTableTest, TheCurrentLayoutShowsItsConfiguredColumns) {
    struct Case {
        const char* options;
        QStringList labels;
    };
    // Configured labels are trimmed, so " # " becomes "#", and a blank one falls back to its
    // default, so " " gives "Name". A field without a label is named after its type, as in "Star
    // Choices". Turning notes off removes the Note column.
    const Case cases[] = {
        {R"({"version":3,"fieldType":"text","label":"Remark"})", {"No.", "Name", "Remark", "Note"}},
        {R"({"version":3,"fieldType":"text","label":"Remark","numberLabel":" # ","nameLabel":" ","noteLabel":"Catatan"})",
         {"#", "Name", "Remark", "Catatan"}},
        {R"({"version":3,"fieldType":"text","label":"Remark","showStudentId":true,"allowStudentNote":false})",
         {"No.", "Name", "ID", "Remark"}},
        {R"({"version":3,"fieldType":"starChoices"})", {"No.", "Name", "Star Choices", "Note"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        // The student list is empty, yet the third case has an ID column: in this layout
        // showStudentId decides, not the codes.
        EXPECT_EQ(labelsOf(buildClassSelectorReportColumns(classSelectorField(row.options), {})), row.labels);
    }
    // With neither type nor label given, the value column falls back to "Checkboxes". The keys
    // checked here are the ones the row values use below.
    const auto columns =
        buildClassSelectorReportColumns(classSelectorField(R"({"version":3,"showStudentId":true})"), {});
    EXPECT_EQ(columns[0], (ReportClassSelectorColumn{"rowNumber", "No.", Kind::rowNumber}));
    EXPECT_EQ(columns[1], (ReportClassSelectorColumn{"studentName", "Name", Kind::studentName}));
    EXPECT_EQ(columns[2], (ReportClassSelectorColumn{"studentCode", "ID", Kind::studentCode}));
    EXPECT_EQ(columns[3], (ReportClassSelectorColumn{"field", "Checkboxes", Kind::fieldValue}));
    EXPECT_EQ(columns[4], (ReportClassSelectorColumn{"note", "Note", Kind::note}));
}

TEST(ReportClassSelectorTableTest, EachStudentGivesARowOfDisplayTexts) {
    const FormField field = classSelectorField(R"({"version":3,"fieldType":"numeric","label":"Score",
        "settings":{"suffix":" pts"}})");
    // Three ways to hold a value: s1 has one, s2 has no entry for the field and s3 has an explicit
    // null. All three students still get a row.
    SavedRecord record = classRecord(field, R"({"s1":{"field":12},"s2":{},"s3":{"field":null}})");
    record.students[0].studentCode = QStringLiteral("S01");
    record.notesByStudentId.insert(QStringLiteral("s1"), QStringLiteral("Late"));

    const ReportClassSelectorBlock block = buildClassSelectorReportBlock(record, field);
    EXPECT_EQ(block.className, QStringLiteral("4 Bestari"));
    EXPECT_FALSE(block.isRecordsCompiler);
    EXPECT_TRUE(block.headerRows.isEmpty());
    ASSERT_TRUE(block.config.has_value());
    // The message is filled in even though this block has rows, so its presence doesn't mean the
    // table is empty; that has to be read from rows.
    EXPECT_EQ(block.emptyMessage, QStringLiteral("No students in this record"));
    ASSERT_EQ(block.rows.size(), 3);
    using Values = QMap<QString, QString>;
    // Row numbers start at 1, and the suffix is joined to the value as it stands, so 12 and " pts"
    // give "12 pts".
    EXPECT_EQ(block.rows[0].values, (Values{{"rowNumber", "1"},
                                            {"studentName", "Student s1"},
                                            {"studentCode", "S01"},
                                            {"field", "12 pts"},
                                            {"note", "Late"}}));
    // The ID column is off, yet every row carries the code.
    EXPECT_EQ(block.rows[1].values, (Values{{"rowNumber", "2"},
                                            {"studentName", "Student s2"},
                                            {"studentCode", ""},
                                            {"field", ""},
                                            {"note", ""}}));
    EXPECT_EQ(block.rows[2].student, record.students[2]);
}

TEST(ReportClassSelectorTableTest, TheLegacyLayoutShowsTypedSlotsAndAnIdColumnOnlyWhenSomeoneHasACode) {
    const FormField field =
        classSelectorField(R"({"slotA":{"type":"none"},"slotB":{"type":"number","label":""}})");
    SavedRecord record = classRecord(field, R"({"s1":{"slotB":12},"s2":{"slotB":7.5}})");
    // slotA has type none and gives no column. slotB has an empty label and takes the name of its
    // type, "Number".
    EXPECT_EQ(labelsOf(buildClassSelectorReportColumns(field, record.students)),
              (QStringList{"No.", "Name", "Number"}));
    // A code of spaces alone counts as no code, so the ID column stays away.
    record.students[1].studentCode = QStringLiteral("  ");
    EXPECT_EQ(labelsOf(buildClassSelectorReportColumns(field, record.students)),
              (QStringList{"No.", "Name", "Number"}));
    // One student with a code is enough to bring in the ID column for the whole table.
    record.students[1].studentCode = QStringLiteral("S02");
    EXPECT_EQ(labelsOf(buildClassSelectorReportColumns(field, record.students)),
              (QStringList{"No.", "Name", "ID", "Number"}));

    // The block is built after the code was set, so its columns include ID. The value column comes
    // last because this layout has no Note column.
    const ReportClassSelectorBlock block = buildClassSelectorReportBlock(record, field);
    EXPECT_FALSE(block.config.has_value());
    EXPECT_EQ(block.columns.last(), (ReportClassSelectorColumn{"slotB", "Number", Kind::fieldValue}));
    ASSERT_EQ(block.rows.size(), 2);
    // Numbers are shown as short as they are: 12 without decimals and 7.5 unrounded.
    EXPECT_EQ(block.rows[0].values.value("slotB"), QStringLiteral("12"));
    EXPECT_EQ(block.rows[1].values.value("slotB"), QStringLiteral("7.5"));
    EXPECT_EQ(block.rows[1].values.value("studentCode"), QStringLiteral("S02"));
    // A slot of type none leaves no key in the row at all, unlike a missing value, which gives an
    // empty text in the current layout.
    EXPECT_FALSE(block.rows[0].values.contains("slotA"));
}

TEST(ReportClassSelectorTableTest, AClassWithoutStudentsGivesNoRows) {
    const FormField field = classSelectorField(R"({"version":3})");
    SavedRecord record = classRecord(field, "{}");
    // Without a class snapshot the block has no class name at all, rather than an empty one.
    record.classSnapshot.reset();
    const ReportClassSelectorBlock block = buildClassSelectorReportBlock(record, field);
    EXPECT_TRUE(block.rows.isEmpty());
    // The columns don't depend on there being rows: No., Name, Checkboxes and Note remain, so an
    // empty table can still show its header.
    EXPECT_EQ(block.columns.size(), 4);
    EXPECT_EQ(block.className, std::nullopt);
    EXPECT_EQ(block.emptyMessage, QStringLiteral("No students in this record"));
}

}  // namespace
}  // namespace report_class_selector_table_test
}  // namespace sk
