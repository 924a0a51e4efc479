/*
 * Checks how the text element measures itself: line height, wrapping, line breaks, the line limit
 * and the width it takes from its range. Expected heights are mostly multiples of lineHeight for
 * the same style, so the tests count lines without knowing where the text breaks. Widths are
 * compared exactly only where the range or an empty text fixes them.
 */
#include "application/export/pdf/text_element.h"

#include "pdf_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk::pdf {
namespace text_element_test {
namespace {

using test::testContext;

const QString kSentence = QStringLiteral("Each student of the class gets one row of marks in the table below.");

QSizeF sizeOf(const QString& content, TextStyle style, WidthRange width) {
    return text(content, style)->layout(testContext(), width)->size();
}

TEST(TextElementTest, ALineIsAsTallAsTheRegularFacesAscentAndDescent) {
    // Noto Sans: ascender 1069 and descender 293 thousandths of the size.
    EXPECT_NEAR(lineHeight(testContext(), {.size = 10}), 13.62, 0.02);
    // Bold text keeps the regular face's proportions: 8 * 1.362 = 10.896.
    EXPECT_NEAR(lineHeight(testContext(), {.size = 8, .bold = true}), 10.9, 0.02);
}

TEST(TextElementTest, ShortTextTakesItsNaturalWidthOnOneLine) {
    const QSizeF size = sizeOf(QStringLiteral("Marks"), {.size = 10}, WidthRange::upTo(500));
    EXPECT_GT(size.width(), 20);
    EXPECT_LT(size.width(), 40);
    EXPECT_DOUBLE_EQ(size.height(), lineHeight(testContext(), {.size = 10}));
}

TEST(TextElementTest, LongTextWrapsWithinTheWidthAndEveryLineHasTheSameHeight) {
    const TextStyle style{.size = 10};
    const QSizeF size = sizeOf(kSentence, style, WidthRange::upTo(100));
    const qreal line = lineHeight(testContext(), style);
    EXPECT_LE(size.width(), 100);
    EXPECT_GE(size.height(), 3 * line);
    // The height has to be a whole number of lines; a line of another height would leave a
    // fraction here.
    EXPECT_NEAR(size.height() / line, std::round(size.height() / line), 1e-9);
}

TEST(TextElementTest, MaxLinesCutsTheLinesAfterIt) {
    const TextStyle style{.size = 8, .maxLines = 2};
    // Size 8 in a width of 60 is as tight as size 10 in 75, and the test above finds at least
    // three lines at 100, so the limit of two really cuts something.
    EXPECT_DOUBLE_EQ(sizeOf(kSentence, style, WidthRange::upTo(60)).height(), 2 * lineHeight(testContext(), style));
}

TEST(TextElementTest, LineBreaksInTheTextStartNewLines) {
    const TextStyle style{.size = 10};
    const qreal line = lineHeight(testContext(), style);
    // Three breaks give four lines. "\r\n" counts as one break; taken as two it would add an empty
    // fifth line. The width of 500 rules out wrapping.
    EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("one\ntwo\r\nthree\rfour"), style, WidthRange::upTo(500)).height(), 4 * line);
}

TEST(TextElementTest, AGlyphFromTheSymbolsFontKeepsTheLineHeight) {
    const TextStyle style{.size = 10};
    // The two symbols must not bring in the taller or lower metrics of another font, or lines with
    // and without them would be spaced unevenly.
    EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("Done \u2713 \u265E"), style, WidthRange::upTo(500)).height(),
                     lineHeight(testContext(), style));
}

TEST(TextElementTest, TheWidthFollowsTheRange) {
    struct Case {
        QString content;
        WidthRange range;
        qreal expectedWidth;  // negative: the natural width, below the range's maximum
    };
    // "Marks" is narrower than 40 at this size, so a minimum of 150 widens it to 150, while a
    // range without a minimum leaves its natural width. An empty text takes the minimum too: 0 or
    // 80.
    const Case cases[] = {
        {QStringLiteral("Marks"), WidthRange::exactly(200), 200},
        {QStringLiteral("Marks"), {150, 300}, 150},
        {QStringLiteral("Marks"), WidthRange::upTo(300), -1},
        {kSentence, WidthRange::upTo(120), -1},
        {QString(), WidthRange::upTo(300), 0},
        {QString(), WidthRange::exactly(80), 80},
    };
    for (const Case& c : cases) {
        const QSizeF size = sizeOf(c.content, {.size = 10}, c.range);
        if (c.expectedWidth >= 0) {
            EXPECT_DOUBLE_EQ(size.width(), c.expectedWidth) << c.content.toStdString();
        } else {
            EXPECT_GT(size.width(), 0) << c.content.toStdString();
            EXPECT_LE(size.width(), c.range.max) << c.content.toStdString();
        }
    }
}

TEST(TextElementTest, AnEmptyTextHasNoHeight) {
    EXPECT_DOUBLE_EQ(sizeOf(QString(), {}, WidthRange::upTo(100)).height(), 0);
    // A single space is not empty: it still takes up a line.
    EXPECT_GT(sizeOf(QStringLiteral(" "), {}, WidthRange::upTo(100)).height(), 0);
}

}  // namespace
}  // namespace text_element_test
}  // namespace sk::pdf
