/*
 * Checks reordering by drag at two levels. The first tests drive the drag state alone: a count, a
 * dragged index and a hovered gap go in, and finish() gives the move or nothing. The later ones
 * drive the wrap and grid views, where pointer positions or keys are turned into gaps and the
 * result arrives as a reordered signal with the old and the new index. Gaps are numbered with the
 * dragged item still in place, while the reported index is the one after the move, so a move
 * forward ends one below its gap.
 */
#include "ui/widgets/reorder/compact_reorder_drag.h"
#include "ui/widgets/reorder/reorderable_compact_wrap.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace compact_reorder_test {
namespace {

using Move = std::optional<std::pair<int, int>>;

// A drag of item `from` of four, hovering the gaps in turn, then dropped.
Move dragged(int from, std::initializer_list<int> gaps, int count = 4) {
    // A fresh drag per call, so no gap carries over. The count has to be set before begin(), since
    // it bounds the valid items and gaps.
    CompactReorderDrag drag;
    drag.setCount(count);
    drag.begin(from);
    for (int gap : gaps) drag.hover(gap);
    return drag.finish();
}

// Gap g lies before item g, and gap 4 after the last of four. For W on Y, x = 30 is past half of
// 40, which gives gap 3; taking W out from before it shifts that down to index 2. For Z on X, x =
// 10 gives gap 1, and as Z came from behind it the index stays 1.
TEST(CompactReorderDrag, ReportsTheMovedItemsFinalIndex) {
    // Items W X Y Z.
    EXPECT_EQ(dragged(0, {compactInsertionAtItem(2, {30, 5}, {40, 20}, true)}), Move(std::pair(0, 2)))
        << "W onto the right half of Y";
    EXPECT_EQ(dragged(3, {compactInsertionAtItem(1, {10, 5}, {40, 20}, true)}), Move(std::pair(3, 1)))
        << "Z onto the left half of X";
    EXPECT_EQ(dragged(1, {2}), std::nullopt) << "X into the gap before Y stays where it is";
    EXPECT_EQ(dragged(1, {1}), std::nullopt) << "X into the gap before itself";
    EXPECT_EQ(dragged(1, {}), std::nullopt) << "a drag that never moved";
    EXPECT_EQ(dragged(0, {4}), Move(std::pair(0, 3))) << "W after the last";
    EXPECT_EQ(dragged(0, {3, 1, 4}), Move(std::pair(0, 3))) << "the last gap shown counts";
}

// The last argument chooses the axis: true compares x with half the width, false compares y with
// half the height. With a size of 40 the border is 20, and a pointer exactly on it already counts
// as the second half, so 19.9 gives gap 2 and 20 gives gap 3.
TEST(CompactReorderDrag, HalvesFollowTheFlow) {
    EXPECT_EQ(compactInsertionAtItem(2, {19.9, 30}, {40, 40}, true), 2);
    EXPECT_EQ(compactInsertionAtItem(2, {20, 0}, {40, 40}, true), 3);
    EXPECT_EQ(compactInsertionAtItem(2, {30, 19.9}, {40, 40}, false), 2);
    EXPECT_EQ(compactInsertionAtItem(2, {0, 20}, {40, 40}, false), 3);
}

TEST(CompactReorderDrag, OneItemOffersNoDragAndAShrinkingCountCommitsNothing) {
    CompactReorderDrag drag;
    drag.setCount(1);
    EXPECT_FALSE(drag.canReorder(true));
    drag.setCount(4);
    EXPECT_TRUE(drag.canReorder(true));
    EXPECT_FALSE(drag.canReorder(false));

    drag.begin(3);
    drag.hover(1);
    // With three items the valid indexes are 0 to 2, so dragged index 3 ends the drag at once.
    drag.setCount(3);  // the dragged item is gone
    EXPECT_FALSE(drag.isDragging());
    EXPECT_EQ(drag.finish(), std::nullopt);

    drag.setCount(4);
    drag.begin(0);
    drag.hover(4);
    // Item 0 still exists here, but two items have gaps 0 to 2 only, so hovered gap 4 must not be
    // committed.
    drag.setCount(2);  // the shown gap is gone
    EXPECT_EQ(drag.finish(), std::nullopt);
}

TEST(CompactReorderDrag, CancelMovesNothing) {
    CompactReorderDrag drag;
    drag.setCount(4);
    drag.begin(0);
    drag.hover(3);
    drag.cancel();
    EXPECT_EQ(drag.finish(), std::nullopt);
}

// Four chips W X Y Z of 60 by 30 in a wrap wide enough for all, each with a handle button.
class ReorderableCompactWrapTest : public ::testing::Test {
protected:
    ReorderableCompactWrapTest() {
        window.resize(400, 200);
        auto* layout = new QVBoxLayout(&window);
        // Two builders: the first makes the handle for an index, drawn active or not, and the
        // second makes the item that takes the handle into its row.
        wrap = new ReorderableCompactWrap(
            {[](int index, bool active) {
                 auto* handle = new QPushButton(QStringLiteral("≡"));
                 handle->setObjectName(QStringLiteral("handle%1").arg(index));
                 handle->setEnabled(active);
                 handle->setFixedSize(20, 20);
                 return handle;
             },
             [this](int index, QWidget* handle) {
                 auto* item = new QWidget;
                 item->setFixedSize(60, 30);
                 auto* row = new QHBoxLayout(item);
                 row->setContentsMargins(2, 2, 2, 2);
                 // names is read when an item is built, and at() requires a valid index, so the
                 // wrap's count must not exceed the length of names.
                 row->addWidget(new QLabel(names.at(index), item));
                 row->addWidget(handle);
                 return item;
             }},
            &window);
        layout->addWidget(wrap);
        layout->addStretch();
        wrap->setCount(int(names.size()));
        window.show();
        // Lets pending layout and show events run, so the geometry that the tests read is final.
        QApplication::processEvents();
    }
    // In global coordinates, as movePointer() expects; the offset picks a half, so {10, 0} lands
    // at x = 40 of 60, in the right half.
    QPoint centreOf(int index, QPoint offset = {}) const {
        QWidget* item = wrap->itemAt(index);
        return item->mapToGlobal(QPoint(item->width() / 2, item->height() / 2) + offset);
    }

    // Declared before window, so the strings outlive the wrap, which is destroyed with the window
    // and whose builder reads them.
    QStringList names{"W", "X", "Y", "Z"};
    QWidget window;
    ReorderableCompactWrap* wrap;
};

TEST_F(ReorderableCompactWrapTest, FlowsInRowsThatWrap) {
    // Items 60 wide with a gap of 8: the second starts at 60 + 8 = 68.
    EXPECT_EQ(wrap->itemAt(1)->geometry().left(), 68);
    EXPECT_EQ(wrap->heightForWidth(400), 30);
    // Two items need 60 + 8 + 60 = 128 of the 140; a third would need 196 and goes to the next
    // row.
    EXPECT_EQ(wrap->heightForWidth(140), 30 + 8 + 30) << "two a row";
}

TEST_F(ReorderableCompactWrapTest, ADragByTheHandleShowsTheBarAndReportsTheMove) {
    QSignalSpy moves(wrap, &CompactReorderView::reordered);
    QWidget* handle = wrap->handleAt(0);
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    EXPECT_TRUE(wrap->drag().isDragging()) << "the drag starts on the press";
    wrap->movePointer(centreOf(2, {10, 0}));
    EXPECT_EQ(wrap->drag().hoverInsertion(), 3);
    const QRect bar = wrap->insertionBarRect();
    // QRect::right() is the last pixel inside, so + 1 gives the outer edge. Z starts at 3 x 68 =
    // 204, which puts that edge at 199 and the bar on 196 to 198.
    EXPECT_EQ(bar.right() + 1, wrap->itemAt(3)->geometry().left() - 5) << "the bar stands 5 outside Z's left edge";
    EXPECT_EQ(bar.width(), 3);
    EXPECT_EQ(bar.height(), 30 - 12);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center());
    ASSERT_EQ(moves.size(), 1);
    // Gap 3 with item 0 taken out from before it gives index 2.
    EXPECT_EQ(moves.front(), (QList<QVariant>{0, 2}));

    // Between items the nearest decides; on a tie the earlier one.
    wrap->pressHandle(3);
    const QRect x = QRect(wrap->itemAt(1)->mapToGlobal(QPoint(0, 0)), wrap->itemAt(1)->size());
    // X covers 68 to 127 and Y starts at 136, so 132 is 4 away from both edges.
    wrap->movePointer(QPoint(x.right() + 1 + 4, x.center().y()));  // the middle of the gap between X and Y
    EXPECT_EQ(wrap->drag().hoverInsertion(), 2) << "equally near X and Y: the earlier, X, decides (its right half)";
    wrap->releasePointer();
    EXPECT_EQ(moves.back(), (QList<QVariant>{3, 2}));
}

TEST_F(ReorderableCompactWrapTest, EscapeAndADropOutsideBehaveAsTheyShould) {
    QSignalSpy moves(wrap, &CompactReorderView::reordered);
    wrap->pressHandle(0);
    wrap->movePointer(centreOf(3, {10, 0}));
    // The key goes to the handle while its item is being dragged; no release follows, as the drag
    // has already ended.
    QTest::keyClick(wrap->handleAt(0), Qt::Key_Escape);
    EXPECT_FALSE(wrap->drag().isDragging());
    EXPECT_TRUE(moves.isEmpty()) << "Escape puts it back";

    wrap->pressHandle(0);
    wrap->movePointer(centreOf(3, {10, 0}));
    // The point lies to the right of Z's centre as well as below, so it still means the gap after
    // Z, number 4, and index 3 once W is taken out.
    wrap->movePointer(window.mapToGlobal(QPoint(390, 190)));  // far below every item: Z stays nearest
    wrap->releasePointer();
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.front(), (QList<QVariant>{0, 3})) << "a drop outside commits the last bar";
}

TEST_F(ReorderableCompactWrapTest, AltArrowsOnAFocusedHandleMoveOnePlace) {
    QSignalSpy moves(wrap, &CompactReorderView::reordered);
    wrap->handleAt(1)->setFocus();
    QTest::keyClick(wrap->handleAt(1), Qt::Key_Right, Qt::AltModifier);
    // Nothing in the fixture answers the signal by moving items, so this press starts from index 1
    // again and reports 0.
    QTest::keyClick(wrap->handleAt(1), Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(wrap->handleAt(0), Qt::Key_Left, Qt::AltModifier);  // nowhere to go
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0], (QList<QVariant>{1, 2}));
    EXPECT_EQ(moves[1], (QList<QVariant>{1, 0}));
}

TEST_F(ReorderableCompactWrapTest, OneItemOrADisabledViewOffersNoDrag) {
    QSignalSpy moves(wrap, &CompactReorderView::reordered);
    wrap->setReorderEnabled(false);
    EXPECT_FALSE(wrap->canReorder());
    EXPECT_FALSE(wrap->handleAt(0)->isEnabled()) << "the handle is drawn inactive";
    QTest::mousePress(wrap->handleAt(0), Qt::LeftButton);
    EXPECT_FALSE(wrap->drag().isDragging());
    wrap->setReorderEnabled(true);
    wrap->setCount(1);
    EXPECT_FALSE(wrap->canReorder());
    // Calls the view directly, past the button and its enabled state, so the view itself has to
    // refuse the drag.
    wrap->pressHandle(0);
    EXPECT_FALSE(wrap->drag().isDragging());
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderableCompactWrapTest, ACountShrinkingDuringADragCommitsNothing) {
    QSignalSpy moves(wrap, &CompactReorderView::reordered);
    wrap->pressHandle(3);
    wrap->movePointer(centreOf(0, {-10, 0}));
    // Shortened together with the count, so the builder's names match the items that remain.
    names.removeLast();
    wrap->setCount(3);
    wrap->releasePointer();
    EXPECT_TRUE(moves.isEmpty());
}

TEST(ReorderableCompactGridTest, LaysItemsInEqualColumns) {
    QWidget window;
    // A child of window on the stack: declared after it, the grid is destroyed first and takes
    // itself out of the window's children, so it is not deleted twice.
    ReorderableCompactGrid grid(2,
                                {[](int, bool) { return new QWidget; },
                                 [](int, QWidget* handle) {
                                     auto* item = new QWidget;
                                     item->setMinimumSize(50, 40);
                                     // No layout holds the handle here, so the parent is what ties
                                     // its lifetime to the item.
                                     handle->setParent(item);
                                     return item;
                                 }},
                                &window);
    grid.setCount(3);
    grid.resize(208, grid.heightForWidth(208));
    window.show();
    QApplication::processEvents();
    // Two columns share 208 less one gap of 8, so 100 each, the second starting at 108. The second
    // row starts at 40 + 8 = 48 and ends at 88.
    EXPECT_EQ(grid.itemAt(1)->geometry(), QRect(108, 0, 100, 40));
    EXPECT_EQ(grid.itemAt(2)->geometry().top(), 48);
    EXPECT_EQ(grid.heightForWidth(208), 88);
}

}  // namespace
}  // namespace compact_reorder_test
}  // namespace sk
