/*
 * Writes transit tables as workbook bytes, reads them back with the xlsx reader and compares sheet
 * name, row indexes and cell texts. Since a workbook stores no cells for empty texts, the helpers
 * texts and padded fill the gaps before rows are compared. A separate parameterized test calls
 * transitTableSheetName directly to pin how a subject becomes a valid sheet name.
 */
#include "application/transit/export/transit_table_workbook.h"

#include "application/archive/xlsx_reader.h"
#include "application/transit/export/transit_export_samples.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_workbook_test {
namespace {

// The texts of a row as read back; a cell listed without a value reads as empty.
QStringList texts(const XlsxRow& row) {
    // Cells have to come in ascending column order, counted from 0: cells in columns 0 and 3 give
    // four texts, the middle two empty. Nothing is added after the last stored cell, which is why
    // whole rows go through padded.
    QStringList cells;
    for (const XlsxCell& cell : row.cells) {
        while (cells.size() < cell.column) cells << QString();
        cells << cell.value.value_or(QString());
    }
    return cells;
}

// Only lengthens a row and never cuts it, so an unexpected extra cell still makes a comparison
// fail.
QStringList padded(QStringList cells, qsizetype size) {
    while (cells.size() < size) cells << QString();
    return cells;
}

class TransitTableWorkbookTest : public ::testing::Test {
protected:
    // A failed export or read is recorded and yields an empty workbook without ending the test.
    // Callers therefore assert the number of sheets before they call front().
    XlsxWorkbook written(const TransitTableExportInput& input) {
        auto bytes = transitTableWorkbookBytes(input, test::exportTestZone());
        EXPECT_TRUE(bytes.isSuccess());
        auto workbook = readXlsxWorkbook(bytes.isSuccess() ? bytes.value() : QByteArray());
        EXPECT_TRUE(workbook.isSuccess());
        return workbook.isSuccess() ? workbook.value() : XlsxWorkbook{};
    }

    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
};

TEST_F(TransitTableWorkbookTest, TheSheetHoldsTheNamesTheHeaderTheDatesAndOneRowPerStudent) {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    input.table = test::exportTable();
    input.table.exportSubjectName = QStringLiteral("Sains Tahun 5");
    input.table.exportTeacherName = QStringLiteral("Cikgu Aminah");
    input.table.subtopics = {test::exportSubtopic(QStringLiteral("s1"), QStringLiteral("1.1.1"), 0, QStringLiteral("2026-03-07")),
                             test::exportSubtopic(QStringLiteral("s2"), QStringLiteral("1.1.2"), 1, QStringLiteral("minggu 3")),
                             test::exportSubtopic(QStringLiteral("s3"), QStringLiteral("1.1.3"), 2)};
    // Siti comes first in the list but has the higher number, 9 against Ali's 4. The rows are
    // expected by that number, shown plus one: Ali as 5, then Siti as 10.
    input.students = {test::exportStudent(QStringLiteral("st2"), QStringLiteral("Siti"), 9),
                      test::exportStudent(QStringLiteral("st1"), QStringLiteral("Ali"), 4)};
    input.sheet = test::exportSheet(
        {{QStringLiteral("st1"), test::exportRow({{QStringLiteral("s1"), QStringLiteral("/")}, {QStringLiteral("s3"), QStringLiteral("TH")}},
                                                 QStringLiteral("5"))}});

    const XlsxWorkbook workbook = written(input);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    const XlsxSheet& sheet = workbook.sheets.front();
    EXPECT_EQ(sheet.name, "Sains Tahun 5");
    std::vector<std::pair<int, QStringList>> rows;
    // The three name rows have two columns; the table rows have six: number, name, three subtopics
    // and TP.
    for (const XlsxRow& row : sheet.rows) rows.emplace_back(row.index, padded(texts(row), row.index < 3 ? 2 : 6));
    // Index 3 is missing because the row between the names and the table is blank. Siti has no
    // entry in the sheet, so her value cells and TP read as empty.
    const std::vector<std::pair<int, QStringList>> expected = {
        {0, {"Teacher Name", "Cikgu Aminah"}},
        {1, {"Subject", "Sains Tahun 5"}},
        {2, {"Class", "5 Bestari"}},
        {4, {"No.", "Name", "1.1.1", "1.1.2", "1.1.3", "TP"}},
        {5, {"", "", "7/3", "minggu 3", "", ""}},
        {6, {"5", "Ali", "/", "", "TH", "5"}},
        {7, {"10", "Siti", "", "", "", ""}},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(TransitTableWorkbookTest, AnEnglishTableWithoutStudentsHasItsHeadingsOnly) {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    input.table = test::exportTable();
    input.table.tableLanguage = TransitTableLanguage::english;
    input.table.exportClassName = QStringLiteral("5B");
    const XlsxWorkbook workbook = written(input);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    // A reference into workbook, which therefore has to stay a named local for as long as rows is
    // used.
    const std::vector<XlsxRow>& rows = workbook.sheets.front().rows;
    // The date row holds empty texts only, which a workbook keeps no cells for.
    ASSERT_EQ(rows.size(), 4u);
    // The export class name 5B takes the place of the input's 5 Bestari.
    EXPECT_EQ(texts(rows[2]), (QStringList{"Class", "5B"}));
    // Position and index differ here: the fourth stored row has index 4, as the blank row at index
    // 3 is not stored.
    EXPECT_EQ(rows[3].index, 4);
    EXPECT_EQ(texts(rows[3]), (QStringList{"No.", "Name", "ML"}));
}

// exportSubject without a value means that the table has no export name, and subject is used in
// its place.
struct SheetNameCase {
    const char* name;
    std::optional<QString> exportSubject;
    QString subject;
    QString sheetName;
};

class TransitTableSheetNameTest : public ::testing::TestWithParam<SheetNameCase> {};

TEST_P(TransitTableSheetNameTest, TheSubjectBecomesTheSheetName) {
    TransitTable table = test::exportTable();
    table.subjectName = GetParam().subject;
    table.exportSubjectName = GetParam().exportSubject;
    EXPECT_EQ(transitTableSheetName(table), GetParam().sheetName);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, TransitTableSheetNameTest,
    ::testing::Values(
        SheetNameCase{"ColonAndSlashBecomeSpaces", std::nullopt, "Sains: Bab 1/2", "Sains  Bab 1 2"},
        SheetNameCase{"FortyCharactersAreCut", std::nullopt, "Pendidikan Jasmani dan Kesihatan Tahun 5",
                      "Pendidikan Jasmani dan Kesihata"},
        SheetNameCase{"OnlyForbiddenCharacters", std::nullopt, ":\\/?*[]", "Transit"},
        SheetNameCase{"BlankSubject", std::nullopt, "   ", "Transit"},
        SheetNameCase{"TheExportSubjectWins", QStringLiteral(" Sains [Amali] "), "Science", "Sains  Amali"}),
    [](const auto& row) { return std::string(row.param.name); });

// Only the sheet name is cleaned: the Subject cell keeps the colon and slash as typed. Both take
// the export subject over the table's own subject name.
TEST_F(TransitTableWorkbookTest, TheExportSubjectNamesTheSheetAndFillsRowTwo) {
    TransitTableExportInput input;
    input.table = test::exportTable();
    input.table.subjectName = QStringLiteral("Science");
    input.table.exportSubjectName = QStringLiteral("Sains: Bab 1/2");
    const XlsxWorkbook workbook = written(input);
    ASSERT_EQ(workbook.sheets.size(), 1u);
    EXPECT_EQ(workbook.sheets.front().name, "Sains  Bab 1 2");
    EXPECT_EQ(texts(workbook.sheets.front().rows[1]), (QStringList{"Subject", "Sains: Bab 1/2"}));
}

}  // namespace
}  // namespace transit_table_workbook_test
}  // namespace sk
