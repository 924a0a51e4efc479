/*
 * Checks setExactPageSizes, which rewrites the page sizes inside finished PDF bytes. A PDF's
 * cross-reference table holds byte offsets, so the new numbers must take exactly the room of the
 * old ones, and shorter text is filled up with spaces.
 */
#include "application/export/pdf/page_boxes.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace page_boxes_test {
namespace {

// A page object as QPdfWriter writes it.
QByteArray pageObject(const QByteArray& box) {
    return QByteArray("6 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents 9 0 R\n/Resources 11 0 R\n/Annots 12 0 R\n"
                      "/MediaBox [") +
           box + "]\n>>\nendobj\n";
}

// `box` padded with spaces to the length of `written`.
QByteArray padded(const char* box, const char* written) {
    // Needs a box no longer than written; a longer one would get no spaces and make the result
    // longer than the original.
    QByteArray result(box);
    return result + QByteArray(qstrlen(written) - result.size(), ' ');
}

TEST(PageBoxesTest, EachPageGetsItsExactSizeWithoutMovingAByte) {
    struct Case {
        const char* written;
        QSizeF exact;
        const char* expected;
    };
    // PDF measures y upwards, so the top edge keeps its written value and the bottom edge takes
    // the difference: 842 - 841.89 = 0.11, and 595 - 595.28 = -0.28. The right edge takes the
    // exact width.
    const Case cases[] = {
        {"0 0 595.000000 842.000000", {595.28, 841.89}, "0 0.11 595.28 842"},
        {"0 0 842.000000 595.000000", {841.89, 595.28}, "0 -0.28 841.89 595"},
        {"0 0 613.000000 793.000000", {612.5, 792.5}, "0 0.5 612.5 793"},
        {"0 0 300.000000 400.000000", {300, 400}, "0 0 300 400"},
    };
    for (const Case& c : cases) {
        QByteArray pdf = QByteArray("%PDF-1.4\n") + pageObject(c.written) + "3 0 obj\n<<\n/Type /Pages\n>>\n";
        const QByteArray expected = QByteArray("%PDF-1.4\n") + pageObject(padded(c.expected, c.written)) + "3 0 obj\n<<\n/Type /Pages\n>>\n";
        setExactPageSizes(pdf, {c.exact});
        EXPECT_EQ(pdf, expected) << c.written;
    }
}

TEST(PageBoxesTest, PagesAreMatchedInOrderAndMissingOnesAreLeftAlone) {
    QByteArray pdf = pageObject("0 0 595.000000 842.000000") + pageObject("0 0 842.000000 595.000000");
    const qsizetype length = pdf.size();
    // The third size has no page to go to and is ignored.
    setExactPageSizes(pdf, {{595.28, 841.89}, {841.89, 595.28}, {100, 100}});
    EXPECT_EQ(pdf.size(), length);
    EXPECT_TRUE(pdf.contains("/MediaBox [" + padded("0 0.11 595.28 842", "0 0 595.000000 842.000000") + "]"));
    EXPECT_TRUE(pdf.contains("/MediaBox [" + padded("0 -0.28 841.89 595", "0 0 842.000000 595.000000") + "]"));

    // A box whose numbers cannot be parsed stays as it is, even with a size at hand.
    QByteArray unreadable = pageObject("0 0 a b");
    const QByteArray before = unreadable;
    setExactPageSizes(unreadable, {{595.28, 841.89}});
    EXPECT_EQ(unreadable, before);
}

}  // namespace
}  // namespace page_boxes_test
}  // namespace sk::pdf
