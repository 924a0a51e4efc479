/*
 * Checks how a list field is turned into the same table block that class selectors use, and into
 * rows for statistics. The items of the list take the place of students: an item's id and label
 * become the student's id and name, and the stored maps are read by item id. Each test pairs
 * option JSON, which fixes columns and rows, with a stored value that fills the cells.
 */
#include "application/export/report_fields_list_table.h"

#include "export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_fields_list_table_test {
namespace {

using Kind = ReportClassSelectorColumnKind;
using test::recordOf;
using test::snapshotOf;

const char* const kListOptions = R"({"version":1,"fieldType":"text","label":"Tasks","numberLabel":" # ",
    "items":[{"id":"i1","label":"Sweep"},{"id":"i2","label":"Mop"}]})";
// The value covers three situations: i1 has a value, a note and an input state, i2 is present with
// null, and "gone" has a value but is no item of the list.
const char* const kListValue = R"({"lst":{"valuesByItemId":{"i1":"done","i2":null,"gone":"x"},
    "notesByItemId":{"i1":"well"},"inputStatesByItemId":{"i1":{"touched":true}}}})";

FormField listField(const char* options) {
    // The snapshot's own label is empty, so the "Tasks" heading can only come from the options.
    return *fieldSnapshotToFormField(snapshotOf("lst", "fieldsList", "", options));
}

TEST(ReportFieldsListTableTest, EachListRowGivesARowUnderTheListsHeadings) {
    const FormField field = listField(kListOptions);
    // The record carries no field snapshots. The builder takes the field as an argument and finds
    // the value under its id, "lst".
    const ReportClassSelectorBlock block = buildFieldsListReportBlock(recordOf({}, kListValue), field);
    // Configured labels are trimmed, so " # " becomes "#". The options set no nameLabel, hence the
    // default "List Label".
    EXPECT_EQ(block.columns,
              (QList<ReportClassSelectorColumn>{{"rowNumber", "#", Kind::rowNumber},
                                                {"studentName", "List Label", Kind::studentName},
                                                {"field", "Tasks", Kind::fieldValue},
                                                {"note", "Note", Kind::note}}));
    using Values = QMap<QString, QString>;
    // Rows follow the items in the options, not the keys of the stored value: "gone" gives no row,
    // and i2 gets one with empty texts for its null value and missing note.
    ASSERT_EQ(block.rows.size(), 2);
    EXPECT_EQ(block.rows[0].student, (StudentSnapshot{"i1", "Sweep"}));
    EXPECT_EQ(block.rows[0].values,
              (Values{{"rowNumber", "1"}, {"studentName", "Sweep"}, {"field", "done"}, {"note", "well"}}));
    EXPECT_EQ(block.rows[1].values,
              (Values{{"rowNumber", "2"}, {"studentName", "Mop"}, {"field", ""}, {"note", ""}}));
    EXPECT_EQ(block.className, std::nullopt);
    EXPECT_FALSE(block.isRecordsCompiler);
    ASSERT_TRUE(block.config.has_value());
    EXPECT_FALSE(block.config->showStudentId);
    EXPECT_EQ(block.emptyMessage, QStringLiteral("No list rows in this record"));
}

TEST(ReportFieldsListTableTest, WithoutRowNotesThereIsNoNoteColumnOrValue) {
    // The stored value still has the note "well" for i1. Turning row notes off must remove both
    // the column and the cell, so old notes do not reach the export. The unset labels show the
    // defaults "No." and "Text".
    const FormField field =
        listField(R"({"version":1,"fieldType":"text","allowRowNote":false,"nameLabel":"Task",
        "items":[{"id":"i1","label":"Sweep"}]})");
    const ReportClassSelectorBlock block = buildFieldsListReportBlock(recordOf({}, kListValue), field);
    QStringList labels;
    for (const ReportClassSelectorColumn& column : block.columns) labels.append(column.label);
    EXPECT_EQ(labels, (QStringList{"No.", "Task", "Text"}));
    ASSERT_EQ(block.rows.size(), 1);
    EXPECT_FALSE(block.rows[0].values.contains("note"));
}

TEST(ReportFieldsListTableTest, DamagedOptionsGiveATableWithoutRows) {
    // The number in "label" makes the options unreadable as a whole, so even the well-formed item
    // gives no row; the table still comes back with its message.
    const FormField field = listField(R"({"version":1,"label":5,"items":[{"id":"i1","label":"Sweep"}]})");
    const ReportClassSelectorBlock block = buildFieldsListReportBlock(recordOf({}, kListValue), field);
    EXPECT_TRUE(block.rows.isEmpty());
    EXPECT_EQ(block.emptyMessage, QStringLiteral("No list rows in this record"));
}

TEST(ReportFieldsListTableTest, AsAStatisticsSourceTheListRowsStandForStudents) {
    const StatisticsRecordRows rows =
        fieldsListStatisticsRows(recordOf({}, kListValue), listField(kListOptions));
    EXPECT_EQ(rows.rowIds, (QStringList{"i1", "i2"}));
    // Values sit under the key "field" within each row id. Unlike the table cells, which show an
    // empty text, i2 keeps its null here.
    EXPECT_TRUE(
        jsonContentEquals(rows.valuesByRowId, Json::parse(R"({"i1":{"field":"done"},"i2":{"field":null}})")));
    ASSERT_EQ(rows.inputStatesByRowId.size(), 2);
    // Input states are looked up by row id and then by field id. The row i2 has none stored and
    // receives a default state, so each row id has an entry.
    EXPECT_EQ(rows.inputStatesByRowId.find("i1")->find("lst")->touched, true);
    EXPECT_EQ(*rows.inputStatesByRowId.find("i2")->find("lst"), StudentFieldInputState());
}

}  // namespace
}  // namespace report_fields_list_table_test
}  // namespace sk
