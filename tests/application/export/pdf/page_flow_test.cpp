/*
 * Checks paginate, which places a flow's elements down one page after another between a header and
 * a footer band. The tests use blocks of known height, so what lands on a page follows from sums
 * against kFreeHeight. Blocks that cannot be split move on whole, tables and paragraphs continue
 * on the next page, and content too tall for an empty page fails the whole layout.
 */
#include "application/export/pdf/page_flow.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/table_element.h"
#include "pdf_test_support.h"

#include <gtest/gtest.h>

namespace sk::pdf {
namespace page_flow_test {
namespace {

using test::testContext;

// A4 with 40 pt margins all round: 761.89 pt of height for the bands and the content.
PageTheme theme() { return {PageTheme::a4Size(), Insets::all(40), nullptr}; }
constexpr qreal kFreeHeight = 841.89 - 80;

Element block(qreal height) { return box({.width = 100, .height = height}); }

// A failure is recorded and comes back as an empty list, so a caller has to check the size before
// it indexes into the result.
std::vector<LaidOutPage> pagesOf(const PageFlow& flow) {
    auto pages = paginate(flow, testContext(), 1);
    EXPECT_TRUE(pages.isSuccess()) << (pages.isFailure() ? pages.error().message.toStdString() : "");
    return pages.isSuccess() ? pages.value() : std::vector<LaidOutPage>{};
}

// The page (from 0) that holds `layoutHeight` tall content, or -1.
int pageHolding(const std::vector<LaidOutPage>& pages, qreal layoutHeight) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const PlacedLayout& placed : pages[i].content) {
            // The exact comparison works because a block keeps the height it was given. A test
            // therefore gives the block it looks for a height that no other element has.
            if (placed.layout->size().height() == layoutHeight) return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(PageFlowTest, ContentStartsBelowTheHeaderAtTheLeftMargin) {
    const PageFlow flow{theme(), {block(10), block(20)}, [](const PageContext&) { return gap(96); },
                        [](const PageContext&) { return gap(40); }};
    const auto pages = pagesOf(flow);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].content[0].offset, QPointF(40, 40 + 96));
    EXPECT_EQ(pages[0].content[1].offset, QPointF(40, 40 + 96 + 10));
}

TEST(PageFlowTest, ContentThatPassesTheFooterStartsTheNextPage) {
    // The first two blocks add up to 721.89, exactly the page less the footer, so the 1 pt block
    // is the first that must move. With no header the second page starts at the margin, y = 40.
    const PageFlow flow{theme(), {block(kFreeHeight - 40 - 100), block(100), block(1)}, nullptr,
                        [](const PageContext&) { return gap(40); }};
    const auto pages = pagesOf(flow);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pageHolding(pages, 100), 0);
    EXPECT_EQ(pageHolding(pages, 1), 1);
    EXPECT_EQ(pages[1].content[0].offset.y(), 40);
}

TEST(PageFlowTest, AConditionalBreakMovesTheBlockOnlyWhenLessThanItsSpaceRemains) {
    struct Case {
        qreal remaining;
        qreal minFreeSpace;
        int expectedPage;
    };
    // With 258 left and 258 wanted the block stays; with 257.9 left it moves. The wanted space
    // decides, not the height of the 7 pt block, which would fit in all six rows.
    const Case cases[] = {
        {300, 258, 0}, {258, 258, 0}, {257.9, 258, 1}, {100, 220, 1}, {700, 620, 0}, {600, 620, 1},
    };
    for (const Case& c : cases) {
        const PageFlow flow{theme(), {block(kFreeHeight - c.remaining), pageBreakUnlessFree(c.minFreeSpace), block(7)},
                            nullptr, nullptr};
        EXPECT_EQ(pageHolding(pagesOf(flow), 7), c.expectedPage) << c.remaining << " left, " << c.minFreeSpace;
    }
}

TEST(PageFlowTest, BreaksNeverLeaveABlankPage) {
    struct Case {
        const char* name;
        std::vector<Element> content;
        std::size_t expectedPages;
    };
    // A page with nothing on it absorbs a break, even one that asks for 5000 pt, which no page
    // could offer. A flow without content still yields one page.
    const Case cases[] = {
        {"a break moves what follows", {block(10), pageBreak(), block(7)}, 2},
        {"a break at the start", {pageBreak(), block(7)}, 1},
        {"two breaks in a row", {block(10), pageBreak(), pageBreak(), block(7)}, 2},
        {"a break at the end", {block(10), pageBreak()}, 1},
        {"a conditional break on an empty page", {pageBreakUnlessFree(5000), block(7)}, 1},
        {"empty content", {}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pagesOf({theme(), c.content, nullptr, nullptr}).size(), c.expectedPages) << c.name;
    }
}

TEST(PageFlowTest, AnElementTallerThanAnEmptyPageFailsTheLayout) {
    // The page has 761.89 - 40 = 721.89 pt free and the element is 722.39 tall; the message rounds
    // both to one decimal. Numbering starts at 3 and the 10 pt block takes that page, so the error
    // names page 4.
    const PageFlow flow{theme(), {block(10), block(kFreeHeight - 40 + 0.5)}, nullptr,
                        [](const PageContext&) { return gap(40); }};
    const auto pages = paginate(flow, testContext(), 3);
    ASSERT_TRUE(pages.isFailure());
    EXPECT_EQ(pages.error().kind, PdfError::Kind::layout);
    EXPECT_EQ(pages.error().message,
              QStringLiteral("An element 722.4 pt tall does not fit on page 4, which has 721.9 pt free for content."));
}

TEST(PageFlowTest, ATableRowTallerThanAnEmptyPageFailsTheLayout) {
    // The second row alone would just fill an empty page. The 20 pt header row above it makes it
    // too tall, 781.89 against 761.89, and it counts here though it is not set to repeat.
    const TableContent tableContent{{100}, {{{block(20)}, std::nullopt}, {{block(kFreeHeight)}, std::nullopt}}, 1, false, {}};
    const auto pages = paginate({theme(), {table(tableContent)}, nullptr, nullptr}, testContext(), 1);
    ASSERT_TRUE(pages.isFailure());
    EXPECT_TRUE(pages.error().message.startsWith(QStringLiteral("A table row with the header rows above it")));
}

TEST(PageFlowTest, ATableContinuesOnTheNextPageBetweenRows) {
    TableContent tableContent{{100}, {}, 0, false, {}};
    for (int i = 0; i < 10; ++i) tableContent.rows.push_back({{block(100)}, std::nullopt});
    // With 250 pt left, two rows go on the first page. The next page holds seven in its 761.89 pt,
    // and the tenth row is left for the third.
    const auto pages = pagesOf({theme(), {block(kFreeHeight - 250), table(tableContent)}, nullptr, nullptr});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_DOUBLE_EQ(pages[0].content[1].layout->size().height(), 200);
    EXPECT_DOUBLE_EQ(pages[1].content[0].layout->size().height(), 700);
    EXPECT_DOUBLE_EQ(pages[2].content[0].layout->size().height(), 100);
}

TEST(PageFlowTest, ALongParagraphInsidePaddedColumnsAndRowsContinuesBetweenLines) {
    QString words;
    for (int i = 0; i < 3000; ++i) words += QStringLiteral("word%1 ").arg(i);
    const TextStyle style{.size = 10};
    // Taken from the test context, so the limits below follow the line height of the font in use.
    const qreal line = lineHeight(testContext(), style);
    const Element stacked = padding({0, 0, 0, 10}, column({text(QStringLiteral("Label"), style), text(words, style)}));
    const Element oneLine = row({box({.width = 130, .height = 12}), flex(1, text(words, style))}, {.spacing = 12});
    for (const Element& element : {stacked, oneLine}) {
        // Leaves room for three and a half lines. In the column the label takes one and the
        // paragraph starts with two; in the row the paragraph gets three beside the fixed box.
        const auto pages = pagesOf({theme(), {block(kFreeHeight - 3.5 * line), element}, nullptr, nullptr});
        ASSERT_GE(pages.size(), 3u);
        // The first page takes the label or fixed part with what fits of the paragraph; every page
        // is filled to within one line of its end.
        EXPECT_GE(pages[0].content.size(), 2u);
        // The last page is left out, since the paragraph may end anywhere on it.
        for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
            qreal used = 0;
            for (const PlacedLayout& placed : pages[i].content) used += placed.layout->size().height();
            EXPECT_GT(used, kFreeHeight - line - 0.01) << "page " << i + 1;
            EXPECT_LE(used, kFreeHeight + 0.01) << "page " << i + 1;
        }
    }
}

TEST(PageFlowTest, AColumnOfWholeChildrenStillMovesToTheNextPageWhole) {
    // The first child would fit in the 50 pt left, but neither child can be split, so the column
    // of 80 moves as one.
    const auto pages = pagesOf({theme(), {block(kFreeHeight - 50), column({block(40), block(40)})}, nullptr, nullptr});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(pages[1].content[0].layout->size().height(), 80);
}

TEST(PageFlowTest, BandsAreMeasuredForEachPageWithItsNumberBeforeTheCountIsKnown) {
    std::vector<PageContext> seen;
    // No two blocks of 500 fit on one page, so there are three pages and the header is asked for
    // once for each. The page count it gets is still 0, so a band's height must not depend on it.
    // The 120 pt header puts the content at 40 + 120 = 160, the 40 pt one at 80.
    const PageFlow flow{theme(), {block(500), block(500), block(500)},
                        [&seen](const PageContext& page) {
                            seen.push_back(page);
                            return gap(page.flowPageIndex == 0 ? 120 : 40);
                        },
                        nullptr};
    const auto pages = paginate(flow, testContext(), 5);
    ASSERT_TRUE(pages.isSuccess());
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].pageNumber, 5 + i);
        EXPECT_EQ(seen[i].flowPageIndex, i);
        EXPECT_EQ(seen[i].pageCount, 0);
        EXPECT_EQ(seen[i].pageSize, PageTheme::a4Size());
    }
    EXPECT_DOUBLE_EQ(pages.value()[0].content[0].offset.y(), 160);
    EXPECT_DOUBLE_EQ(pages.value()[1].content[0].offset.y(), 80);
}

}  // namespace
}  // namespace page_flow_test
}  // namespace sk::pdf
