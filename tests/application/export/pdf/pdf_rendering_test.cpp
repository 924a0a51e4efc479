/*
 * Draws a two-page sample document and compares its first page with a stored picture. The builders
 * below compose boxes, text, a picture and a table into one PageFlow; PdfDocument lays it out and
 * saves it, and PdfReader renders the result. Since the comparison is by picture, a change to a
 * text, size or colour used on page one also changes what the reference image must show.
 */
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_document.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/pdf/wrap_element.h"
#include "pdf_test_support.h"
#include "support/image_comparison.h"

#include <QLinearGradient>

#include <gtest/gtest.h>

namespace sk::pdf {
namespace pdf_rendering_test {
namespace {

const QColor kGrey(97, 97, 97);
// Serves both as the outline of the header blocks and as the background of the table's heading
// row.
const QColor kFrame(207, 216, 220);
const QColor kSlate(69, 90, 100);

// A small picture drawn here, so that the sample needs no image file.
QImage samplePicture() {
    // A new QImage has undefined pixels. The sky is painted over the whole picture first, so none
    // of them reach the reference comparison.
    QImage picture(240, 160, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 160);
    sky.setColorAt(0, QColor(144, 202, 249));
    sky.setColorAt(1, QColor(227, 242, 253));
    painter.fillRect(picture.rect(), sky);
    // Without a pen the sun and the ground get no outline, only their fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 193, 7));
    painter.drawEllipse(QPointF(180, 50), 28, 28);
    painter.setBrush(QColor(76, 175, 80));
    painter.drawRect(0, 120, 240, 40);
    return picture;
}

Element headerBlock(const QString& label, const QString& value, HAlign align) {
    // Columns have an alignment type of their own, so the text alignment is translated; whatever
    // is neither start nor center becomes end.
    const ColumnAlign columnAlign = align == HAlign::start ? ColumnAlign::start
                                    : align == HAlign::center ? ColumnAlign::center
                                                              : ColumnAlign::end;
    // The alignment is applied at three levels: the box places the column, the column places the
    // label and value against each other, and the value's text aligns its own lines. The label has
    // no text alignment and relies on the column.
    return box({.fill = QColor(250, 250, 250), .border = BoxBorder::all({1, kFrame}), .radius = 6, .align = {align}},
               padding(Insets::all(8), column({text(label, {.size = 8, .bold = true, .colour = kGrey}), gap(4),
                                               text(value, {.size = 10, .align = align})},
                                              columnAlign)));
}

Element metricCard(const QString& label, const QString& value, QColor fill, QColor border) {
    // The fixed width decides where the cards wrap. Four cards and three gaps of 8 take 4 * 122 +
    // 3 * 8 = 512 pt, which fits in 515.28; a fifth would need 642 and goes to a second line.
    return box({.width = 122, .fill = fill, .border = BoxBorder::all({1, border}), .radius = 8},
               padding(Insets::all(10), column({text(label, {.size = 9}), gap(6), text(value, {.size = 14, .bold = true})})));
}

Element classTable() {
    const TableRules rules{{0.9, QColor(38, 50, 56)}, {0.8, kSlate}, {0.8, kSlate}};
    const auto cell = [](const QString& content, bool header = false, HAlign align = HAlign::start) {
        return padding(Insets::all(8), text(content, {.size = 8, .bold = header, .align = align}));
    };
    // The columns add up to 511.08. With the 0.9 pt frame on both sides and three 0.8 pt lines
    // between columns that is 511.08 + 1.8 + 2.4 = 515.28, the full content width. A change to a
    // rule's thickness or to the number of columns has to be balanced here.
    TableContent tableContent{{30, 240.54, 120.27, 120.27}, {}, 1, false, rules};
    tableContent.rows.push_back({{cell("No.", true), cell("Name", true), cell("Mark", true, HAlign::center), cell("Note", true)},
                         kFrame});
    const QStringList names{"Aisyah binti Rahman", "Benjamin Tan Wei Ming", "Chandra a/l Muthu",
                            "Dayang Nurul \u2014 absent Monday", "Emily Wong"};
    const QStringList marks{"18 / 20", "20 / 20 \u2713", "15 / 20", "-", "19 / 20"};
    // Names and marks are read by the same index, so both lists must have the same length.
    for (int i = 0; i < names.size(); ++i) {
        // The second and fourth students (i = 1 and 3) get a grey background, the others none.
        // Only the second has a note, so the last column shows both filled and empty cells.
        tableContent.rows.push_back({{cell(QString::number(i + 1)), cell(names[i]), cell(marks[i], false, HAlign::center),
                              cell(i == 1 ? QStringLiteral("Sangat baik, teruskan usaha!") : QString())},
                             i % 2 == 1 ? std::optional<QColor>(QColor(245, 245, 245)) : std::nullopt});
    }
    return table(tableContent);
}

PageFlow sampleFlow() {
    PageFlow flow;
    // The background callback takes its height from the page it is given. The band inside has a
    // height but no width, and stretches across the page through the column's alignment.
    flow.theme = {PageTheme::a4Size(), {40, 0, 40, 0}, [](const PageContext& page) {
                      return box({.height = page.pageSize.height()},
                                 column({box({.height = 10, .fill = QColor(227, 242, 253)})}, ColumnAlign::stretch));
                  }};
    // The theme leaves no margin at the top, so the 24 pt of padding here is what keeps the title
    // off the page's edge.
    flow.header = [](const PageContext&) {
        return padding({0, 24, 0, 12},
                       column({text(QStringLiteral("Weekly spelling test \u2713"), {.size = 14, .bold = true}), gap(3),
                               text(QStringLiteral("Ujian ejaan mingguan \u00b7 Tahun 5 Bestari"),
                                    {.size = 9, .colour = kGrey}),
                               gap(8), box({.height = 1, .fill = kSlate})},
                              ColumnAlign::stretch));
    };
    // The total number of pages is printed on page one as well, as "Page 1 of 2", so adding or
    // losing a page changes the compared picture too.
    flow.footer = [](const PageContext& page) {
        return box({.height = 40, .align = {HAlign::end, VAlign::bottom}},
                   padding({0, 0, 0, 6}, text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                              {.size = 8, .colour = QColor(117, 117, 117)})));
    };

    // A 240 x 160 picture does not have the proportions of the 120 x 56 box, so the reference also
    // fixes how a picture is fitted into its box.
    const Element picture = imageBox(samplePicture(), {120, 56}, {.background = Qt::white});
    // Blocks are mostly 14 pt apart, but the remarks row has a negative padding of 5.5 above and
    // below, which brings it to 8.5 pt from its neighbours. The separator is a 0.8 pt line centred
    // in 16 pt, with 7.6 pt on either side. Everything before the page break has to fit on page
    // one.
    flow.content = {
        row({flex(3, headerBlock("Teacher", "Puan Siti", HAlign::start)),
             flex(5, headerBlock("Class", "5 Bestari \u2605", HAlign::center)),
             flex(3, headerBlock("Date", "4 Mar 2025", HAlign::end))},
            {.spacing = 12}),
        gap(14),
        wrap({metricCard("Students", "5", QColor(232, 245, 233), QColor(129, 199, 132)),
              metricCard("Average", "18.0", QColor(227, 242, 253), QColor(100, 181, 246)),
              metricCard("Highest", "20", QColor(255, 243, 224), QColor(255, 183, 77)),
              metricCard("Absent", "1", QColor(252, 228, 236), QColor(240, 98, 146)),
              metricCard("Dikemaskini", "Ya", QColor(243, 229, 245), QColor(186, 104, 200))},
             8, 8),
        gap(14),
        row({picture, flex(1, text(QStringLiteral("Perkataan minggu ini: keluarga, persekitaran, pertandingan, "
                                                 "tanggungjawab dan kebersihan. Murid yang mendapat markah penuh "
                                                 "menerima bintang. The rest of this note is cut after three lines "
                                                 "so that it never runs on into the table below, however long the note grows."),
                                  {.size = 10, .maxLines = 3}))},
            {.spacing = 12, .align = VAlign::center}),
        gap(14),
        padding({0, -5.5, 0, -5.5},
                row({box({.width = 130}, text(QStringLiteral("Remarks"), {.size = 10, .bold = true})),
                     flex(1, text(QStringLiteral("Well done, everyone."), {.size = 10}))},
                    {.spacing = 12})),
        gap(14),
        box({.height = 16, .align = Alignment::center()}, box({.width = 515.28, .height = 0.8, .fill = kSlate})),
        gap(14),
        classTable(),
        pageBreak(),
        text(QStringLiteral("Second page")),
    };
    return flow;
}

TEST(PdfRenderingTest, PageOneOfTheSampleDocumentLooksAsItsReferenceImage) {
    PdfDocument document(test::testFonts());
    ASSERT_TRUE(document.addFlow(sampleFlow()).isSuccess());
    const auto bytes = document.save();
    ASSERT_TRUE(bytes.isSuccess());
    test::PdfReader pdf(bytes.value());
    // Content running over the first page would add a third page and stop the test here, before
    // the pictures are compared.
    ASSERT_EQ(pdf.pageCount(), 2);
    // Only page one is compared; the second page matters through the page count.
    EXPECT_TRUE(sk::test::matchesReferenceImage(pdf.render(0),
                                                QStringLiteral(SK_FIXTURES_DIR "/application/pdf_sample_page.png")));
}

}  // namespace
}  // namespace pdf_rendering_test
}  // namespace sk::pdf
