/*
 * Covers the PDF export of a transit table at two levels. The layout tests call
 * resolveTransitPdfTableLayout directly and compare row heights, column widths and rows per page
 * with fixed numbers. The document tests build an input, turn it into PDF bytes through the
 * fixture and read the pages back as text lines, or as pixels where shading matters. The levels
 * depend on each other: the page count expected for seventeen students follows from the sixteen
 * rows per page that the layout gives for five subtopics.
 */
#include "application/transit/export/transit_table_pdf.h"

#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/pdf/pdf_test_support.h"
#include "application/transit/export/transit_export_samples.h"
#include "application/transit/export/transit_table_pdf_layout.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_pdf_test {
namespace {

using pdf::test::PdfReader;

// One label length with the two row heights it has to give; name becomes the suffix of the test's
// name, so it may hold only letters, digits and underscores.
struct LayoutCase {
    const char* name;
    int labelLength;
    double labelRow;
    double bodyRow;
};

class TransitPdfLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TransitPdfLayoutTest, TheLongestLabelSetsTheLabelAndBodyRows) {
    // Only the middle one of three labels is lengthened, so a layout that looked at just the first
    // or the last label would fail.
    QList<TransitSubtopic> subtopics = test::exportSubtopics(3);
    subtopics[1].label = QString(GetParam().labelLength, QLatin1Char('x'));
    const TransitPdfTableLayout layout = resolveTransitPdfTableLayout(subtopics);
    EXPECT_EQ(layout.labelRowHeight, GetParam().labelRow);
    EXPECT_EQ(layout.bodyRowHeight, GetParam().bodyRow);
}

// The lengths sit on both sides of each step: the label row grows from 28 to 34 between 8 and 9
// characters, the body row from 20 to 22 between 10 and 11.
INSTANTIATE_TEST_SUITE_P(Labels, TransitPdfLayoutTest,
                         ::testing::Values(LayoutCase{"Eight", 8, 28, 20}, LayoutCase{"Nine", 9, 34, 20},
                                           LayoutCase{"Ten", 10, 34, 20}, LayoutCase{"Eleven", 11, 34, 22},
                                           LayoutCase{"Twelve", 12, 34, 22}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TransitPdfLayoutTest, TheColumnsFollowTheNumberOfSubtopics) {
    struct Case {
        int subtopics;
        double subtopicWidth;
        double nameWidth;
        int rowsPerPage;
    };
    // The widths fit one rule. A subtopic column is 99 divided by the count, but at least 33: two
    // give 49.5, five stay at 33. The name column gets 473.8756 less the subtopic width plus 0.8
    // for each subtopic, but at least 110. Five leave 473.8756 - 5 * 33.8 = 304.8756; twelve would
    // leave 68.2756 and so get 110.
    const Case cases[] = {
        {0, 99, 473.8756, 16},   {1, 99, 374.0756, 16},  {2, 49.5, 373.2756, 16},
        {5, 33, 304.8756, 16},   {6, 33, 271.0756, 15},  {7, 33, 237.2756, 15},
        {8, 33, 203.4756, 14},   {9, 33, 169.6756, 14},  {12, 33, 110, 14},
    };
    for (const Case& c : cases) {
        const TransitPdfTableLayout layout = resolveTransitPdfTableLayout(test::exportSubtopics(c.subtopics));
        EXPECT_DOUBLE_EQ(layout.subtopicWidth, c.subtopicWidth) << c.subtopics;
        // The name width comes out of fractional arithmetic, so it is compared with a small
        // tolerance instead of exactly.
        EXPECT_NEAR(layout.nameWidth, c.nameWidth, 1e-9) << c.subtopics;
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage) << c.subtopics;
        EXPECT_EQ(layout.numberWidth, 30);
        EXPECT_EQ(layout.tpWidth, 40);
    }
}

class TransitTablePdfTest : public ::testing::Test {
protected:
    // Turns an export error into a test failure carrying its message and still returns a reader,
    // made from empty bytes. The failure doesn't end the calling test, so callers assert on the
    // reader or its page count before they read lines.
    PdfReader written(const TransitTableExportInput& input) {
        auto bytes = transitTablePdfBytes(input, documents, test::exportTestZone());
        EXPECT_TRUE(bytes.isSuccess()) << (bytes.isFailure() ? bytes.error().message().toStdString() : "");
        return PdfReader(bytes.isSuccess() ? bytes.value() : QByteArray());
    }

    // Leaves input.sheet unset, so cells have no stored values unless a test adds a sheet itself.
    static TransitTableExportInput withStudents(int students, int subtopics) {
        TransitTableExportInput input;
        input.className = QStringLiteral("5 Bestari");
        input.table = test::exportTable();
        input.table.subtopics = test::exportSubtopics(subtopics);
        input.students = test::exportStudents(students);
        return input;
    }

    // The runs of shaded body rows met going down the page at `x` points from its left edge.
    static int shadedRuns(PdfReader& reader, int page, qreal x) {
        // Rendered at two pixels per point, which is why x is doubled below: 340 points is pixel
        // column 680.
        const QImage image = reader.render(page, 2);
        int runs = 0;
        bool inRun = false;
        for (int y = 0; y < image.height(); ++y) {
            // The match is exact, so a glyph or a line crossing the column would split one row
            // into two runs. Pick an x where the cells are blank. Shaded rows that touch each
            // other count as one run.
            const bool shaded = image.pixelColor(int(x * 2), y) == QColor(0xF5, 0xF5, 0xF5);
            if (shaded && !inRun) ++runs;
            inRun = shaded;
        }
        return runs;
    }

    // Members are built in order of declaration and destroyed in reverse, so the guard is in place
    // before the factory exists and outlasts it.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    pdf::PdfDocumentFactory documents;
};

// Five subtopics allow sixteen rows per page, so the seventeenth student is the smallest number
// that needs a second page.
TEST_F(TransitTablePdfTest, SeventeenStudentsTakeTwoPagesWithTheHeaderRepeated) {
    PdfReader reader = written(withStudents(17, 5));
    ASSERT_TRUE(reader.opened());
    ASSERT_EQ(reader.pageCount(), 2);
    EXPECT_NEAR(reader.pageSize(0).width(), 595.28, 0.5);
    EXPECT_NEAR(reader.pageSize(0).height(), 841.89, 0.5);
    const QString first = reader.lines(0).join('\n');
    EXPECT_TRUE(first.contains("Sains")) << first.toStdString();
    EXPECT_TRUE(first.contains("Class: 5 Bestari"));
    // No teacher name is set, and the line is then left out altogether instead of printed with an
    // empty value.
    EXPECT_FALSE(first.contains("Teacher:"));
    EXPECT_TRUE(first.contains("Student 16"));
    EXPECT_FALSE(first.contains("Student 17"));
    const QString second = reader.lines(1).join('\n');
    EXPECT_TRUE(second.contains("Student 17"));
    // The label 1.5 belongs to the last of the five subtopics, so finding it shows that the
    // repeated header reaches the final subtopic column.
    for (const char* header : {"No.", "Name", "STANDARD PEMBELAJARAN", "TARIKH", "TEMA", "TP", "1.5"})
        EXPECT_TRUE(second.contains(header)) << header;
    // The class line belongs to the title block, which is printed on the first page only; the
    // column header is what repeats.
    EXPECT_FALSE(second.contains("Class: 5 Bestari"));
    // The name column's empty right part: rows 2, 4, ... 16 shaded on the first page, none on the
    // second, where row 17 stands alone.
    EXPECT_EQ(shadedRuns(reader, 0, 340), 8);
    EXPECT_EQ(shadedRuns(reader, 1, 340), 0);
}

// The title block is still printed, with the teacher's name trimmed, but the message takes the
// place of the whole table, so even the header text TEMA is missing.
TEST_F(TransitTablePdfTest, NoStudentsShowTheTitleAndTheEmptyBox) {
    TransitTableExportInput input = withStudents(0, 3);
    input.table.exportTeacherName = QStringLiteral(" Cikgu Aminah ");
    PdfReader reader = written(input);
    ASSERT_EQ(reader.pageCount(), 1);
    const QString text = reader.lines(0).join('\n');
    EXPECT_TRUE(text.contains("Teacher: Cikgu Aminah"));
    EXPECT_TRUE(text.contains("No students in this transit table."));
    EXPECT_FALSE(text.contains("TEMA"));
}

TEST_F(TransitTablePdfTest, NoSubtopicsLeaveTheNumberNameAndTpColumns) {
    TransitTableExportInput input = withStudents(2, 0);
    // Without a subject the title falls back on "Transit Table".
    input.table.subjectName = QString();
    input.table.tableLanguage = TransitTableLanguage::english;
    // A label with text replaces the default heading, while one of blanks only counts as not set:
    // header.tp still prints the English default ML.
    input.headerLabels = {{QStringLiteral("header.name"), QStringLiteral(" Murid ")},
                          {QStringLiteral("header.tp"), QStringLiteral("   ")}};
    PdfReader reader = written(input);
    ASSERT_EQ(reader.pageCount(), 1);
    const QString text = reader.lines(0).join('\n');
    for (const char* shown : {"Transit Table", "STUDENT GROWTH RECORD", "Murid", "ML", "Student 02"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_FALSE(text.contains("THEME"));
}

TEST_F(TransitTablePdfTest, DatesShowAsDayAndMonthAndOtherTextsAsStored) {
    TransitTableExportInput input = withStudents(1, 2);
    input.table.subtopics[0].tarikDate = QStringLiteral("2026-03-07");
    input.table.subtopics[1].tarikDate = QStringLiteral("minggu 3");
    // A date cell of two lines reads as two lines.
    const QString text = written(input).lines(0).join(' ');
    EXPECT_TRUE(text.contains("7/3"));
    EXPECT_TRUE(text.contains("minggu 3"));
    // The time is UTC and the label follows the zone passed in: at eight hours ahead, 20:00 on 31
    // December is 04:00 on 1 January, so both day and month change.
    EXPECT_EQ(transitSubtopicDateLabel(QStringLiteral("2026-12-31T20:00:00Z"), test::exportTestZone()), "1/1");
    EXPECT_EQ(transitSubtopicDateLabel(QString(), test::exportTestZone()), "");
}

TEST_F(TransitTablePdfTest, EachTopicPagePrintsItsOwnBlockWithItsOwnTp) {
    TransitTableExportInput input = withStudents(3, 0);
    const QString defaultPage = defaultTopicPageId(input.table.id);
    // Listed in reverse: the page with order 0 comes second here but has to be printed first.
    input.table.topicPages = {TransitTopicPage{QStringLiteral("page-2"), QStringLiteral("Bab Dua"), 1},
                              TransitTopicPage{defaultPage, QStringLiteral("Bab Satu"), 0}};
    for (int index = 0; index < 6; ++index) {
        input.table.subtopics.append(test::exportSubtopic(QStringLiteral("b%1").arg(index), QStringLiteral("2.%1").arg(index + 1),
                                                          index, std::nullopt, QStringLiteral("page-2")));
        // These name no topic page and are expected in the default page's block. Their order runs
        // against their labels: index 0 gives 1.1 with order 5, index 5 gives 1.6 with order 0.
        input.table.subtopics.append(test::exportSubtopic(QStringLiteral("a%1").arg(index), QStringLiteral("1.%1").arg(index + 1),
                                                          5 - index));
    }
    // The row's own TP value belongs to the default page; page-2 takes its value from
    // tpValuesByPageId. The checks below make sure neither shows up in the other block.
    TransitStudentRow row = test::exportRow({{QStringLiteral("a0"), QStringLiteral("TH")}}, QStringLiteral("tp-one"));
    row.tpValuesByPageId = {{QStringLiteral("page-2"), QStringLiteral("tp-two")}};
    input.sheet = test::exportSheet({{QStringLiteral("st1"), row}});
    PdfReader reader = written(input);
    // Three students would fit on one page, so the second page comes from the second block
    // starting on a page of its own.
    ASSERT_EQ(reader.pageCount(), 2);
    const QStringList first = reader.lines(0);
    const QStringList second = reader.lines(1);
    // contains on the list needs a whole line equal to the title, unlike the joined checks, which
    // accept a part of a line.
    EXPECT_TRUE(first.contains("Bab Satu"));
    EXPECT_TRUE(first.join('\n').contains("tp-one"));
    EXPECT_FALSE(first.join('\n').contains("tp-two"));
    EXPECT_FALSE(first.join('\n').contains("2.1"));
    // Ordered by their order within the page: 1.6 (order 0) first.
    EXPECT_LT(first.join(' ').indexOf("1.6"), first.join(' ').indexOf("1.1"));
    EXPECT_TRUE(second.contains("Bab Dua"));
    EXPECT_TRUE(second.join('\n').contains("tp-two"));
    EXPECT_FALSE(second.join('\n').contains("tp-one"));
    EXPECT_FALSE(second.join('\n').contains("1.1"));
    // The block of each topic page lists the students again, down to the last one.
    EXPECT_TRUE(second.join('\n').contains("Student 03"));
}

}  // namespace
}  // namespace transit_table_pdf_test
}  // namespace sk
