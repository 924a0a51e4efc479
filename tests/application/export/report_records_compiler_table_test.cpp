/*
 * Checks the class table that places values compiled from earlier records between the student
 * names and the current value. The field options say which header rows are wanted, while the
 * payload stored as the field's common value supplies the records, their dates and their labels.
 * Some tests call the header builder directly with a configuration and a payload; others build the
 * whole table from a record, where columns, header rows and cells must agree on the same records.
 */
#include "application/export/report_records_compiler_table.h"

#include "application/export/report_class_selector_table.h"
#include "export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace report_records_compiler_table_test {
namespace {

using Cell = ReportClassSelectorHeaderCell;
using Cells = QList<ReportClassSelectorHeaderCell>;
using test::recordOf;
using test::snapshotOf;

// A fixed offset of eight hours, given in seconds, keeps the expected dates independent of the
// machine's own zone.
const QTimeZone kKualaLumpur(8 * 3600);

FormField compilerField(const char* recordsCompiler, const char* label = "Hadir") {
    // The recordsCompiler text is inserted as raw JSON and must be a complete object, while the
    // label goes inside quotes and must need no escaping. Both go into one arg call, so a percent
    // sign in one text is not taken as a placeholder for the other.
    const QString options =
        QStringLiteral(R"({"version":3,"fieldType":"text","label":"%1","recordsCompiler":%2})")
            .arg(QString::fromUtf8(label), QString::fromUtf8(recordsCompiler));
    // The snapshot is labelled "Class" and the options "Hadir", so the expected headings show
    // which of the two the table uses.
    FieldSnapshot snapshot = snapshotOf("cs", "classSelector", "Class");
    snapshot.options = Json::parse(options.toStdString());
    return *fieldSnapshotToFormField(snapshot);
}

ClassSelectorRecordsCompilerPayload payloadOf(const char* json) {
    return ClassSelectorRecordsCompilerPayload::fromMap(Json::parse(json));
}

// The cells of each header row as "text (span)".
QList<QStringList> describe(const QList<ReportClassSelectorHeaderRow>& rows) {
    QList<QStringList> described;
    for (const ReportClassSelectorHeaderRow& row : rows) {
        QStringList cells;
        for (const Cell& cell : row.cells) cells.append(cell.text + QStringLiteral(" (%1)").arg(cell.span));
        described.append(cells);
    }
    return described;
}

// Two versions of one record type come first, so that their headings can merge. The third record
// has neither a date nor values, and the filter value has spaces to trim. Each thumb is an emoji
// plus a skin tone, two code points that a reader sees as one character.
const char* const kThreeRecords = R"({"filterValue":"  Term 1 ","records":[
    {"recordTypeLabel":"Quiz - v2","connectedDate":"2025-01-11T16:30:00Z","valuesByStudentId":{"s1":"Present","s2":"Abs"}},
    {"recordTypeLabel":"Quiz - v3","connectedDate":"2025-01-19T02:00:00Z","valuesByStudentId":{"s1":"👍🏽👍🏽👍🏽👍🏽👍🏽👍🏽"}},
    {"recordTypeLabel":"Test","valuesByStudentId":{}}]})";

TEST(ReportRecordsCompilerTableTest, ThreeRecordsWithDatesAndAFilterStackThreeHeaderRows) {
    const FormField field = compilerField(R"({"enabled":true,"showDate":true})");
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    const auto rows = buildRecordsCompilerHeaderRows(config, payloadOf(kThreeRecords), kKualaLumpur);
    // The spans of each row add up to the six columns: number, name, three records and the current
    // value. The number and value headings stand on the lowest row, and the cells above them are
    // blank. "Name" stays on top because "Date" takes the lowest cell of its column. The undated
    // Test record leaves a blank date cell.
    EXPECT_EQ(describe(rows), (QList<QStringList>{
                                  {" (1)", "Name (1)", "Quiz (2)", "Test (1)", " (1)"},
                                  {" (1)", " (1)", "Term 1 (3)", " (1)"},
                                  // 16:30 UTC on 11 January is already 12 January in UTC+8.
                                  {"No. (1)", "Date (1)", "12/1 (1)", "19/1 (1)", " (1)", "Hadir (1)"},
                              }));
    // Only the middle row, the one holding "Term 1", is marked as a filter row.
    EXPECT_EQ((QList<bool>{rows[0].isFilterRow, rows[1].isFilterRow, rows[2].isFilterRow}),
              (QList<bool>{false, true, false}));
}

TEST(ReportRecordsCompilerTableTest, TheTableCutsCompiledValuesToFiveCharacters) {
    const FormField field = compilerField(R"({"enabled":true,"showDate":true})");
    // The students hold just the current value, under "field". The compiled values come from the
    // payload, which is stored in the common values under the field's id.
    SavedRecord record = recordOf({}, "{}", R"({"s1":{"field":"ok"},"s2":{}})");
    record.commonValues["cs"] = Json::parse(kThreeRecords);
    record.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};

    const ReportClassSelectorBlock block = buildClassSelectorReportBlock(record, field, kKualaLumpur);
    EXPECT_TRUE(block.isRecordsCompiler);
    EXPECT_EQ(block.className, QStringLiteral("4 Bestari"));
    EXPECT_EQ(block.headerRows.size(), 3);
    QStringList keys;
    QStringList labels;
    for (const ReportClassSelectorColumn& column : block.columns) {
        keys.append(column.key);
        labels.append(column.label);
    }
    // Record columns are keyed by position, because labels repeat: both Quiz columns have the same
    // label, and keys made from labels would overwrite each other in the row's map.
    EXPECT_EQ(keys, (QStringList{"rowNumber", "studentName", "compiledRecord:0", "compiledRecord:1",
                                 "compiledRecord:2", "field"}));
    EXPECT_EQ(labels, (QStringList{"No.", "Name", "Quiz", "Quiz", "Test", "Hadir"}));
    using Values = QMap<QString, QString>;
    ASSERT_EQ(block.rows.size(), 2);
    // "Present" is cut to "Prese", and six thumbs become five whole ones, so the limit counts
    // visible characters. Cutting by UTF-16 units or code points would split or shorten the emoji
    // differently.
    EXPECT_EQ(block.rows[0].values, (Values{{"rowNumber", "1"},
                                            {"studentName", "Student s1"},
                                            {"compiledRecord:0", "Prese"},
                                            {"compiledRecord:1", "👍🏽👍🏽👍🏽👍🏽👍🏽"},
                                            {"compiledRecord:2", ""},
                                            {"field", "ok"}}));
    // A student without a value in some record, or without a current one, still gets an empty text
    // for that column.
    EXPECT_EQ(block.rows[1].values, (Values{{"rowNumber", "2"},
                                            {"studentName", "Student s2"},
                                            {"compiledRecord:0", "Abs"},
                                            {"compiledRecord:1", ""},
                                            {"compiledRecord:2", ""},
                                            {"field", ""}}));
}

TEST(ReportRecordsCompilerTableTest, ARecordTypeLosesItsVersionSuffix) {
    struct Case {
        const char* label;
        const char* shown;
    };
    // The suffix must be a spaced dash, "v" and digits at the very end, and only one is removed,
    // so "Quiz - v3 - v4" keeps its "- v3". Outer spaces are trimmed before the match: " - v2"
    // becomes "- v2", which no longer has the space before the dash and is left alone. A blank
    // label falls back to "Records".
    const Case cases[] = {
        {"Quiz - v12", "Quiz"},
        {"  Quiz - v3  ", "Quiz"},
        {"Quiz  - v3", "Quiz"},
        {" - v2", "- v2"},
        {"Quiz-v3", "Quiz-v3"},
        {"Quiz - v3 - v4", "Quiz - v3"},
        {"Quiz - version 2", "Quiz - version 2"},
        {"", "Records"},
        {"   ", "Records"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(recordsCompilerRecordTypeDisplayLabel(QString::fromUtf8(row.label)),
                  QString::fromUtf8(row.shown));
    }
}

TEST(ReportRecordsCompilerTableTest, RecordTypesFormRunsOfEqualDisplayLabels) {
    struct Case {
        const char* recordsCompiler;
        const char* payload;
        QStringList recordTypeRow;
    };
    // Only neighbours with equal display labels merge. "Quiz - v12" and "Quiz" become one cell of
    // span 2, whereas A, A, B, A gives two separate A cells, because the columns keep the order of
    // the records. A configured recordTypeHeaderLabel replaces all types with one cell across the
    // four records.
    const Case cases[] = {
        {R"({"enabled":true})",
         R"({"records":[{"recordTypeLabel":"Quiz - v12"},{"recordTypeLabel":"Quiz"},{"recordTypeLabel":"Test"}]})",
         {"No. (1)", "Name (1)", "Quiz (2)", "Test (1)", "Hadir (1)"}},
        {R"({"enabled":true})",
         R"({"records":[{"recordTypeLabel":"A"},{"recordTypeLabel":"A"},{"recordTypeLabel":"B"},{"recordTypeLabel":"A"}]})",
         {"No. (1)", "Name (1)", "A (2)", "B (1)", "A (1)", "Hadir (1)"}},
        {R"({"enabled":true,"recordTypeHeaderLabel":" Assessments "})",
         R"({"records":[{"recordTypeLabel":"A"},{"recordTypeLabel":"B"},{"recordTypeLabel":"C"},{"recordTypeLabel":"D"}]})",
         {"No. (1)", "Name (1)", "Assessments (4)", "Hadir (1)"}},
        // Without records nothing is stacked, whatever the configuration asks for.
        {R"({"enabled":true,"showDate":true,"useCustomLabel":true})",
         R"({"filterValue":"Term 1"})",
         {"No. (1)", "Name (1)", "Hadir (1)"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.payload);
        const ClassSelectorFieldConfig config =
            extractClassSelectorFieldConfig(compilerField(row.recordsCompiler).options);
        const auto rows = buildRecordsCompilerHeaderRows(config, payloadOf(row.payload), kKualaLumpur);
        // Without dates, custom labels or a filter, the headings for number, name and value share
        // the single row with the record types.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(describe(rows)[0], row.recordTypeRow);
    }
}

TEST(ReportRecordsCompilerTableTest, CustomLabelsTakeTheLowestRowOrTheRowAboveTheDates) {
    // The second record has neither a custom label nor a date, so its cells in those rows must
    // stay blank while the columns keep their place.
    const char* payload = R"({"customLabelHeader":" Topic ","records":[
        {"recordTypeLabel":"Quiz","customLabel":" Fractions ","connectedDate":"2025-03-05T01:00:00Z"},
        {"recordTypeLabel":"Quiz"}]})";
    struct Case {
        const char* recordsCompiler;
        QList<QStringList> rows;
    };
    // The heading of the label row stands in the name column: "Topic" from the payload, unless the
    // configuration supplies "Bab". When dates are shown too, they take the lowest row and the
    // labels move up one, and the number and value headings go down with the dates. The date 01:00
    // UTC on 5 March is 09:00 in UTC+8, hence "5/3".
    const Case cases[] = {
        {R"({"enabled":true,"useCustomLabel":true})",
         {{" (1)", "Name (1)", "Quiz (2)", " (1)"},
          {"No. (1)", "Topic (1)", "Fractions (1)", " (1)", "Hadir (1)"}}},
        {R"({"enabled":true,"useCustomLabel":true,"customLabelHeaderLabel":"Bab"})",
         {{" (1)", "Name (1)", "Quiz (2)", " (1)"},
          {"No. (1)", "Bab (1)", "Fractions (1)", " (1)", "Hadir (1)"}}},
        {R"({"enabled":true,"useCustomLabel":true,"showDate":true,"dateHeaderLabel":"Tarikh"})",
         {{" (1)", "Name (1)", "Quiz (2)", " (1)"},
          {" (1)", "Topic (1)", "Fractions (1)", " (1)", " (1)"},
          {"No. (1)", "Tarikh (1)", "5/3 (1)", " (1)", "Hadir (1)"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.recordsCompiler);
        const ClassSelectorFieldConfig config =
            extractClassSelectorFieldConfig(compilerField(row.recordsCompiler).options);
        EXPECT_EQ(describe(buildRecordsCompilerHeaderRows(config, payloadOf(payload), kKualaLumpur)),
                  row.rows);
    }
}

TEST(ReportRecordsCompilerTableTest, ADateHeaderComesFromTheConfigurationThenThePayload) {
    struct Case {
        const char* recordsCompiler;
        const char* dateHeader;
        const char* shown;
    };
    // The dateHeader texts are JSON fragments, with their own quotes, so that a row can also pass
    // a real null. A blank or null payload header counts as missing and leaves the default "Date".
    const Case cases[] = {
        {R"({"enabled":true,"showDate":true,"dateHeaderLabel":"Tarikh"})", R"("Day")", "Tarikh"},
        {R"({"enabled":true,"showDate":true})", R"(" Day ")", "Day"},
        {R"({"enabled":true,"showDate":true})", R"("  ")", "Date"},
        {R"({"enabled":true,"showDate":true})", "null", "Date"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.recordsCompiler);
        const ClassSelectorFieldConfig config =
            extractClassSelectorFieldConfig(compilerField(row.recordsCompiler).options);
        const std::string payload =
            std::string(R"({"records":[{"recordTypeLabel":"Quiz"}],"dateHeader":)") + row.dateHeader + "}";
        const auto rows = buildRecordsCompilerHeaderRows(config, payloadOf(payload.c_str()), kKualaLumpur);
        // The record has no date, yet the date row appears, because showDate and the presence of a
        // record call for it. Its second cell belongs to the name column and carries the heading
        // under test.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].cells[1].text, QString::fromUtf8(row.shown));
    }
}

TEST(ReportRecordsCompilerTableTest, AStoredValueThatIsNoMapGivesAnEmptyCompilerTable) {
    const FormField field = compilerField(R"({"enabled":true,"showDate":true})");
    // The common value for the field is a plain text where a payload map is expected. It is
    // treated as a payload without records, so no record columns appear.
    SavedRecord record = recordOf({}, R"({"cs":"damaged"})", R"({"s1":{}})");
    const ReportClassSelectorBlock block = buildClassSelectorReportBlock(record, field, kKualaLumpur);
    EXPECT_TRUE(block.isRecordsCompiler);
    ASSERT_EQ(block.columns.size(), 3);
    // The options ask for dates, but without records one header row is left. The table still
    // counts as a compiler table, and the student keeps a row.
    EXPECT_EQ(describe(block.headerRows), (QList<QStringList>{{"No. (1)", "Name (1)", "Hadir (1)"}}));
    ASSERT_EQ(block.rows.size(), 1);
    EXPECT_EQ(block.rows[0].values.value("field"), QString());
}

}  // namespace
}  // namespace report_records_compiler_table_test
}  // namespace sk
