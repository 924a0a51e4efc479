/*
 * Fixes the exact CSV text the exporter writes: the byte order mark, the header, one row per
 * student, quoting and the guard against formulas. The table rows and the metadata test compare
 * whole files through csvOf, which checks and cuts off the mark; the other tests call CsvExporter
 * directly for its bytes, warnings, errors or single cells. Small builders on top of recordOf and
 * snapshotOf make the records.
 */
#include "application/export/csv_exporter.h"

#include "application/export/export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace csv_exporter_test {
namespace {

using test::recordOf;
using test::snapshotOf;

// A fixed offset, so the expected local times don't depend on the machine's own zone.
const QTimeZone kUtcPlus8(8 * 3600);

// The file's text after its byte order mark.
QString csvOf(const QList<SavedRecord>& records, bool includeMetadata = false) {
    const auto exported = CsvExporter(includeMetadata, kUtcPlus8).exportRecords(records);
    EXPECT_TRUE(exported.isSuccess());
    // The check above doesn't stop the function, so leave here before value() is read from a
    // failure. ASSERT_TRUE can't be used, as it needs a function that returns void.
    if (exported.isFailure()) return {};
    EXPECT_TRUE(exported.value().bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(exported.value().bytes.mid(3));
}

SavedRecord recordWithStudent(const char* name, const char* comment) {
    SavedRecord record = recordOf({snapshotOf("comment", "textInput", "Comment")});
    record.students = {StudentSnapshot{"s1", QString::fromUtf8(name)}};
    record.valuesByStudentId = Json{{"s1", {{"comment", comment}}}};
    return record;
}

TEST(CsvExporter, WritesAByteOrderMarkTheHeaderAndOneQuotedRowPerStudent) {
    const auto exported = CsvExporter().exportRecords({recordWithStudent("Ali", "say \"hi\", ok")});
    ASSERT_TRUE(exported.isSuccess());
    EXPECT_EQ(exported.value().bytes, QByteArray("\xEF\xBB\xBF"
                                                 "Name,Student Code,Comment\n"
                                                 "Ali,,\"say \"\"hi\"\", ok\"\n"));
    EXPECT_TRUE(exported.value().warnings.isEmpty());
}

TEST(CsvExporter, NoRecordsIsAnErrorAndNoFieldsAWarning) {
    EXPECT_EQ(CsvExporter().exportRecords({}).error(), ExportError::noRecords());
    const auto bare = CsvExporter().exportRecords({recordOf({}, "{}", R"({"s1":{}})")});
    ASSERT_TRUE(bare.isSuccess());
    EXPECT_EQ(bare.value().warnings, QStringList{"No fields found in records"});
    EXPECT_EQ(QString::fromUtf8(bare.value().bytes.mid(3)), "Name,Student Code\nStudent s1,\n");
}

// Two records that share the field id "shared" under different labels. Together they give the
// columns a, shared and b: the first record's "Score" heads the shared one, and the numbers keep
// their written form, 7 and 2.0.
SavedRecord twoTemplates(int which) {
    if (which == 1) return recordOf({snapshotOf("a", "textInput", "First A"), snapshotOf("shared", "number", "Score")},
                                    R"({"a":"x"})", R"({"s1":{"shared":7}})");
    SavedRecord other = recordOf({snapshotOf("shared", "number", "Marks"), snapshotOf("b", "date", "Day")},
                                 R"({"b":"2026-03-05"})", R"({"s2":{"shared":2.0}})");
    other.templateSnapshot.title = "Other";
    return other;
}

// Its label "Mood" heads the column in place of the field's own "Class"; the note option adds the
// Notes column and the hidden student ID drops Student Code.
constexpr const char* kSelectorWithNote =
    R"({"version":3,"fieldType":"text","label":"Mood","allowStudentNote":true,"showStudentId":false})";

struct CsvCase {
    const char* name;
    QList<SavedRecord> records;
    const char* csv;
};

class CsvExporterCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvExporterCases, WritesTheLayoutAndTheCells) { EXPECT_EQ(csvOf(GetParam().records), GetParam().csv); }

// Puts a note on s1 whatever the options say. The case with allowStudentNote false expects no
// "Late", which shows that the option decides and not the stored note.
SavedRecord withSelector(const char* options, const char* values) {
    SavedRecord record = recordOf({snapshotOf("cs", "classSelector", "Class", options)}, "{}", values);
    record.notesByStudentId = {{"s1", "Late"}};
    return record;
}

// The flag works here because the field is also optional and the only student left it blank.
SavedRecord hiddenWhenEmpty() {
    return recordOf({snapshotOf("kept", "textInput", "Kept"),
                     snapshotOf("gone", "textInput", "Gone", R"({"hideIfEmptyInExport":true,"fieldRequired":false})")},
                    "{}", R"({"s1":{"kept":"k","gone":""}})");
}

// Stored values are turned into words by field type: a toggle's true becomes Yes and a checkbox's
// false No, while a text such as "maybe" passes unchanged and a list is joined with "; ". A
// section header takes a column though it has no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvExporterCases,
    ::testing::Values(
        CsvCase{"NonDataFieldsGetEmptyColumns",
                {recordOf({snapshotOf("h", "sectionHeader", "Part A"), snapshotOf("t", "textInput", "Text")}, "{}",
                          R"({"s1":{"t":"v"}})")},
                "Name,Student Code,Part A,Text\nStudent s1,,,v\n"},
        CsvCase{"TwoTemplatesGiveTheUnionLabelledByTheFirst",
                {twoTemplates(1), twoTemplates(2)},
                "Name,Student Code,First A,Score,Day\nStudent s1,,x,7,\nStudent s2,,,2.0,2026-03-05\n"},
        CsvCase{"ACurrentSelectorWithNotesNumbersItsRows",
                {withSelector(kSelectorWithNote, R"({"s1":{"field":"happy"},"s2":{}})")},
                "No.,Name,Mood,Notes\n1,Student s1,happy,Late\n2,Student s2,,\n"},
        CsvCase{"ASelectorShowingStudentIdsKeepsTheCode",
                {withSelector(R"({"version":3,"fieldType":"text","showStudentId":true,"allowStudentNote":false,"label":"M"})",
                              R"({"s1":{"field":"ok"}})")},
                "No.,Name,Student Code,M\n1,Student s1,,ok\n"},
        CsvCase{"TogglesCheckboxesAndGroups",
                {recordOf({snapshotOf("t", "toggle", "T"), snapshotOf("c", "checkbox", "C"),
                           snapshotOf("g", "checkboxGroup", "G")},
                          "{}", R"({"s1":{"t":"Yes","c":false,"g":["a","b"]},"s2":{"t":true,"c":"maybe"}})")},
                "Name,Student Code,T,C,G\nStudent s1,,Yes,No,a; b\nStudent s2,,Yes,maybe,\n"},
        CsvCase{"ARecordWithoutStudentsIsOneRowOfItsCommonValues",
                {recordOf({snapshotOf("t", "textInput", "Topic")}, R"({"t":"Fractions"})")},
                "Name,Student Code,Topic\n,,Fractions\n"},
        CsvCase{"AFieldHiddenWhenEmptyAndEmptyEverywhereHasNoColumn",
                {hiddenWhenEmpty()},
                "Name,Student Code,Kept\nStudent s1,,k\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CsvExporter, MetadataComesFirstWithTheSavedTimeInLocalTime) {
    SavedRecord record = recordWithStudent("Ali", "fine");
    // 23:30 UTC plus eight hours is 07:30 the next day, so the date changes as well as the hour.
    record.savedAt = Timestamp::parseIso8601(u"2026-03-05T23:30:00Z").value();
    record.classSnapshot = ClassSnapshot{"5 Bestari"};
    EXPECT_EQ(csvOf({record}, true),
              "Record Date,Template,Class,Status,Name,Student Code,Comment\n"
              "2026-03-06 07:30,Weekly Check,5 Bestari,complete,Ali,,fine\n");
}

// A leading =, +, -, @, tab or carriage return gets an apostrophe, unless the whole text is a
// plain number: "+7" stays, "+1+2" doesn't. The guard comes before the quoting, so "=1,2" has its
// apostrophe inside the quotes.
TEST(CsvExporter, CellsASpreadsheetWouldRunAsFormulasAreDisarmed) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"}, {"+1+2", "'+1+2"},   {"-5", "-5"},       {"-2.5e3", "-2.5e3"}, {"+7", "+7"},
        {"-x", "'-x"},             {"@cmd", "'@cmd"},   {"\tx", "'\tx"},    {"\rx", "\"'\rx\""},  {"a=b", "a=b"},
        {"=1,2", "\"'=1,2\""},     {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvExporter::escapeCell(QString::fromUtf8(c.text)), c.cell) << c.text;
}

}  // namespace
}  // namespace csv_exporter_test
}  // namespace sk
