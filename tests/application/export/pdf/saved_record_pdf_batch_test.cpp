/*
 * Exports lists of records as one PDF through the fixture and reads the pages back. The expected
 * order is a summary page or more, then the records, then the pages of attached PDFs, with page
 * numbers that count them all. recordOf builds the input, readerOf opens the result and linesOf
 * folds a page into one string to compare. Page indexes start at 0 while printed numbers start at
 * 1, so page index 1 reads "Page 2".
 */
#include "application/export/pdf/saved_record_pdf_exporter.h"

#include "application/export/export_fixtures.h"
#include "saved_record_pdf_fixture.h"
#include "support/image_comparison.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_pdf_batch_test {
namespace {

using pdf::test::PdfReader;
using test::allText;
using test::snapshotOf;

using SavedRecordPdfBatchTest = test::SavedRecordPdfFixture;

// The hour is far enough from midnight that the date is March 4 in UTC and also eight hours ahead,
// which the test of local dates relies on.
const Timestamp kMarch4 = Timestamp::fromMicrosecondsSinceEpoch(1'741'090'200'000'000);  // 2025-03-04T12:10Z

// A record of the template titled `title` for a class of `students`, one answer a student.
SavedRecord recordOf(const char* id, const char* title, int students, std::optional<QString> className = "4 Bestari") {
    // The qualified call reaches the fixture's builder, not this function of the same name. The
    // note is a value of the whole record, while the answers to "scores" are stored for each
    // student in the loop below.
    SavedRecord record = test::recordOf({snapshotOf("note", "textInput", "Note"),
                                         snapshotOf("scores", "classSelector", "Scores", R"({"version":3,"fieldType":"text"})")},
                                        R"({"note":"Revise fractions"})");
    record.id = QString::fromLatin1(id);
    record.savedAt = kMarch4;
    record.templateSnapshot.title = QString::fromLatin1(title);
    record.templateSnapshot.pageNumbersEnabled = true;
    // Without a class name the snapshot stays unset, which the summary shows as "-".
    if (className) record.classSnapshot = ClassSnapshot{*className};
    for (int i = 1; i <= students; ++i) {
        const QString student = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{student, QStringLiteral("Student %1").arg(i)});
        // The answers are found by student id, so the key must equal the id of the StudentSnapshot
        // appended just before.
        record.valuesByStudentId[student.toStdString()] = Json{{"field", "Answer"}};
    }
    return record;
}

PdfReader readerOf(const Result<SavedRecordPdf, SavedRecordPdfExportError>& exported) {
    // EXPECT is used because the ASSERT macros return without a value and so fit only void
    // functions. A failed export is reported here, and the caller then gets a reader of no bytes.
    EXPECT_TRUE(exported.isSuccess()) << (exported.isFailure() ? toText(exported.error()).toStdString() : "");
    // The reader is built directly in the caller's variable. It could not be copied or moved,
    // since its buffer points at its own bytes and Qt objects do not allow it.
    return PdfReader(exported.isSuccess() ? exported.value().bytes : QByteArray());
}

// The page's lines, each with its blanks folded, between bars: "Export Summary|Exported: ...".
std::string linesOf(PdfReader& pdf, int page) {
    QStringList lines;
    for (const QString& line : pdf.lines(page)) lines << line.simplified();
    return lines.join('|').toStdString();
}

// The PDF without the creation time the writer stamps on it.
QByteArray withoutCreationTime(const QByteArray& pdf) {
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // way through QString unchanged.
    static const QRegularExpression stamp(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(pdf).remove(stamp).toLatin1();
}

// A summary of a single record is not printed even with the default options: apart from the time
// stamp, the batch must give the same bytes as the single export.
TEST_F(SavedRecordPdfBatchTest, OneRecordWithTheSummaryOnIsItsOwnExport) {
    const SavedRecord record = recordOf("r1", "Attendance", 3);
    const auto single = exportOf(record);
    const auto batch = exportBatchOf({record});
    ASSERT_TRUE(single.isSuccess() && batch.isSuccess());
    EXPECT_EQ(withoutCreationTime(batch.value().bytes), withoutCreationTime(single.value().bytes));
}

TEST_F(SavedRecordPdfBatchTest, TwoRecordsOpenWithTheSummaryAndCountItsPage) {
    PdfReader pdf = readerOf(exportBatchOf({recordOf("r1", "Attendance", 3), recordOf("r2", "Attendance", 2)}));
    // One summary page and one page for each of the two records.
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.lines(0).value(0), "Export Summary");
    EXPECT_EQ(pdf.lines(0).value(1), "Exported: Jun 1, 2024 12:00") << "the clock's time, in the exporter's zone";
    // contains() on a list matches a whole entry, so the page number must stand on a line of its
    // own. The search for "Student 2" below joins the lines first and so accepts it anywhere.
    EXPECT_TRUE(pdf.lines(1).contains("Page 2 of 3")) << "the first record's first page";
    EXPECT_TRUE(pdf.lines(2).contains("Page 3 of 3"));
    EXPECT_TRUE(pdf.lines(2).join(' ').contains("Student 2"));

    PdfReader withoutSummary = readerOf(exportBatchOf({recordOf("r1", "Attendance", 3), recordOf("r2", "Attendance", 2)},
                                                      SavedRecordPdfOptions{.includeSummaryPage = false}));
    EXPECT_EQ(withoutSummary.pageCount(), 2);
}

TEST_F(SavedRecordPdfBatchTest, TheSummaryCountsRecordsStudentsAndTemplateTitles) {
    SavedRecordPdfOptions options;
    options.summaryCaption = QStringLiteral("Term 1 reports");
    // Three records with 10 + 0 + 5 = 15 students. Templates are counted by title, so the two
    // records titled "A" make one and the total is 2.
    PdfReader pdf = readerOf(exportBatchOf(
        {recordOf("r1", "A", 10), recordOf("r2", "A", 0, std::nullopt), recordOf("r3", "B", 5)}, options));
    EXPECT_EQ(linesOf(pdf, 0), "Term 1 reports|Export Summary|Exported: Jun 1, 2024 12:00|3|Records|15|Students|2|Templates|"
                               "Records|Date Template Class Students Status|Mar 4, 2025 A 4 Bestari 10 complete|"
                               "Mar 4, 2025 A - 0 complete|Mar 4, 2025 B 4 Bestari 5 complete");
}

TEST_F(SavedRecordPdfBatchTest, TheSummaryShowsLocalDates) {
    // This exporter shares the fixture's stores and clock and differs in its zone, eight hours
    // ahead of UTC. The export time moves from 12:00 to 20:00, and 23:30 on March 4 becomes 07:30
    // on March 5, while the other record stays on March 4.
    SavedRecordPdfExporter kualaLumpur{{&attachments, &headerAssets, statistics, charts, documents, clock, QTimeZone(8 * 3600)}};
    SavedRecord late = recordOf("r1", "A", 1);
    late.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'741'131'000'000'000);  // 2025-03-04T23:30Z
    PdfReader pdf = readerOf(test::awaitTask(kualaLumpur.exportBatch({late, recordOf("r2", "A", 1)})));
    EXPECT_EQ(linesOf(pdf, 0), "Export Summary|Exported: Jun 1, 2024 20:00|2|Records|2|Students|1|Templates|Records|"
                               "Date Template Class Students Status|Mar 5, 2025 A 4 Bestari 1 complete|"
                               "Mar 4, 2025 A 4 Bestari 1 complete");
}

TEST_F(SavedRecordPdfBatchTest, SixtyRecordsContinueTheSummaryWithItsHeaderRowAndThePagesCountIt) {
    QList<SavedRecord> records;
    for (int i = 1; i <= 60; ++i) records.append(recordOf(QByteArray::number(i).constData(), "Weekly Check", 2));
    PdfReader pdf = readerOf(exportBatchOf(records));
    const int total = pdf.pageCount();
    // The number of summary pages is derived from the total, so the test does not depend on how
    // many rows fit on a page.
    const int summaryPages = total - 60;  // each record takes one page
    // With a single summary page the check of the repeated header row would never run.
    ASSERT_GE(summaryPages, 2);
    int summaryRows = 0;
    for (int page = 0; page < summaryPages; ++page) {
        const QStringList lines = pdf.lines(page);
        if (page > 0) {
            EXPECT_EQ(lines.value(0).simplified(), "Date Template Class Students Status") << "page " << page + 1;
        }
        // Each match adds one. Header rows begin with "Date" and are not counted, so a sum of 60
        // means that no record was lost or printed twice at a page break.
        for (const QString& line : lines) summaryRows += line.simplified().startsWith("Mar 4, 2025 Weekly Check");
    }
    EXPECT_EQ(summaryRows, 60);
    // The page at index summaryPages is the first after the summary. Its printed number is one
    // higher, which also confirms that the records take one page each.
    EXPECT_TRUE(pdf.lines(summaryPages).contains(QStringLiteral("Page %1 of %2").arg(summaryPages + 1).arg(total)))
        << linesOf(pdf, summaryPages);
    EXPECT_TRUE(pdf.lines(total - 1).contains(QStringLiteral("Page %1 of %1").arg(total)));
}

TEST_F(SavedRecordPdfBatchTest, AttachedPdfsFollowTheLastRecord) {
    SavedRecord first = recordOf("r1", "A", 1);
    first.templateSnapshot.fields.append(snapshotOf("plan", "file", "Plan"));
    // The record id and the field id given here must match those of `first`, or the export would
    // not find the file.
    ASSERT_TRUE(attachments.addAttachment({"r1", "plan", test::colouredPagesPdf({test::kAttachedPageColours[0]}),
                                           "application/pdf", "plan.pdf", std::nullopt, std::nullopt})
                    .isSuccess());
    PdfReader pdf = readerOf(exportBatchOf({first, recordOf("r2", "B", 1)}));
    // The summary, two records and one attached page. The attachment belongs to the first record
    // but comes after the second.
    ASSERT_EQ(pdf.pageCount(), 4);
    EXPECT_TRUE(pdf.lines(2).join(' ').contains("Page 3 of 4")) << "the second record before the attached page";
    // A width of 420 tells the attached page from the A4 pages of the records, which are about 595
    // wide.
    EXPECT_NEAR(pdf.pageSize(3).width(), 420, 0.5);
    // At one pixel per point the page has 420 x 595 = 249,900 pixels, so about four fifths of it
    // must show the colour.
    EXPECT_GT(test::pixelsNear(pdf.render(3), test::kAttachedPageColours[0], QRect(0, 0, 420, 595)), 200000);
}

TEST_F(SavedRecordPdfBatchTest, EachRecordHasItsFirstPageHeaderOnItsOwnFirstPageAfterTheSummary) {
    SavedRecord first = recordOf("r1", "A", 60);  // a table over several pages
    useCustomHeader(first);
    first.templateSnapshot.headerFirstPageOnly = true;
    // Copied after the header has been set, so that both records carry it and only the ids differ.
    SavedRecord second = first;
    second.id = QStringLiteral("r2");
    // A single export tells how many pages the record needs, so the expected positions follow the
    // layout and no fixed page count.
    const int pagesEach = readerOf(exportOf(first)).pageCount();
    ASSERT_GE(pagesEach, 2);
    PdfReader pdf = readerOf(exportBatchOf({first, second}));
    ASSERT_EQ(pdf.pageCount(), 1 + 2 * pagesEach);
    for (int page = 1; page < pdf.pageCount(); ++page) {
        // With three pages a record, for example, the records would begin at indexes 1 and 4,
        // after the summary at index 0.
        const bool firstOfItsRecord = page == 1 || page == 1 + pagesEach;
        // The comparison works both ways: the logo must be on the first page of each record and
        // must be missing from the others.
        EXPECT_EQ(test::pixelsNear(pdf.render(page), test::kLogoRed, QRect(40, 0, 80, 100)) > 2000, firstOfItsRecord)
            << "page " << page + 1;
    }
}

TEST_F(SavedRecordPdfBatchTest, AFieldHiddenWhenEmptyShowsInEveryRecordOnceAnyRecordFillsIt) {
    const auto withRemark = [](const char* id, const char* remark) {
        SavedRecord record = recordOf(id, "A", 1);
        record.templateSnapshot.fields.append(snapshotOf("remark", "textInput", "Remark", R"({"hideIfEmptyInExport":true})"));
        // Without a remark no entry is made at all, so the field is unfilled and not merely blank.
        if (*remark) record.commonValues["remark"] = remark;
        return record;
    };
    // Whether the field is hidden is decided for the whole batch: the second record fills it, so
    // the first prints its label as well.
    PdfReader shown = readerOf(exportBatchOf({withRemark("r1", ""), withRemark("r2", "Well done")}));
    EXPECT_TRUE(shown.lines(1).contains("Remark")) << "empty in the first record, shown there too";
    EXPECT_TRUE(shown.lines(2).contains("Well done"));
    PdfReader hidden = readerOf(exportBatchOf({withRemark("r1", ""), withRemark("r2", "")}));
    EXPECT_FALSE(allText(hidden, hidden.pageCount()).contains("Remark"));
}

TEST_F(SavedRecordPdfBatchTest, NoRecordsFailAtOnce) {
    const auto none = exportBatchOf({});
    // The result must be a failure before error() may be read.
    ASSERT_TRUE(none.isFailure());
    EXPECT_EQ(none.error().failure, ExportError::noRecords());
}

TEST_F(SavedRecordPdfBatchTest, TheSummaryPageLooksAsItsReference) {
    SavedRecordPdfOptions options;
    options.summaryCaption = QStringLiteral("Kelas 4 Bestari, Term 1");
    PdfReader pdf = readerOf(exportBatchOf({recordOf("r1", "Weekly Check", 38), recordOf("r2", "Weekly Check", 0, std::nullopt),
                                            recordOf("r3", "Reading Log", 40)},
                                           options));
    // The image can be compared from run to run because the export time printed on the page comes
    // from the fixture's clock and the saved dates are fixed.
    EXPECT_TRUE(test::matchesReferenceImage(pdf.render(0), QStringLiteral(SK_FIXTURES_DIR "/application/batch_summary_page.png")));
}

}  // namespace
}  // namespace saved_record_pdf_batch_test
}  // namespace sk
