/*
 * Reads finished PDFs back through PdfReader to check that text can be extracted and searched in
 * whole words, and that the page still looks the same. One test saves a student table through
 * PdfDocument. The others take bytes from writtenByQt, which uses QPdfWriter alone, and hand them
 * to joinGlyphsIntoTextRuns, which edits its argument in place. Each of those therefore keeps an
 * untouched copy to compare with: pixels and text for a readable file, exact bytes for an
 * unreadable one.
 */
#include "application/export/pdf/pdf_text_runs.h"

#include "application/export/pdf/pdf_class_selector_table.h"
#include "application/export/pdf/pdf_document.h"
#include "pdf_test_support.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

namespace sk::pdf {
namespace pdf_text_runs_test {
namespace {

using test::PdfReader;

const QStringList kNames = {"Nur Aisyah binti Rahman", "Muhammad Hafiz bin Osman", "Tan Mei Ling",
                            "Arjun a/l Subramaniam", "Siti Nurhaliza binti Yusof"};

// The map of each row is keyed by the column ids "rowNumber", "studentName" and "field", so an id
// changed in the columns must be changed in the rows too.
ReportClassSelectorBlock studentTable(int students) {
    ReportClassSelectorBlock block;
    block.field.type = FormFieldType::classSelector;
    block.field.label = QStringLiteral("Reading Log");
    block.config = ClassSelectorFieldConfig{};
    block.columns = {{"rowNumber", "No.", ReportClassSelectorColumnKind::rowNumber},
                     {"studentName", "Name", ReportClassSelectorColumnKind::studentName},
                     {"field", "List Label", ReportClassSelectorColumnKind::fieldValue}};
    for (int i = 0; i < students; ++i) {
        // The running number makes each name unique although the five base names repeat: i = 12
        // takes name 12 % 5 = 2 and ends in "13".
        const QString name = kNames[i % kNames.size()] + QStringLiteral(" %1").arg(i + 1);
        block.rows.append({StudentSnapshot{QStringLiteral("s%1").arg(i), name},
                           {{"rowNumber", QString::number(i + 1)}, {"studentName", name}, {"field", "Read two chapters"}}});
    }
    return block;
}

TEST(PdfTextRunsTest, AStudentTablePageReadsRowByRowWithItsWordsWhole) {
    PdfDocument document(test::testFonts());
    // The block gets the room inside the 40 pt margins of an A4 page: 595.28 - 80 = 515.28 wide
    // and 841.89 - 80 = 761.89 high.
    PageFlow flow{{PageTheme::a4Size(), {40, 40, 40, 40}, nullptr},
                  classSelectorBlockElements(studentTable(20), RecordAttachmentExportData{}, 515.28, 761.89), nullptr, nullptr};
    ASSERT_TRUE(document.addFlow(flow).isSuccess());
    PdfReader pdf(document.save().getOrThrow());
    ASSERT_TRUE(pdf.opened());

    // The header row, then one line per student: numbers, names and answers whole.
    const QStringList lines = pdf.lines(0);
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0].simplified().toStdString(), "No. Name List Label");
    for (int row = 1; row <= 20; ++row) {
        // The first arg() fills both places of %1 with the row number, the second puts the name in
        // %2. Row 13 takes name (13 - 1) % 5 = 2, the same one studentTable gave to i = 12.
        const QString expected = QStringLiteral("%1 %2 %1 Read two chapters").arg(row).arg(kNames[(row - 1) % 5]);
        EXPECT_EQ(lines[row].simplified().toStdString(), expected.toStdString());
    }
    // One hit each: the number 13 belongs to a single student, and the cells under the "List
    // Label" header hold other words.
    EXPECT_EQ(pdf.searchHits(0, "Tan Mei Ling 13"), 1);
    EXPECT_EQ(pdf.searchHits(0, "List Label"), 1);
}

// A page of text as QPdfWriter writes it, with nothing of ours in between.
QByteArray writtenByQt(const FontTheme& fonts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the coordinates and font sizes below
    // are in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(fonts.font(10, false));
    painter.drawText(QPointF(40, 60), QStringLiteral("Kehadiran murid: 38 daripada 40 hadir"));
    painter.setFont(fonts.font(14, true));
    painter.drawText(QPointF(40, 100), QStringLiteral("Weekly Check \u2713 done"));
    // A filled shape after the text lets the pixel comparison notice damage to drawing that is not
    // text.
    painter.fillRect(QRectF(40, 120, 200, 40), QColor(30, 136, 229));
    writer.newPage();
    painter.setFont(fonts.font(8, false));
    for (int i = 0; i < 40; ++i) painter.drawText(QPointF(40 + (i % 4) * 130, 60 + (i / 4) * 14), QStringLiteral("Cell %1").arg(i));
    // Ending the painter completes the file in the buffer. Left to the destructor, that could
    // happen after the return value was taken.
    painter.end();
    return bytes;
}

TEST(PdfTextRunsTest, JoinedRunsPaintEveryPageAsQtWroteIt) {
    const QByteArray written = writtenByQt(*test::testFonts());
    QByteArray joined = written;
    joinGlyphsIntoTextRuns(joined);
    // Had nothing been joined, the comparison below would set a file against itself and pass
    // without testing anything.
    ASSERT_NE(joined, written);

    PdfReader before(written);
    PdfReader after(joined);
    ASSERT_TRUE(after.opened());
    ASSERT_EQ(after.pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const QImage was = before.render(page, 2);
        const QImage is = after.render(page, 2);
        ASSERT_EQ(was.size(), is.size());
        int differing = 0;
        for (int y = 0; y < was.height(); ++y) {
            for (int x = 0; x < was.width(); ++x) differing += was.pixel(x, y) != is.pixel(x, y);
        }
        // A few pixels may differ, fewer than one in a thousand: about 2000 of the two million of
        // an A4 page at two pixels per point.
        EXPECT_LT(differing, was.width() * was.height() / 1000) << "page " << page + 1;
    }
    EXPECT_EQ(after.lines(0), (QStringList{"Kehadiran murid: 38 daripada 40 hadir", "Weekly Check \u2713 done"}));
    EXPECT_EQ(after.searchHits(1, "Cell 37"), 1);
}

TEST(PdfTextRunsTest, AFileItCannotReadComesBackUnchanged) {
    const QByteArray written = writtenByQt(*test::testFonts());
    // The four inputs are plain text, a file cut in half, a file whose "startxref" keyword is
    // misspelt at the same length so that other bytes keep their places, and no bytes. The
    // replacement works on a copy, so `written` stays whole.
    for (const QByteArray& unreadable : {QByteArray("not a PDF at all"), written.left(written.size() / 2),
                                         QByteArray(written).replace("startxref", "startxrfe"), QByteArray()}) {
        QByteArray copy = unreadable;
        joinGlyphsIntoTextRuns(copy);
        EXPECT_EQ(copy, unreadable);
    }
}

}  // namespace
}  // namespace pdf_text_runs_test
}  // namespace sk::pdf
