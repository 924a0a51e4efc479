/*
 * Exports records to a workbook, reads it back and compares sheet names and row texts with what is
 * expected. The fixture fixes the clock and the time zone, so the dates in the cells are exact,
 * and it makes a new exporter on each call so that every test can choose its options. Sheet naming
 * is covered by a table of cases, and the rest by single tests of the summary, the layout of a
 * record, styling, the record limit and attachments. Styling is checked in the raw XML, since
 * rowTexts carries only texts.
 */
#include "application/export/xlsx/xlsx_exporter.h"

#include "application/archive/xlsx_reader.h"
#include "application/attachments/attachment_store_fixture.h"
#include "application/export/export_fixtures.h"
#include "application/export/recording_statistics_models.h"

#include <gtest/gtest.h>

namespace sk {
namespace xlsx_exporter_test {
namespace {

using test::recordOf;
using test::snapshotOf;

// The offset is in seconds, eight hours ahead of UTC, so an export that forgot to convert would
// show different times.
const QTimeZone kUtcPlus8(8 * 3600);

// Saved at 23:30 UTC on 5 March, which is 07:30 on 6 March at UTC+8, so the local date differs as
// well as the hour.
SavedRecord titled(const QString& title, const QString& id = QStringLiteral("r")) {
    SavedRecord record = recordOf({snapshotOf("t", "textInput", "Topic")}, R"({"t":"Fractions"})", R"({"s1":{}})");
    record.id = id;
    record.templateSnapshot.title = title;
    record.savedAt = Timestamp::parseIso8601(u"2026-03-05T23:30:00Z").value();
    return record;
}

class XlsxExporterTest : public test::AttachmentStoreFixture {
protected:
    // 02:05 UTC appears as 10:05 in the summary's export time.
    XlsxExporterTest() { clock.set(Timestamp::parseIso8601(u"2026-04-01T02:05:00Z").value()); }

    // On failure the exporter's message goes into the test output and empty bytes are returned, so
    // a caller has to cope with an empty result.
    QByteArray bytesOf(const QList<SavedRecord>& records, XlsxExportOptions options = {}) {
        const auto exported = XlsxExporter(options, attachments, statistics, clock, kUtcPlus8).exportRecords(records);
        EXPECT_TRUE(exported.isSuccess()) << (exported.isFailure() ? exported.error().message().toStdString() : "");
        return exported.isSuccess() ? exported.value().bytes : QByteArray();
    }
    XlsxWorkbook workbookOf(const QList<SavedRecord>& records, XlsxExportOptions options = {}) {
        auto read = readXlsxWorkbook(bytesOf(records, options));
        EXPECT_TRUE(read.isSuccess());
        return read.isSuccess() ? read.value() : XlsxWorkbook{};
    }
    static QStringList sheetNames(const XlsxWorkbook& workbook) {
        QStringList names;
        for (const XlsxSheet& sheet : workbook.sheets) names.append(sheet.name);
        return names;
    }
    // Row by row, the texts of the cells each row lists, joined by " | ".
    static QStringList rowTexts(const XlsxSheet& sheet) {
        // Each text starts with the row's own index, counted from zero, so an empty row shows as a
        // gap in the numbers. A cell without a value gives an empty text between its separators.
        QStringList rows;
        for (const XlsxRow& row : sheet.rows) {
            QStringList cells;
            for (const XlsxCell& cell : row.cells) cells.append(cell.value.value_or(QString()));
            rows.append(QString::number(row.index) + ": " + cells.join(" | "));
        }
        return rows;
    }

    test::RecordingStatisticsModels statistics;
};

// One record is made per title, in order. The name becomes the last part of the test's name, where
// GoogleTest accepts only letters, digits and underscores.
struct SheetNameCase {
    const char* name;
    QStringList titles;
    XlsxExportOptions options;
    QStringList sheets;
};

class XlsxSheetNaming : public XlsxExporterTest, public ::testing::WithParamInterface<SheetNameCase> {};

TEST_P(XlsxSheetNaming, GivesEachSheetAValidUniqueName) {
    QList<SavedRecord> records;
    // The id uses the number of records so far, giving r0, r1 and so on, so records with equal
    // titles still have different ids.
    for (const QString& title : GetParam().titles) records.append(titled(title, "r" + QString::number(records.size())));
    EXPECT_EQ(sheetNames(workbookOf(records, GetParam().options)), GetParam().sheets);
}

// This title and the next differ only in their last letter and are longer than the 31 characters a
// sheet name may have, so both cut to the same name. The second is cut to 27 to leave room for the
// four characters of " (2)", which makes 31 again.
const QString kForty = QStringLiteral("Penilaian Bulanan Matematik Tahun Empat A");
const QString kFortyToo = QStringLiteral("Penilaian Bulanan Matematik Tahun Empat B");

// Template sheets come in the order their titles first appear, with the summary last, and a
// summary is expected only from two records on. Forbidden characters are dropped, so "Term: 1"
// becomes "Term 1" and then clashes with the real one; a title with nothing left becomes "Sheet".
// Whichever sheet comes first keeps the plain name, even against the summary, and names that
// differ only in case count as equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, XlsxSheetNaming,
    ::testing::Values(
        SheetNameCase{"TwoTemplatesAndTheSummary", {"Math", "Science"}, {}, {"Math", "Science", "Summary"}},
        SheetNameCase{"OneTemplateOneSheet", {"Math", "Math"}, {.includeSummarySheet = false}, {"Math"}},
        SheetNameCase{"OneSheetOfRecordsWhenNotSplit", {"Math", "Science"}, {.sheetPerTemplate = false},
                      {"Records", "Summary"}},
        SheetNameCase{"ASingleRecordHasNoSummary", {"Math"}, {}, {"Math"}},
        SheetNameCase{"ATemplateNamedSheet1KeepsItsSheet", {"Sheet1", "Sheet1"}, {}, {"Sheet1", "Summary"}},
        SheetNameCase{"TitlesThatSanitiseAlike", {"Term: 1", "Term 1"}, {.includeSummarySheet = false},
                      {"Term 1", "Term 1 (2)"}},
        SheetNameCase{"FortyCharacterTitles", {kForty, kFortyToo}, {.includeSummarySheet = false},
                      {kForty.left(31), kForty.left(27) + " (2)"}},
        SheetNameCase{"OnlyForbiddenCharacters", {"[*?/]"}, {}, {"Sheet"}},
        SheetNameCase{"ApostrophesAtTheEndsGo", {"'Quiz'"}, {}, {"Quiz"}},
        SheetNameCase{"ATemplateNamedSummary", {"Summary", "Other"}, {}, {"Summary", "Other", "Summary (2)"}},
        SheetNameCase{"CaseIsIgnoredInEveryScript", {"Math", "MATH", "ΣΧΟΛΗ", "σχολη"}, {.includeSummarySheet = false},
                      {"Math", "MATH (2)", "ΣΧΟΛΗ", "σχολη (2)"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(XlsxExporterTest, TheSummaryListsEveryRecordInLocalTime) {
    SavedRecord second = titled("Science", "r2");
    second.classSnapshot = ClassSnapshot{"5 Bestari"};
    second.students.append(StudentSnapshot{"s2", "Siti"});
    const XlsxWorkbook workbook = workbookOf({titled("Math", "r1"), second});
    ASSERT_EQ(workbook.sheets.size(), 3u);
    // The summary follows the two template sheets, so it is at index 2. Row 4 is missing because a
    // blank row separates the totals from the table, and the three students are one from Math and
    // two from Science.
    EXPECT_EQ(rowTexts(workbook.sheets[2]),
              (QStringList{"0: Export Summary", "1: Exported | 2026-04-01 10:05", "2: Total Records | 2",
                           "3: Total Students | 3", "5: Date | Template | Class | Students | Status",
                           "6: 2026-03-06 07:30 | Math |  | 1 | complete",
                           "7: 2026-03-06 07:30 | Science | 5 Bestari | 2 | complete"}));
}

TEST_F(XlsxExporterTest, EachRecordIsATitleMetadataAndItsBlocks) {
    SavedRecord record = titled("Math");
    record.source = RecordSource::import_;
    // The same record twice lands on one sheet. The first takes rows 0 to 6 with a blank row 5
    // before its answers, then two blank rows follow, so the second repeats the layout nine rows
    // lower.
    const XlsxWorkbook workbook = workbookOf({record, record}, {.includeMetadata = true, .includeSummarySheet = false});
    EXPECT_EQ(rowTexts(workbook.sheets[0]),
              (QStringList{"0: Math", "1: Saved At | 2026-03-06 07:30", "2: Class | ", "3: Status | complete",
                           "4: Source | import_", "6: Topic | Fractions", "9: Math", "10: Saved At | 2026-03-06 07:30",
                           "11: Class | ", "12: Status | complete", "13: Source | import_", "15: Topic | Fractions"}));
}

// Returns one part of the workbook as raw XML, or empty bytes when the archive or the part can't
// be read.
QByteArray member(const QByteArray& xlsx, const QString& path) {
    auto archive = ZipArchive::open(xlsx);
    if (archive.isFailure()) return {};
    return archive.value().read(path).getOrElse([](const ZipError&) { return QByteArray(); });
}

TEST_F(XlsxExporterTest, StylesAreSetOnlyWhenHeaderStylingIsOn) {
    const QByteArray styled = bytesOf({titled("Math")});
    // In a worksheet part the s attribute of a cell points to its style, so its presence shows
    // that styling was applied.
    EXPECT_TRUE(member(styled, "xl/worksheets/sheet1.xml").contains(" s=\"")) << "the title has its style";
    EXPECT_TRUE(member(styled, "xl/styles.xml").contains("<sz val=\"16\"/>"));

    const QByteArray plain = bytesOf({titled("Math")}, {.includeHeaderStyling = false});
    EXPECT_FALSE(member(plain, "xl/worksheets/sheet1.xml").contains(" s=\""));
    EXPECT_FALSE(member(plain, "xl/styles.xml").contains("<sz val=\"16\"/>"));
    // Turning styling off may change only the looks, so the texts and row positions must be the
    // same in both files.
    EXPECT_EQ(rowTexts(readXlsxWorkbook(plain).value().sheets[0]), rowTexts(readXlsxWorkbook(styled).value().sheets[0]));
}

TEST_F(XlsxExporterTest, TenThousandRecordsAtMostWithAWarning) {
    QList<SavedRecord> records(10'001, titled("Math"));
    const auto exported = XlsxExporter({.includeSummarySheet = true}, attachments, statistics, clock, kUtcPlus8)
                              .exportRecords(records);
    ASSERT_TRUE(exported.isSuccess());
    EXPECT_EQ(exported.value().warnings, QStringList{"Only first 10000 records will be exported (10001 provided)"});
    const XlsxWorkbook workbook = readXlsxWorkbook(exported.value().bytes).value();
    // The summary is the second sheet here, as all records share one template; its third row holds
    // the total in the second column. It shows the 10,000 exported and not the 10,001 given.
    EXPECT_EQ(workbook.sheets[1].rows[2].cell(1)->value, "10000");
}

TEST_F(XlsxExporterTest, NoRecordsIsAnError) {
    const auto exported = XlsxExporter({}, attachments, statistics, clock).exportRecords({});
    ASSERT_TRUE(exported.isFailure());
    EXPECT_EQ(exported.error().message(), "No records provided for export");
}

TEST_F(XlsxExporterTest, AttachmentFieldsShowTheirFileNamesOrThatNoneIsAttached) {
    SavedRecord record = recordOf({snapshotOf("files", "file", "Worksheets", R"({"hasExplicitLabel":true})"),
                                   snapshotOf("photos", "image", "Photos", R"({"hasExplicitLabel":true})")});
    // Must equal the record id used for the attachments below, or both fields would come out as
    // having none.
    record.id = "r1";
    ASSERT_TRUE(attachments.addAttachment({"r1", "files", "a", "application/pdf", "week1.pdf", {}, {}}).isSuccess());
    ASSERT_TRUE(attachments.addAttachment({"r1", "files", "b", "application/pdf", std::nullopt, {}, {}}).isSuccess());
    const XlsxWorkbook workbook = workbookOf({record});
    // File names are joined with a semicolon, and the attachment stored without a name is listed
    // as "Attachment". The image field has nothing attached and says so instead of leaving its
    // cell empty.
    EXPECT_EQ(rowTexts(workbook.sheets[0]),
              (QStringList{"0: Weekly Check", "1: Worksheets | week1.pdf; Attachment", "3: Photos | No images attached"}));
}

}  // namespace
}  // namespace xlsx_exporter_test
}  // namespace sk
