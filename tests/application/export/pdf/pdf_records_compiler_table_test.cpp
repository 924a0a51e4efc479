/*
 * Tests the PDF table that sets earlier records beside each student's own answer, from its
 * measurements up to finished pages. Blocks are built from JSON snapshots by
 * buildClassSelectorReportBlock, and the resolved column widths then feed the chunk and header
 * calculations. The last two tests pass the elements through PdfDocument and read the saved bytes
 * back with PdfReader. There the content height has to be taken from a flow with the same margins
 * and bands before the elements are made, since the split into chunks depends on it.
 */
#include "application/export/pdf/pdf_records_compiler_table.h"

#include "application/export/export_fixtures.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/pdf_class_selector_table.h"
#include "application/export/pdf/pdf_document.h"
#include "application/export/report_class_selector_table.h"
#include "pdf_test_support.h"
#include "support/image_comparison.h"

#include <gtest/gtest.h>

namespace sk {
namespace pdf_records_compiler_table_test {
namespace {

using pdf::test::PdfReader;

// A4 is 595.28 pt wide and the pages here keep 40 pt free on the left and right: 595.28 - 80 =
// 515.28.
constexpr double kContentWidth = 515.28;

// A class selector compiling one earlier record of each type given, for a class of `students`.
ReportClassSelectorBlock compilerBlock(const QStringList& types, int students, const char* numberLabel = "No.") {
    FieldSnapshot snapshot = test::snapshotOf("cs", "classSelector", "Attendance");
    snapshot.options = Json::parse(QStringLiteral(R"({"version":3,"fieldType":"text","label":"Hadir","numberLabel":"%1",
                                                     "recordsCompiler":{"enabled":true}})")
                                       .arg(QString::fromUtf8(numberLabel))
                                       .toStdString());
    const FormField field = *fieldSnapshotToFormField(snapshot);
    SavedRecord record = test::recordOf({snapshot});
    Json compiled = Json::array();
    for (const QString& type : types) {
        Json values = Json::object();
        // The keys s1, s2 and so on must equal the student ids made further down, because compiled
        // values are looked up by student id.
        for (int i = 1; i <= students; ++i) values["s" + std::to_string(i)] = "P";
        compiled.push_back(Json{{"recordTypeLabel", type.toStdString()}, {"valuesByStudentId", values}});
    }
    // Compiled records belong to the whole field, so they sit in the common values under the
    // field's id, while each student's own answer goes into valuesByStudentId.
    record.commonValues["cs"] = Json{{"records", compiled}};
    Json answers = Json::object();
    for (int i = 1; i <= students; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{id, QStringLiteral("Student %1").arg(i)});
        answers[id.toStdString()] = Json{{"field", "Hadir"}};
    }
    record.valuesByStudentId = answers;
    return buildClassSelectorReportBlock(record, field, QTimeZone::utc());
}

std::vector<double> widthsOf(const ReportClassSelectorBlock& block) {
    return resolveClassSelectorPdfTableLayout(block, kContentWidth).widths;
}

TEST(PdfRecordsCompilerTableTest, CompiledRecordsGetNarrowColumnsAndTheNameTakesTheRest) {
    // For A, A, B there are six columns and five lines: 515.28 - 1.8 - 5 * 0.8 = 509.48. Taking
    // off 30 for the number, 54 for the answer and 3 * 33 for the records leaves 326.48 for the
    // name. In all three cases the compiled columns share 99 pt, so one gets 99, two get 49.5 and
    // three get 33.
    struct Case {
        QStringList types;
        std::vector<double> widths;
    };
    // 515.28 less the frame (1.8) and the lines between columns (0.8 each).
    for (const Case& row : {Case{{"A", "A", "B"}, {30, 326.48, 33, 33, 33, 54}},
                            Case{{"A"}, {30, 328.08, 99, 54}}, Case{{"A", "B"}, {30, 327.28, 49.5, 49.5, 54}}}) {
        const std::vector<double> widths = widthsOf(compilerBlock(row.types, 3));
        ASSERT_EQ(widths.size(), row.widths.size()) << row.types.join(',').toStdString();
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], row.widths[i], 1e-9) << i;
    }
}

TEST(PdfRecordsCompilerTableTest, MoreCompiledRecordsMeanFewerRowsInAChunk) {
    struct Case {
        int records;
        std::size_t mostRows;
    };
    for (const Case& row : {Case{10, 10}, Case{5, 14}, Case{2, 16}}) {
        // Forty rows are more than the largest chunk expected in any case, so the largest chunk
        // shows the limit and not merely how many rows there were.
        const ReportClassSelectorBlock block = compilerBlock(QStringList(row.records, QStringLiteral("Quiz")), 40);
        std::size_t largest = 0;
        qsizetype rows = 0;
        for (const auto& chunk : splitCompilerRowsIntoChunks(block, widthsOf(block), 1000)) {
            largest = std::max(largest, chunk.size());
            rows += static_cast<qsizetype>(chunk.size());
        }
        EXPECT_EQ(largest, row.mostRows) << row.records << " records";
        // The sum over the chunks shows that the split neither drops nor repeats a row.
        EXPECT_EQ(rows, 40);
    }
}

TEST(PdfRecordsCompilerTableTest, ACellIsEstimatedByItsLinesOfText) {
    // The expected height is lines * fontSize * 1.2 plus the padding above and below, and never
    // under 20. The first case gives 4 * 9.6 + 8 = 46.4; the last needs 200 / 74, rounded up to 3
    // lines, so 3 * 9 + 6 = 33.
    struct Case {
        QString text;
        double width;
        double fontSize;
        double padding;
        double height;
    };
    const Case cases[] = {
        // 21 pt usable, 4 characters a line: 10 lines, cut to 4.
        {QString(40, QLatin1Char('x')), 33, 8, 4, 4 * 8 * 1.2 + 8},
        // One line of 7.5 pt is 15 pt, and a row is at least 20.
        {"Hadir", 54, 7.5, 3, 20},
        {"", 54, 7.5, 3, 20},
        {"  \u2014  ", 54, 7.5, 3, 20},
        // An empty line between two counts as a line.
        {"a\n\nb", 100, 8, 4, 3 * 8 * 1.2 + 8},
        // 74 characters a line in the name column: 200 take three.
        {QString(200, QLatin1Char('n')), 326.48, 7.5, 3, 3 * 7.5 * 1.2 + 6},
    };
    for (const Case& row : cases) {
        EXPECT_NEAR(estimateCompilerCellHeight(row.text, row.width, row.fontSize, row.padding), row.height, 1e-9)
            << row.text.toStdString();
    }
}

TEST(PdfRecordsCompilerTableTest, HeaderCellsSpanTheRunsOfEqualRecordTypes) {
    const auto cellsOf = [](const QStringList& types) {
        const ReportClassSelectorBlock block = compilerBlock(types, 2);
        const std::vector<double> widths = widthsOf(block);
        // The number and name columns at the front and the answer column at the end are dropped,
        // so the widths passed on match the compiled records one to one.
        return compilerHeaderCells(block.headerRows.first(), {widths.begin() + 2, widths.end() - 1});
    };
    // The joined cell is 2 * 33 = 66 wide; the 0.8 pt line between its two columns is not added.
    EXPECT_EQ(cellsOf({"A", "A", "B"}), (std::vector<CompilerHeaderCell>{{"A", 66}, {"B", 33}}));
    // Only neighbours are joined: the two A columns have B between them and keep a cell each.
    EXPECT_EQ(cellsOf({"A", "B", "A"}), (std::vector<CompilerHeaderCell>{{"A", 33}, {"B", 33}, {"A", 33}}));
}

TEST(PdfRecordsCompilerTableTest, TheLowestHeaderRowGrowsWhenASideHeadingNeedsMore) {
    const ReportClassSelectorBlock plain = compilerBlock({"A", "B"}, 2);
    // With short headings the single header row stays at the 20 pt minimum.
    EXPECT_EQ(resolveCompilerHeaderMetrics(plain, widthsOf(plain)), (CompilerHeaderMetrics{{20}, 20}));
    // Four lines of 8 pt in the 30 pt number column.
    const ReportClassSelectorBlock tall = compilerBlock({"A", "B"}, 2, "Nombor giliran murid");
    const CompilerHeaderMetrics metrics = resolveCompilerHeaderMetrics(tall, widthsOf(tall));
    ASSERT_EQ(metrics.rowHeights.size(), 1u);
    // 4 * 8 * 1.2 + 8 = 46.4. There is just one header row, so the total below is the same number.
    EXPECT_NEAR(metrics.rowHeights[0], 46.4, 1e-9);
    EXPECT_NEAR(metrics.totalHeight, 46.4, 1e-9);
}

TEST(PdfRecordsCompilerTableTest, ThirtyStudentsGoInChunksOfSixteenAndFourteenEachUnderItsHeader) {
    const ReportClassSelectorBlock block = compilerBlock({"Quiz", "Quiz", "Test"}, 30);
    // This flow has no content yet and serves to measure the room between its two 40 pt bands. The
    // flow drawn later is a copy of it, so the height used for splitting is the height the pages
    // really have.
    const pdf::PageFlow empty{{pdf::PageTheme::a4Size(), {40, 0, 40, 0}, nullptr}, {},
                              [](const pdf::PageContext&) { return pdf::gap(40); },
                              [](const pdf::PageContext&) { return pdf::gap(40); }};
    pdf::PdfDocument document(pdf::test::testFonts());
    const std::vector<pdf::Element> elements =
        classSelectorBlockElements(block, RecordAttachmentExportData{}, kContentWidth, document.contentHeightOf(empty));
    // The table starts on a new page unless its header and 70 pt more fit.
    ASSERT_EQ(elements.size(), 4u);
    // Each chunk follows its own page break. The first break is conditional and asks for the 20 pt
    // header and 70 pt more, 90 in all; the second has no such condition, so the second chunk
    // starts a page whatever room is left.
    EXPECT_EQ(elements[0]->pageBreak()->minFreeSpace, 20 + 70);
    EXPECT_FALSE(elements[2]->pageBreak()->minFreeSpace.has_value());

    pdf::PageFlow flow = empty;
    flow.content = elements;
    ASSERT_TRUE(document.addFlow(flow).isSuccess());
    PdfReader pdf(document.save().getOrThrow());
    ASSERT_EQ(pdf.pageCount(), 2);
    const QStringList first = pdf.lines(0);
    const QStringList second = pdf.lines(1);
    // One header line and 16 students make 17 lines; the second page has its header and the other
    // 14, which makes 15.
    ASSERT_EQ(first.size(), 17) << first.join('|').toStdString();
    ASSERT_EQ(second.size(), 15) << second.join('|').toStdString();
    // Runs of spaces are collapsed before comparing, so the check is on the words and not on the
    // spacing between columns.
    EXPECT_EQ(first[0].simplified(), second[0].simplified()) << "the header again";
    EXPECT_EQ(first[1].simplified().toStdString(), "1 Student 1 P P P Hadir");
    EXPECT_EQ(second[1].simplified().toStdString(), "17 Student 17 P P P Hadir");

    // Row 16 of the table (from 0) opens the second chunk white; the row after it is shaded.
    const QImage page = pdf.render(1, 2);
    const double top = 40 + 0.9 + 20;  // the band, the frame, the header
    // Points are doubled because the page is rendered at scale 2. The spot lies 250 pt into the
    // name column, well to the right of a short name, so it hits the row's background and not a
    // letter.
    const int x = qRound((40 + 0.9 + 30 + 250) * 2);
    EXPECT_EQ(page.pixelColor(x, qRound((top + 10) * 2)), QColor(255, 255, 255));
    // Rows are 20 pt high, so top + 10 is the middle of the first row and another 20 the middle of
    // the next, both clear of the lines between rows.
    EXPECT_EQ(page.pixelColor(x, qRound((top + 20 + 10) * 2)), QColor(245, 245, 245));
}

TEST(PdfRecordsCompilerTableTest, APageWithStackedHeaderRowsLooksAsItsReference) {
    FieldSnapshot snapshot = test::snapshotOf("cs", "classSelector", "Kehadiran");
    snapshot.options = Json::parse(R"({"version":3,"fieldType":"text","label":"Hadir","displayLabelInExport":true,
        "recordsCompiler":{"enabled":true,"showDate":true,"useCustomLabel":true}})");
    SavedRecord record = test::recordOf({snapshot});
    // The values are sparse on purpose of coverage: s1 has none in the third record, s2 none in
    // the second, and s3 to s12 none at all, so the picture also fixes how cells without a value
    // look.
    record.commonValues["cs"] = Json::parse(R"({"filterValue":"Term 1","customLabelHeader":"Week","records":[
        {"recordTypeLabel":"Quiz - v2","customLabel":"W1","connectedDate":"2025-01-06T01:00:00Z","valuesByStudentId":{"s1":"9/10","s2":"7/10"}},
        {"recordTypeLabel":"Quiz - v3","customLabel":"W2","connectedDate":"2025-01-13T01:00:00Z","valuesByStudentId":{"s1":"8/10"}},
        {"recordTypeLabel":"Test","customLabel":"W3","connectedDate":"2025-01-20T01:00:00Z","valuesByStudentId":{"s2":"Absent"}}]})");
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{id, i == 3 ? QStringLiteral("Nur Aisyah binti Abdul Rahman Al-Haddad") : QStringLiteral("Student %1").arg(i)});
        record.valuesByStudentId[id.toStdString()] = Json{{"field", i % 4 == 0 ? "Late" : "Present"}};
    }
    record.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};
    // The time zone is given as UTC so that the printed dates do not depend on the machine. In a
    // zone west of UTC, 01:00 on 6 January could fall on 5 January.
    const ReportClassSelectorBlock block =
        buildClassSelectorReportBlock(record, *fieldSnapshotToFormField(snapshot), QTimeZone::utc());
    pdf::PdfDocument document(pdf::test::testFonts());
    pdf::PageFlow flow{{pdf::PageTheme::a4Size(), {40, 40, 40, 40}, nullptr}, {}, nullptr, nullptr};
    // The height is worked out while the flow is still without content; it depends on the page and
    // its 40 pt margins, as this flow has neither header nor footer.
    flow.content = classSelectorBlockElements(block, RecordAttachmentExportData{}, kContentWidth, document.contentHeightOf(flow));
    ASSERT_TRUE(document.addFlow(flow).isSuccess());
    PdfReader pdf(document.save().getOrThrow());
    // Twice the page's size in points, so that the 0.8 pt lines show.
    EXPECT_TRUE(test::matchesReferenceImage(pdf.render(0, 2), QStringLiteral(SK_FIXTURES_DIR "/application/records_compiler_page.png")));
}

}  // namespace
}  // namespace pdf_records_compiler_table_test
}  // namespace sk
