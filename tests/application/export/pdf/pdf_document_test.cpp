/*
 * Checks PdfDocument from end to end: pages are built from flows and single pages, saved to bytes
 * and read back with PdfReader, so most assertions are about the file and not the layout. While a
 * flow is paginated its bands get a page count of 0, so a footer that prints the count has to be
 * built again once the count is final. Many checks compare text lines, and the expected strings
 * depend on how Qt PDF groups characters into lines.
 */
#include "application/export/pdf/pdf_document.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace pdf_document_test {
namespace {

using test::PdfReader;
using test::testFonts;

// The top and bottom margins are 0, so the bands reach the edges of the page. With two bands of 40
// pt a portrait page has 761.89 pt left for content.
PageTheme recordTheme(PageOrientation orientation = PageOrientation::portrait) {
    return {PageTheme::a4Size(orientation), {40, 0, 40, 0}, nullptr};
}

// Runs with a page count of 0 while the flow is paginated and with the final count for the saved
// page. The box is 40 pt tall whatever the text says, so both results take the same room.
Element footerWithPageNumbers(const PageContext& page) {
    return box({.height = 40, .align = {HAlign::end, VAlign::bottom}},
               padding({0, 0, 0, 6}, text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                          {.size = 8, .colour = QColor(0x75, 0x75, 0x75)})));
}

// A failed save is recorded as a test failure, and the test goes on with empty bytes.
QByteArray saved(const PdfDocument& document) {
    auto bytes = document.save();
    EXPECT_TRUE(bytes.isSuccess());
    return bytes.isSuccess() ? bytes.value() : QByteArray();
}

// Qt PDF (PDFium) guesses a page's writing direction from how much of the width and the height
// of its text the characters cover: a short line just above a page number at the other side reads
// as vertical text, one character per line. This line runs across the page, so that it does not.
const QString kLastLine =
    QStringLiteral("The last line of the record runs across the page, from one margin almost to the other");

TEST(PdfDocumentTest, PagesAreA4InEitherOrientationAndTheirTextReadsInOrder) {
    for (const PageOrientation orientation : {PageOrientation::portrait, PageOrientation::landscape}) {
        // 20 pt less than the space between the bands: one per page, with room for a line after it.
        const qreal nearlyAPage = PageTheme::a4Size(orientation).height() - 80 - 20;
        PdfDocument document(testFonts());
        // The title, the 12 pt gap and the name need more than the 20 pt to spare, so the first
        // large gap moves to page 2 and the second to page 3, where the last line still fits.
        const PageFlow flow{recordTheme(orientation),
                            {text(QStringLiteral("Weekly spelling test"), {.size = 14, .bold = true}), gap(12),
                             text(QStringLiteral("Aisyah binti Rahman")), gap(nearlyAPage), gap(nearlyAPage),
                             text(kLastLine)},
                            [](const PageContext&) { return gap(40); }, footerWithPageNumbers};
        ASSERT_TRUE(document.addFlow(flow).isSuccess());

        PdfReader pdf(saved(document));
        ASSERT_TRUE(pdf.opened());
        ASSERT_EQ(pdf.pageCount(), 3);
        const QSizeF a4 = PageTheme::a4Size(orientation);
        for (int page = 0; page < 3; ++page) {
            // The tolerance is far below 595.28 - 595 = 0.28, so a page size rounded to whole
            // points would fail.
            EXPECT_NEAR(pdf.pageSize(page).width(), a4.width(), 0.005);
            EXPECT_NEAR(pdf.pageSize(page).height(), a4.height(), 0.005);
        }
        EXPECT_EQ(pdf.lines(0),
                  (QStringList{"Weekly spelling test", "Aisyah binti Rahman", "Page 1 of 3"}));
        EXPECT_EQ(pdf.lines(2), (QStringList{kLastLine, "Page 3 of 3"}));
    }
}

TEST(PdfDocumentTest, PageNumbersShowTheFinalCountOnEveryPageOfEveryFlow) {
    PdfDocument document(testFonts());
    document.addPage({PageTheme::a4Size(), Insets::all(40), nullptr}, text(QStringLiteral("Export Summary")));
    // A 700 pt gap leaves 841.89 - 40 - 700 = 101.89 pt, too little for another one, so the flows
    // add 3 and 2 pages. With one single page before and one after them the total is 7.
    for (const int blocks : {3, 2}) {
        std::vector<Element> content;
        for (int i = 0; i < blocks; ++i) content.push_back(gap(700));
        ASSERT_TRUE(document.addFlow({recordTheme(), content, nullptr, footerWithPageNumbers}).isSuccess());
    }
    document.addPage({QSizeF(300, 400), {}, nullptr}, text(QStringLiteral("Attached page")));
    ASSERT_EQ(document.pageCount(), 7);

    PdfReader pdf(saved(document));
    ASSERT_EQ(pdf.pageCount(), 7);
    EXPECT_EQ(pdf.lines(0), QStringList{"Export Summary"});
    for (int page = 1; page <= 5; ++page) {
        // The single pages have no footer of their own but still count. The first flow starts at
        // page 2 and its footers include the three pages that were added after it.
        EXPECT_EQ(pdf.lines(page), QStringList{QStringLiteral("Page %1 of 7").arg(page + 1)});
    }
    EXPECT_EQ(pdf.lines(6), QStringList{"Attached page"});
}

TEST(PdfDocumentTest, ALongTableBreaksAcrossPagesWithItsHeaderRepeatedOnlyWhenAsked) {
    for (const bool repeatHeader : {false, true}) {
        // The columns are 60 and 200 wide, the 1 makes the first row a header, and repeatHeader
        // decides whether later pages show it again.
        TableContent tableContent{{60, 200}, {}, 1, repeatHeader, {{0.9, Qt::black}, {0.8, Qt::gray}, {0.8, Qt::gray}}};
        tableContent.rows.push_back({{text(QStringLiteral("No."), {.size = 8, .bold = true}),
                              text(QStringLiteral("Name"), {.size = 8, .bold = true})},
                             QColor(207, 216, 220)});
        for (int i = 1; i <= 200; ++i) {
            tableContent.rows.push_back({{padding(Insets::all(8), text(QString::number(i), {.size = 8})),
                                  padding(Insets::all(8), text(QStringLiteral("Student %1").arg(i), {.size = 8}))},
                                 i % 2 == 0 ? std::optional<QColor>(QColor(245, 245, 245)) : std::nullopt});
        }
        PdfDocument document(testFonts());
        ASSERT_TRUE(document.addFlow({recordTheme(), {text(QStringLiteral("Class 5 Bestari")), table(tableContent)},
                                      [](const PageContext&) { return gap(40); },
                                      [](const PageContext&) { return gap(40); }})
                        .isSuccess());

        PdfReader pdf(saved(document));
        // The 16 pt of padding alone makes 200 rows 3200 pt tall, more than four pages of 761.89,
        // so the table has to break several times.
        ASSERT_GT(pdf.pageCount(), 4);
        // Runs on across the pages, so a row that is lost, doubled or out of order breaks the
        // match. The final 201 shows that the last row was reached.
        int next = 1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            QStringList lines = pdf.lines(page);
            if (page == 0) {
                ASSERT_EQ(lines.takeFirst(), "Class 5 Bestari");
            }
            // Qt PDF reads the cells of a row as one line.
            if (page == 0 || repeatHeader) {
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_EQ(lines.takeFirst(), "No. Name") << page;
            }
            ASSERT_FALSE(lines.isEmpty()) << page;
            for (const QString& line : lines) {
                // One call to arg replaces both %1 marks, so a single number fills both places.
                EXPECT_EQ(line, QStringLiteral("%1 Student %1").arg(next)) << page;
                ++next;
            }
        }
        EXPECT_EQ(next, 201) << repeatHeader;
    }
}

TEST(PdfDocumentTest, TheTextAndBoldFacesAreEmbeddedAndMissingGlyphsComeFromTheFirstFallbackFaceThatHasThem) {
    struct Case {
        QString content;
        QString fallbackFace;  // empty: Noto Sans has every character
    };
    // The fallback faces are tried in order: Noto Sans CJK (which has the
    // tick and the star), the script faces, then Symbols2 (the chess king).
    const Case cases[] = {
        {QStringLiteral("Kehadiran lengkap"), {}},
        {QStringLiteral("Kehadiran lengkap \u2713"), QStringLiteral("NotoSansCJKsc-Regular")},
        {QStringLiteral("\u2605 Bintang minggu ini"), QStringLiteral("NotoSansCJKsc-Regular")},
        {QStringLiteral("Johan catur \u2654"), QStringLiteral("NotoSansSymbols2-Regular")},
    };
    for (const Case& c : cases) {
        PdfDocument document(testFonts());
        ASSERT_TRUE(document
                        .addFlow({recordTheme(),
                                  {text(QStringLiteral("Rekod Kehadiran"), {.bold = true}), text(c.content)},
                                  nullptr,
                                  nullptr})
                        .isSuccess());
        PdfReader pdf(saved(document));
        // The heading is bold and the body regular, so both faces are in use in every case. The
        // sets must be equal, so a fallback face that no character needs must not be embedded.
        std::set<QString> expected{"NotoSans-Bold", "NotoSans-Regular"};
        if (!c.fallbackFace.isEmpty()) expected.insert(c.fallbackFace);
        EXPECT_EQ(pdf.embeddedFontNames(), expected) << c.content.toStdString();
        EXPECT_EQ(pdf.lines(0), (QStringList{"Rekod Kehadiran", c.content}));
    }
}

TEST(PdfDocumentTest, EnglishAndMalayTextComesBackAsWritten) {
    const QStringList sentences{
        QStringLiteral("Ringkasan Eksport: 3 rekod, 45 pelajar"),
        QStringLiteral("Tiada medan borang dalam rekod ini."),
        QStringLiteral("No form fields available in this record."),
        QStringLiteral("\u201cOfficial\u201d affiliations \u2013 Tahun 6 (2025)"),
        QStringLiteral("Nur \u2018Ain, Zoë and Ren\u00e9e"),
    };
    std::vector<Element> content;
    // Each sentence is an element of its own and has to stay on one line at 10 pt, so that the
    // lines read back match the list one for one. The curly quotes, the en dash and the accented
    // letters must survive as well.
    for (const QString& sentence : sentences) content.push_back(text(sentence, {.size = 10}));
    PdfDocument document(testFonts());
    ASSERT_TRUE(document.addFlow({recordTheme(), content, nullptr, nullptr}).isSuccess());
    PdfReader pdf(saved(document));
    EXPECT_EQ(pdf.lines(0), sentences);
}

TEST(PdfDocumentTest, AFailedFlowLeavesTheDocumentAsItWas) {
    PdfDocument document(testFonts());
    ASSERT_TRUE(document.addFlow({recordTheme(), {text(QStringLiteral("First record"))}, nullptr, nullptr}).isSuccess());
    // The 10 pt gap could be placed, but 900 pt exceeds the 841.89 pt page. The flow fails
    // although its first element fits, and not even that part may stay in the document.
    const auto failed = document.addFlow({recordTheme(), {gap(10), gap(900)}, nullptr, nullptr});
    ASSERT_TRUE(failed.isFailure());
    EXPECT_EQ(failed.error().kind, PdfError::Kind::layout);
    EXPECT_EQ(document.pageCount(), 1);
    // The file has to agree with the counter, or pages of the failed flow could be left in it
    // unnoticed.
    EXPECT_EQ(PdfReader(saved(document)).pageCount(), 1);
}

TEST(PdfDocumentTest, AnEmptyDocumentSavesOneBlankA4Page) {
    // No page was added, and yet the saved file has one, in portrait.
    PdfReader pdf(saved(PdfDocument(testFonts())));
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pageSize(0).width(), 595.28, 0.005);
    EXPECT_NEAR(pdf.pageSize(0).height(), 841.89, 0.005);
}

TEST(PdfDocumentTest, APageOfAnySizeHoldsAFullPageImage) {
    // An attached PDF page rasterised at 144 dpi: 1225 x 1585 pixels, 612.5 x 792.5 points.
    QImage scan(1225, 1585, QImage::Format_RGB32);
    scan.fill(QColor(20, 90, 160));
    PdfDocument document(testFonts());
    // 1225 / 144 x 72 = 612.5, so the image has the shape of the page. With no margins and
    // ImageFit::fill it must reach the edges, which the pixel at (1, 1) checks below.
    document.addPage({QSizeF(612.5, 792.5), {}, nullptr},
                     imageBox(scan, QSizeF(612.5, 792.5), {.fit = ImageFit::fill}));
    PdfReader pdf(saved(document));
    EXPECT_NEAR(pdf.pageSize(0).width(), 612.5, 0.005);
    EXPECT_NEAR(pdf.pageSize(0).height(), 792.5, 0.005);
    const QImage rendered = pdf.render(0, 0.2);
    EXPECT_EQ(rendered.pixelColor(rendered.width() / 2, rendered.height() / 2), QColor(20, 90, 160));
    EXPECT_EQ(rendered.pixelColor(1, 1), QColor(20, 90, 160));
}

TEST(PdfDocumentTest, AnImageShownSeveralTimesIsStoredOnce) {
    // An opaque format needs no soft mask. A PDF stores such a mask as one more image object,
    // which would raise the count.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    // Copying a QImage shares its pixels and its cacheKey until one of the copies is changed; a
    // deep copy would have a key of its own.
    const QImage sameBytes = photo;  // as the attachment data shares one decoded image by its hash
    PdfDocument document(testFonts());
    ASSERT_TRUE(document
                    .addFlow({recordTheme(),
                              {imageBox(photo, {56, 56}), imageBox(sameBytes, {240, 180}), imageBox(photo, {42, 42})},
                              nullptr,
                              nullptr})
                    .isSuccess());
    // The three boxes differ in size, so the scaling has to happen when the image is drawn.
    // Resampling the photo for each box would store three images.
    EXPECT_EQ(saved(document).count("/Subtype /Image"), 1);
}

}  // namespace
}  // namespace pdf_document_test
}  // namespace sk::pdf
