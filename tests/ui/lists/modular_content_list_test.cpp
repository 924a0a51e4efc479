/*
 * Works a list widget by mouse, keyboard and direct calls, and checks its rows, its selection, its
 * edit mode and its entry animation. The list keeps little to itself: the draft order and removals
 * live in editMode, the selected ids in selection, the opened route in router and the undo offer
 * in notifications, and the tests read results there. Time is manual, so long presses and
 * animations advance only when a test says so. Some changes reach the list through the event loop,
 * which is why events are processed before certain checks.
 */
#include "ui/lists/modular_content_list.h"

#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_timer_source.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/modular_list_entry.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/manual_animation.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace modular_content_list_test {
namespace {

const QString kList = QStringLiteral("classes_list");
const QString kScope = QStringLiteral("bulk-selection:classes-list");

// The route and the title are both derived from the id, so item("b") opens /classes/b and reads
// out as Class b.
ModularListItem item(const QString& id, ItemMetadata metadata = {}) {
    return {id, QStringLiteral("Class ") + id, metadata, id, {}, QStringLiteral("/classes/") + id, {}};
}
const ItemMetadata kPinned{true, false, false, {}, {}};
const ItemMetadata kInactive{false, true, false, {}, {}};

class ModularContentListTest : public ::testing::Test {
protected:
    // The list is sized, filled and shown before events run, so that the rows have real rectangles
    // by the time a test aims the mouse at them.
    void make(ModularListOptions options, std::vector<ModularListItem> items) {
        list = std::make_unique<ModularContentList>(
            std::move(options), ModularListSeams{editMode, selection, notifications, router, timers, animation.seams()});
        list->resize(400, 900);
        list->setItems(std::move(items));
        list->show();
        QApplication::processEvents();
    }
    // The keys matter: a test enters edit mode with kList and starts a selection with kScope, and
    // the list answers only to the ones it was given here.
    static ModularListOptions editable() {
        ModularListOptions options;
        options.listKey = kList;
        options.selectionScope = kScope;
        options.removable = true;
        return options;
    }
    QStringList shownIds() const { return idsOf(list->itemModel()->rows()); }
    QRect rowRect(int row) const { return list->visualRect(list->itemModel()->index(row)); }
    QPoint centreOf(int row) const { return rowRect(row).center(); }
    // Where the drag handle and the remove button of a row are: 16 in from the right, 24 wide, then
    // a 28-wide button 4 before it.
    QPoint handleOf(int row) const { return {rowRect(row).right() - 28, rowRect(row).center().y()}; }
    // From the middle of the handle go back half the handle (12), the gap (4) and half the button
    // (14). With the row's right edge at 399 the handle is aimed at 371 and the button at 341.
    QPoint removeButtonOf(int row) const { return handleOf(row) - QPoint(12 + 4 + 14, 0); }
    void click(const QPoint& point) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point); }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(list.get(), Qt::Key(key), modifiers); }
    // The button stays down while the manual time passes, which is what makes it a long press. The
    // release that follows lands on the same row and must not toggle it off again.
    void longPress(int row) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centreOf(row));
        timers.advanceMilliseconds(ModularContentList::kLongPressMs);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centreOf(row));
    }
    QString location() const { return router.state().location.text(); }

    // Each of these is built from the one before where it needs it: timers from clock,
    // notifications from timers. The list comes last, so it goes before the notifiers it refers
    // to.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
    ListEditModeNotifier editMode;
    BulkSelectionNotifier selection;
    AppNotificationHostController notifications{timers};
    AppRouter router{appRouteTable(), {}};
    std::unique_ptr<ModularContentList> list;
};

TEST_F(ModularContentListTest, TheModelKeepsItsContractThroughResetsMovesAndMarks) {
    make(editable(), {item("a"), item("b"), item("c"), item("p", kPinned)});
    // In Fatal mode the tester aborts on a breach of the model rules, so most of the steps below
    // need no expectation of their own.
    QAbstractItemModelTester tester(list->itemModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    editMode.enter(kList, {"p", "a", "b", "c"});
    // The target counts the rows before the move, as in Qt's beginMoveRows: with p, a, b, c,
    // target 4 means behind c, and a ends up in row 3.
    list->moveRow(1, 4);   // a to the end: a move
    list->moveRow(3, 1);   // back up: a move
    selection.start(kScope, {"b"});
    // The draft order and the selection still name rows that are gone now, and the model has to
    // cope with that.
    list->setItems({item("x"), item("a")});  // a reset
    editMode.cancel();
    list->setItems({});
    EXPECT_EQ(list->itemModel()->rowCount(), 0);
}

TEST_F(ModularContentListTest, RowsShowInBandsAndReadOutTheirTitles) {
    // Pinned rows come first and inactive ones last; inside a band the given order stays, so a is
    // before b.
    make(editable(), {item("a"), item("p", kPinned), item("i", kInactive), item("b")});
    EXPECT_EQ(shownIds(), (QStringList{"p", "a", "b", "i"}));
    EXPECT_EQ(list->itemModel()->index(1).data(Qt::AccessibleTextRole).toString(), "Class a");
}

TEST_F(ModularContentListTest, ALongPressStartsASelectionClicksToggleAndOutsideItAClickOpensTheRoute) {
    make(editable(), {item("a"), item("b"), item("c")});
    click(centreOf(1));
    EXPECT_EQ(location(), "/classes/b");
    longPress(0);
    EXPECT_EQ(selection.state().selectedIds, QSet<QString>{"a"});
    // The selection holds a from the long press; clicking c adds it and clicking a takes it out,
    // which leaves c.
    click(centreOf(2));
    click(centreOf(0));
    EXPECT_EQ(selection.state().selectedIds, QSet<QString>{"c"});
    EXPECT_EQ(location(), "/classes/b") << "taps while selecting only toggle";
}

TEST_F(ModularContentListTest, TheKeyboardAloneOpensSelectsAndToggles) {
    make(editable(), {item("a"), item("b"), item("c")});
    list->setFocus();
    list->setCurrentIndex(list->itemModel()->index(0));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(location(), "/classes/b");
    // Space starts a selection on b. Further down, Space adds c and Enter, which would otherwise
    // open the route, takes it out again.
    key(Qt::Key_Space);
    EXPECT_EQ(selection.state().selectedIds, QSet<QString>{"b"});
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(selection.state().selectedIds, (QSet<QString>{"b"})) << "Enter toggles c off again";
}

TEST_F(ModularContentListTest, InEditModeAHandleDragAndAltArrowsReorderMovableRowsOnly) {
    make(editable(), {item("p", kPinned), item("a"), item("b"), item("c")});
    // The draft is empty on purpose: the list fills it from its own rows, and that happens only
    // once events have run.
    editMode.enter(kList, {});
    QApplication::processEvents();
    EXPECT_EQ(editMode.state().draftOrder, (QStringList{"p", "a", "b", "c"})) << "the draft is seeded from the rows";

    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, handleOf(3));
    // The drop point lies inside the pinned row 0, where c may not go, so it lands in row 1.
    QTest::mouseMove(list->viewport(), rowRect(0).topLeft() + QPoint(40, 4));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowRect(0).topLeft() + QPoint(40, 4));
    EXPECT_EQ(shownIds(), (QStringList{"p", "c", "a", "b"})) << "dropped above the pinned row: first movable place";

    list->setFocus();
    // After the drag, row 1 is c. Alt and Down swap it with a, and the current row must follow to
    // 2, or a second key press would move another item.
    list->setCurrentIndex(list->itemModel()->index(1));
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(shownIds(), (QStringList{"p", "a", "c", "b"}));
    EXPECT_EQ(list->currentIndex().row(), 2) << "the current row moves with it";
    list->setCurrentIndex(list->itemModel()->index(0));
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(shownIds(), (QStringList{"p", "a", "c", "b"})) << "a pinned row stays";
    EXPECT_TRUE(editMode.state().isDirty);
}

TEST_F(ModularContentListTest, RemovingARowOffersUndoAndTheRestoreArrowOrDeleteBringsItBack) {
    make(editable(), {item("a"), item("b")});
    editMode.enter(kList, {"a", "b"});
    QApplication::processEvents();
    click(removeButtonOf(1));
    EXPECT_EQ(editMode.state().draftSoftDeleted, QSet<QString>{"b"});
    QApplication::processEvents();
    const auto& shown = notifications.state().active;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->request.message, "Item removed");
    ASSERT_TRUE(shown->request.action);
    EXPECT_EQ(shown->request.action->actionLabel(), "Undo");
    // The notice's own action is run directly, as its Undo button would, and has to take back the
    // mark on b.
    shown->request.action->run();
    EXPECT_TRUE(editMode.state().draftSoftDeleted.isEmpty());

    // Removing only marks the row, so it keeps its place and the same point now hits the restore
    // arrow.
    click(removeButtonOf(0));
    click(removeButtonOf(0));
    EXPECT_TRUE(editMode.state().draftSoftDeleted.isEmpty()) << "the restore arrow";
    list->setFocus();
    list->setCurrentIndex(list->itemModel()->index(0));
    key(Qt::Key_Delete);
    EXPECT_EQ(editMode.state().draftSoftDeleted, QSet<QString>{"a"});
    key(Qt::Key_Delete);
    EXPECT_TRUE(editMode.state().draftSoftDeleted.isEmpty());
    EXPECT_EQ(shownIds(), (QStringList{"a", "b"})) << "removed rows stay in the list until saved";
}

TEST_F(ModularContentListTest, AGridListShowsRowsInEditModeAndCardsAgainAfter) {
    ModularListOptions options = editable();
    options.grid = true;
    make(options, {item("a"), item("b"), item("c")});
    EXPECT_TRUE(list->showsGrid());
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    // No events are processed before the checks, so the view has to switch between cards and rows
    // while edit mode changes.
    editMode.enter(kList, {"a", "b", "c"});
    EXPECT_FALSE(list->showsGrid());
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    editMode.cancel();
    EXPECT_TRUE(list->showsGrid());
}

TEST_F(ModularContentListTest, TheRowsEnterInAStaggerOnceAndThenStayPut) {
    make(editable(), {item("a"), item("b"), item("c")});
    // Paints at once, so the entry is under way before the manual time moves.
    list->repaint();
    EXPECT_TRUE(list->entry().isRunning());
    EXPECT_FALSE(list->entry().frameFor(2).settled);
    animation.advanceMilliseconds(2000);
    EXPECT_FALSE(list->entry().isRunning());
    EXPECT_TRUE(list->entry().frameFor(2).settled);
    // Both ids are new to the list, so this shows that the stagger belongs to the first showing
    // and not to each new item.
    list->setItems({item("x"), item("y")});
    list->repaint();
    EXPECT_FALSE(list->entry().isRunning()) << "new items appear at once";
}

TEST(ModularContentListSkeleton, ItsPlaceholderCardsStandTwelveApart) {
    test::ManualAnimation animation;
    QList<QWidget*> cards;
    ModularContentListSkeleton skeleton(
        [&cards](int, bool) {
            auto* card = new QWidget;
            card->setFixedHeight(40);
            cards << card;
            return card;
        },
        6, {9, 0, 9, 0}, nullptr, animation.seams());
    skeleton.resize(400, 800);
    skeleton.show();
    QApplication::processEvents();
    ASSERT_EQ(cards.size(), 6);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a card at 0 with
    // height 40 has bottom 39, and the next at 52 gives 52 - 39 - 1 = 12.
    for (qsizetype at = 1; at < cards.size(); ++at)
        EXPECT_EQ(cards[at]->y() - cards[at - 1]->geometry().bottom() - 1, 12) << "between cards " << at - 1 << " and " << at;
}

}  // namespace
}  // namespace modular_content_list_test
}  // namespace sk
