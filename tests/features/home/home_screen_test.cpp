/*
 * Checks the home page at chosen sizes: the layout it takes, what its cards list, where keys and
 * clicks lead, and how often it is laid out and painted. Event filters on the application record
 * paints and resizes, and they see only what happens while they exist, so the order in which a
 * test makes the page, makes the filter and settles decides what is measured. Time passes through
 * the fixture's clock, timers and animation. Relative times are checked against a table, and the
 * last test compares pages with reference pictures.
 */
#include "features/home/home_featured.h"
#include "features/home/home_featured_notes.h"
#include "features/home/home_list_panel_card.h"
#include "features/home/home_quick_start_card.h"
#include "features/home/home_screen_fixture.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "support/image_comparison.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/layout/sliding_pager.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QPushButton>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace sk {
namespace home_screen_test {
namespace {

QStringList titlesOf(const HomeRowList& list) {
    QStringList titles;
    for (const HomeListRow& row : list.rowModel().rows()) titles << row.title;
    return titles;
}

class HomeScreenTest : public test::HomeScreenFixture {
protected:
    // Clears the focus first, so that no focus frame or text cursor gets into the picture.
    static QImage shotOf(QWidget& screen) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return screen.grab().toImage();
    }
};

TEST_F(HomeScreenTest, ShowsTheSkeletonOnlyUntilTheSourcesLoad) {
    // The last argument keeps the event loop from running, so the sources have not answered yet.
    auto screen = makeScreen({1400, 900}, false);
    EXPECT_TRUE(screen->showsSkeleton());
    EXPECT_TRUE(screen->skeleton()->isSkeletonEnabled());
    settle();
    EXPECT_FALSE(screen->showsSkeleton());
    EXPECT_FALSE(screen->skeleton()->isSkeletonEnabled());
}

TEST_F(HomeScreenTest, ChoosesItsLayoutFromTheRoomItIsGiven) {
    auto screen = makeScreen({1400, 900});
    struct Row {
        QSize size;
        bool wide, scrolls;
        int panels;
    };
    // A width of 960 gives the wide layout at 700 high but the compact one at 960 high, and 959 is
    // compact even at 500, so width and height both count. From 1400 x 900 to 1400 x 740 the
    // panels lose the 160 pixels the window loses, 428 to 268. At 735 the same sum would leave
    // 263; there the page scrolls and its panels are 300 high.
    const Row rows[] = {{{960, 700}, true, false, 266}, {{960, 960}, false, true, 300}, {{959, 500}, false, true, 300},
                        {{1400, 900}, true, false, 428}, {{1400, 740}, true, false, 268}, {{1400, 735}, true, true, 300}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size.width() << " x " << row.size.height());
        screen->resize(row.size);
        spinUntil([] { return false; });
        EXPECT_EQ(screen->layoutShown().wide, row.wide);
        EXPECT_EQ(screen->layoutShown().scrolls, row.scrolls);
        EXPECT_EQ(screen->activityCard()->height(), row.panels);
        EXPECT_EQ(screen->collectionsCard()->height(), row.panels);
        // The carousel exists in the compact layout alone; the wide one returns null here.
        EXPECT_EQ(screen->carousel() != nullptr, !row.wide);
        if (!row.scrolls) {
            // Without scrolling the content has to fit exactly, so the scroll bar has no range
            // left.
            EXPECT_EQ(screen->scrollArea()->verticalScrollBar()->maximum(), 0);
        }
    }
}

// The page says its height does not depend on its width, so the scroll area sizes it by its
// minimum: that has to be the height its rows take at every width, empty and filled, in each layout.
TEST_F(HomeScreenTest, ItsPageIsAsHighAsItsRowsAtEveryWidth) {
    // The empty round comes first because the term's work stays in the container once it is
    // stored.
    for (const bool filled : {false, true}) {
        if (filled) keepATermOfWork();
        auto screen = makeScreen({1400, 900});
        for (const QSize size :
             {QSize(960, 700), QSize(725, 751), QSize(959, 500), QSize(1400, 735), QSize(600, 2600)}) {
            SCOPED_TRACE(testing::Message()
                         << (filled ? "filled " : "empty ") << size.width() << " x " << size.height());
            screen->resize(size);
            spinUntil([] { return false; });
            const QScrollArea* area = screen->scrollArea();
            // The scroll area holds a column, and the page is the first item of that column's
            // layout.
            const QWidget* page = area->widget()->layout()->itemAt(0)->widget();
            const int rows = page->minimumSizeHint().height();
            // The widths run from nothing, through the page's present width, to more than these
            // windows give, so a row that wraps to another height at one of them is noticed.
            for (const int width : {0, 206, 480, page->width(), 1600})
                EXPECT_EQ(page->layout()->totalHeightForWidth(width), rows) << width;
            // Rows lower than the viewport do not leave a gap: the page is stretched to the
            // viewport's height.
            EXPECT_EQ(page->height(), std::max(rows, area->viewport()->height()));
        }
    }
}

// Keeps the width of the list card of `card` at each of its paints, from before it is made.
class PaintedWidths final : public QObject {
public:
    // A filter on the application sees the events of widgets that do not exist yet, so the card
    // need not be known here.
    explicit PaintedWidths(HomeListCard card) : card_(card) { qApp->installEventFilter(this); }
    QList<int> widths;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* painted = qobject_cast<const HomeListPanelCard*>(watched);
        if (event->type() == QEvent::Paint && painted && painted->card() == card_) widths << painted->width();
        // Returning false passes the event on, so watching does not change what is painted.
        return false;
    }

private:
    HomeListCard card_;
};

TEST_F(HomeScreenTest, PaintsTheCardsOfAPageThatScrollsOnlyAtTheWidthItsScrollBarLeaves) {
    // The first size scrolls in the compact layout and the second in the wide one.
    for (const QSize size : {QSize(725, 751), QSize(1400, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        auto screen = makeScreen(size, false);
        // Installed after the page is made but before the event loop runs in settle, so the first
        // paints are caught.
        const PaintedWidths painted(HomeListCard::activity);
        settle();
        ASSERT_TRUE(screen->scrollArea()->verticalScrollBar()->isVisible());
        ASSERT_FALSE(painted.widths.isEmpty());
        // The expected list repeats the final width as often as the card was painted: three paints
        // must have recorded that width three times. One early paint at the width without a scroll
        // bar makes the lists differ.
        EXPECT_EQ(painted.widths, QList<int>(painted.widths.size(), screen->activityCard()->width()));
    }
}

// Keeps, at the first paint of the home page's first quick-start card, the empty states' titles
// of the two list cards.
class TitlesAtFirstPaint final : public QObject {
public:
    explicit TitlesAtFirstPaint(const HomeScreen& screen) : screen_(screen) { qApp->installEventFilter(this); }
    std::optional<std::pair<QString, QString>> titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter runs before the widget gets its event, so the titles are read just
        // before the first card is drawn. Once they are set, later paints are ignored.
        if (event->type() == QEvent::Paint && !titles && qobject_cast<const HomeQuickStartCard*>(watched))
            titles = {{screen_.activityCard()->emptyState()->title(), screen_.collectionsCard()->emptyState()->title()}};
        return false;
    }

private:
    const HomeScreen& screen_;
};

class HomeScreenFirstPageTest : public test::HomeScreenFixture {
protected:
    // The list cards' empty states' titles at the first paint of a page of `size`, built (as in
    // the program) in a window that is on the screen already, and once it has settled.
    std::pair<std::pair<QString, QString>, std::pair<QString, QString>> titlesShown(QSize size) {
        // Declared before the screen, so the screen is destroyed first and takes itself out of the
        // window; in the other order the window would delete a child that the unique_ptr still
        // owns.
        QWidget window;
        window.resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::unique_ptr<HomeScreen> screen = makeScreen(size, false);
        screen->setParent(&window);
        // Changing the parent hides a widget, so the page has to be shown again.
        screen->show();
        const TitlesAtFirstPaint seen(*screen);
        settle();
        EXPECT_TRUE(seen.titles);
        // If no card was painted the first pair is empty strings, and the expectation before this
        // has already failed.
        return {seen.titles.value_or(std::pair<QString, QString>()),
                {screen->activityCard()->emptyState()->title(), screen->collectionsCard()->emptyState()->title()}};
    }
    const TextSetInstaller texts;
    const std::pair<QString, QString> filled{"No timeline yet", "No recently created classes"};
};

TEST_F(HomeScreenFirstPageTest, FillsTheListCardsItShowsBeforeItsFirstFrame) {
    // Both pairs are the same: the titles stand at the first paint and do not change while the
    // page settles.
    EXPECT_EQ(titlesShown({1400, 900}), std::pair(filled, filled));
}

TEST_F(HomeScreenFirstPageTest, FillsTheListCardBodiesBelowWhatItShowsAfterItsFirstFrame) {
    // The compact page shows the top of the activity card and none of its body.
    EXPECT_EQ(titlesShown({725, 751}), std::pair(std::pair<QString, QString>(), filled));
}

// Keeps the widths each scrolled column is laid out at, from before it is made: a new width
// each time it changes.
class LaidOutWidths final : public QObject {
public:
    LaidOutWidths() { qApp->installEventFilter(this); }
    QList<int> of(const QWidget* column) const { return widths_.value(column); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // In a QScrollArea the content's parent is the viewport and the viewport's parent is the
        // area, so this test on the grandparent lets only scrolled columns through.
        if (event->type() != QEvent::Resize || !widget || !widget->parentWidget() ||
            !qobject_cast<const QScrollArea*>(widget->parentWidget()->parentWidget()))
            return false;
        QList<int>& widths = widths_[widget];
        const int width = static_cast<const QResizeEvent*>(event)->size().width();
        // A resize that changes just the height adds nothing: widths of 700, 700 and 685 are kept
        // as 700, 685.
        if (widths.isEmpty() || widths.back() != width) widths << width;
        return false;
    }

private:
    // The pointers serve as keys and are never followed, so an entry for a widget that has since
    // been deleted does no harm while the filter lives.
    QHash<const QWidget*, QList<int>> widths_;
};

TEST_F(HomeScreenTest, LaysOutAPageThatScrollsOnceAtTheWidthItsScrollBarLeavesAndOneThatFitsAtItsWidth) {
    struct Row {
        QSize size;
        bool scrolls;
    };
    for (const Row row : {Row{{725, 751}, true}, Row{{1400, 700}, true}, Row{{600, 2600}, false}}) {
        SCOPED_TRACE(testing::Message() << row.size.width() << " x " << row.size.height());
        // Made before the page, because the column may get its first width while the page is being
        // built.
        const LaidOutWidths laidOut;
        auto screen = makeScreen(row.size, false);
        settle();
        const QScrollArea* area = screen->scrollArea();
        const QWidget* column = area->widget();
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), row.scrolls);
        // The scroll bar takes its width from the viewport, so a page that scrolls has that much
        // less room than the area.
        EXPECT_EQ(area->viewport()->width(), area->width() - (row.scrolls ? area->verticalScrollBar()->width() : 0));
        EXPECT_EQ(column->width(), area->viewport()->width());
        // A single entry means the column was not laid out first at the full width and then again
        // beside the scroll bar.
        if (row.scrolls) EXPECT_EQ(laidOut.of(column), QList<int>{column->width()});
    }
}

TEST_F(HomeScreenTest, AnEmptyProgramShowsThreeStepsAndEveryEmptyState) {
    const TextSetInstaller texts;
    auto screen = makeScreen({1400, 900});
    const std::vector<HomeQuickStartCard*> cards = screen->quickStartCards();
    // With nothing stored the page shows three numbered steps; the test with a term's work finds
    // two taller cards with previews in their place.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->headingText(), "1) Create or Get a Form from Shop");
    EXPECT_EQ(cards[1]->headingText(), "2) Fill & Save a Form");
    EXPECT_EQ(cards[2]->headingText(), "3) View & Export Form");
    EXPECT_EQ(cards[0]->height(), 112);
    EXPECT_EQ(screen->activityCard()->emptyState()->title(), "No timeline yet");
    EXPECT_EQ(screen->collectionsCard()->emptyState()->title(), "No recently created classes");
    EXPECT_EQ(screen->tourTarget()->title(), "Home");
    QTest::mouseClick(cards[0]->headingTarget(), Qt::LeftButton);
    EXPECT_EQ(visited, QStringList{"/forms/shop"});
}

TEST_F(HomeScreenTest, ListsTheTermsWorkAndEveryTapGoesToItsLocation) {
    keepATermOfWork();
    auto screen = makeScreen({1400, 900});
    const HomeRowList& timeline = *screen->activityCard()->rows();
    QAbstractItemModelTester tester(&screen->activityCard()->rows()->rowModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // Newest first: class "4 Cekal", records "r1" and "r2", the forms "Spelling Test" and "Reading
    // Log", the group, and class "5 Amanah".
    EXPECT_EQ(titlesOf(timeline), (QStringList{"Class created", "Record saved", "Record saved", "Form created",
                                               "Form created", "Group created", "Class created"}));
    // The class is 48 hours less one minute old, just short of "2 days ago".
    EXPECT_EQ(timeline.rowModel().rowAt(0).trailing, "Yesterday");
    EXPECT_EQ(timeline.rowModel().rowAt(1).subtitle, "Reading Log • 5 Amanah");
    EXPECT_EQ(timeline.rowModel().rowAt(1).trailing, "2 days ago");
    // "r2" was saved without a class, so general words stand where the class name would be.
    EXPECT_EQ(timeline.rowModel().rowAt(2).subtitle, "Reading Log • Saved Record");
    EXPECT_EQ(timeline.rowModel().rowAt(3).subtitle, "Spelling Test - v1");
    EXPECT_EQ(titlesOf(*screen->collectionsCard()->rows()), (QStringList{"4 Cekal", "5 Amanah"}));

    const std::vector<HomeQuickStartCard*> cards = screen->quickStartCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->height(), 176);
    ASSERT_EQ(cards[0]->previewTiles().size(), 2u);
    // Both records belong to "Reading Log", and the newer one gives the time. "Spelling Test" has
    // no records, so its line holds only its own age: 22 days less a minute, which is 3 whole
    // weeks.
    EXPECT_EQ(cards[0]->previewTiles()[0]->row().subtitle, "2 records • 2 days ago");
    EXPECT_EQ(cards[0]->previewTiles()[1]->row().subtitle, "3 weeks ago");
    EXPECT_EQ(cards[1]->previewTiles()[1]->row().subtitle, "Saved Record • 3 days ago");

    // A click on a heading, the Return key on a preview tile and a click on a timeline row are
    // tried in turn, and the routes must arrive in that order.
    QTest::mouseClick(cards[0]->headingTarget(), Qt::LeftButton);
    cards[1]->previewTiles()[0]->setFocus();
    QTest::keyClick(cards[1]->previewTiles()[0], Qt::Key_Return);
    QTest::mouseClick(screen->activityCard()->rows()->viewport(), Qt::LeftButton, {},
                      screen->activityCard()->rows()->rowRect(0).center());
    // The class id is generated, so the third route is compared with itself; this line settles the
    // first two routes and the number of them, and the next one checks the beginning of the third.
    EXPECT_EQ(visited, (QStringList{"/forms", "/records/r1", visited.value(2)}));
    EXPECT_TRUE(visited.value(2).startsWith("/classes/"));

    // A record saved with the page open takes the first preview of the same card.
    HomePreviewTile* first = cards[1]->previewTiles()[0];
    keep("r3", container->read(formTemplateServiceProvider).getAllFormTemplates().value().front(), "4 Cekal", 0);
    settle();
    // Asserted before `first` is used again: the tile belongs to this card, and its pointer could
    // not be relied on if the cards had been made anew.
    ASSERT_EQ(screen->quickStartCards()[1], cards[1]);
    EXPECT_EQ(first->row().subtitle, "4 Cekal • Just now");
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(visited.last(), "/records/r3");
    EXPECT_EQ(titlesOf(*screen->activityCard()->rows()).front(), "Record saved");
}

// The window's paint passes of a page and the widgets each paint reached.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& page) : page_(page) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    int passes = 0;
    QList<const QWidget*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends an UpdateRequest to a window when its waiting repaints are to be carried out,
        // so the count is one per paint pass. The watched page must itself be the window.
        if (event->type() == QEvent::UpdateRequest && watched == &page_) ++passes;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A widget is not its own ancestor, so paints of the page itself are left out and those of
        // its descendants are kept.
        if (event->type() == QEvent::Paint && widget && page_.isAncestorOf(widget)) painted << widget;
        return false;
    }

private:
    QWidget& page_;
};

TEST_F(HomeScreenTest, ARecordSavedWithThePageOpenIsPaintedInOnePass) {
    keepATermOfWork();
    auto screen = makeScreen({1400, 900});
    const HomeRowList& timeline = *screen->activityCard()->rows();
    const PaintWatch watch(*screen);
    keep("r3", container->read(formTemplateServiceProvider).getAllFormTemplates().value().front(), "4 Cekal", 0);
    // Waits for the timeline to be painted, and settling afterwards gives a late second pass the
    // chance to show up in the count.
    ASSERT_TRUE(spinUntil([&] { return watch.painted.contains(timeline.viewport()); }));
    settle();
    ASSERT_EQ(timeline.rowModel().rowAt(0).route, "/records/r3");
    EXPECT_EQ(watch.passes, 1) << "the timeline's new rows are painted with the previews, not a turn later";
    const std::vector<HomeQuickStartCard*> cards = screen->quickStartCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(watch.painted.contains(cards[1]->previewTiles()[0])) << "the newest record's preview";
    // What the window shows after painting only what changed is the page drawn whole.
    const QImage shown = screen->screen()->grabWindow(screen->winId()).toImage();
    EXPECT_EQ(test::largestChannelDifference(shown, screen->grab().toImage()), 0);

    // And so after each of the saves that follow, the rows moving down past the kept pictures of
    // the rows before them.
    const FormTemplate form = container->read(formTemplateServiceProvider).getAllFormTemplates().value().back();
    std::int64_t secondsLater = 0;
    for (const auto& [id, className] : std::vector<std::pair<QString, std::optional<QString>>>{
             {"r4", std::nullopt}, {"r5", QStringLiteral("5 Amanah")}, {"r6", QStringLiteral("4 Cekal")}}) {
        // Each newer than the last by a second, within the minute the labels count in.
        const PaintWatch next(*screen);
        // The seconds are raised before use, which dates "r4", "r5" and "r6" 1, 2 and 3 seconds
        // after the clock's time. Each is therefore the newest record and must take row 0.
        keepAt(id, form, className,
               Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + ++secondsLater * 1'000'000));
        ASSERT_TRUE(spinUntil([&] { return next.painted.contains(timeline.viewport()); })) << id.toStdString();
        settle();
        EXPECT_EQ(timeline.rowModel().rowAt(0).route, "/records/" + id);
        EXPECT_EQ(next.passes, 1) << id.toStdString();
        const QImage after = screen->screen()->grabWindow(screen->winId()).toImage();
        EXPECT_EQ(test::largestChannelDifference(after, screen->grab().toImage()), 0) << id.toStdString();
    }
}

TEST_F(HomeScreenTest, TheSectionMenuWorksFromTheKeyboardAndTheChoiceOutlivesAResize) {
    keepATermOfWork();
    const TextSetInstaller texts;
    auto screen = makeScreen({700, 900});
    ASSERT_FALSE(screen->layoutShown().wide);
    AppAnchorMenuButton& menu = *screen->activityCard()->sectionMenu();
    menu.trigger()->setFocus();
    QTest::keyClick(menu.trigger(), Qt::Key_Space);
    // Opening the menu moves the focus to its list, and the keys that follow go to whatever has
    // the focus, so the test waits for that.
    ASSERT_TRUE(spinUntil([] { return qobject_cast<AnchorChoiceList*>(QApplication::focusWidget()) != nullptr; }));
    QStringList labels;
    for (const AppAnchorMenuEntry& entry : menu.entries()) labels << entry.label.value_or(QString());
    EXPECT_EQ(labels, (QStringList{"History Timeline", "Recently Used Forms", "Recently Saved Records"}));
    EXPECT_TRUE(menu.entries()[0].selected);
    // The list starts on the selected first entry, so two steps down reach the third, the saved
    // records.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(screen->activityCard()->section(), HomeListSection::records);
    // Both records were made from "Reading Log", so the two rows carry the same title.
    EXPECT_EQ(titlesOf(*screen->activityCard()->rows()), (QStringList{"Reading Log", "Reading Log"}));

    // The new width changes the compact layout to the wide one, which must take over the chosen
    // section.
    screen->resize(1400, 900);
    QApplication::processEvents();
    ASSERT_TRUE(screen->layoutShown().wide);
    EXPECT_EQ(screen->activityCard()->section(), HomeListSection::records);
    EXPECT_TRUE(screen->activityCard()->sectionMenu()->entries()[2].selected);
    EXPECT_EQ(screen->activityCard()->rows()->rowModel().rowAt(1).subtitle, "Saved Record • 3 days ago");
}

// The carousel's arrows and the list cards' pictures and gears are drawn in the theme's colours:
// a page kept open across a change of theme draws them in the new one.
TEST_F(HomeScreenTest, APageKeptWhileTheThemeChangesLooksAsOneMadeInTheNewTheme) {
    keepATermOfWork();
    test::expectAKeptPageFollowsEachThemeChange([this] { return makeScreen({700, 900}); }, [this](QWidget& page) {
        settle();
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return page.grab().toImage();
    });
}

TEST_F(HomeScreenTest, TheCarouselPagesWithItsArrowsAndDots) {
    auto screen = makeScreen({700, 900});
    HomeFeaturedCarousel& carousel = *screen->carousel();
    EXPECT_FALSE(carousel.previousArrow()->isEnabled());
    EXPECT_TRUE(carousel.nextArrow()->isEnabled());
    EXPECT_EQ(carousel.previousArrow()->toolTip(), "Previous page");
    carousel.nextArrow()->setFocus();
    QTest::keyClick(carousel.nextArrow(), Qt::Key_Space);
    // The page number changes as soon as the key is pressed, while the pager is still sliding.
    EXPECT_EQ(screen->controller().state().view.featuredPage, 1);
    EXPECT_TRUE(carousel.pager()->isSliding());
    // No animation time has passed, so the new page's dot still has its resting width of 8.
    EXPECT_DOUBLE_EQ(carousel.dots()->dotWidth(1), 8);
    // After 90 ms the dot is between its two widths, 8 and 22; the 200 ms that follow bring the
    // slide to its end.
    animation.advanceMilliseconds(90);
    EXPECT_GT(carousel.dots()->dotWidth(1), 8);
    EXPECT_LT(carousel.dots()->dotWidth(1), 22);
    animation.advanceMilliseconds(200);
    EXPECT_FALSE(carousel.pager()->isSliding());
    EXPECT_DOUBLE_EQ(carousel.dots()->dotWidth(1), 22);
    EXPECT_DOUBLE_EQ(carousel.dots()->dotWidth(0), 8);
    EXPECT_TRUE(carousel.previousArrow()->isEnabled());
    EXPECT_FALSE(carousel.nextArrow()->isEnabled());
    // The page outlives a switch to the wide layout and back.
    screen->resize(1400, 900);
    QApplication::processEvents();
    screen->resize(700, 900);
    QApplication::processEvents();
    EXPECT_EQ(screen->carousel()->page(), 1);
    // A swipe to the right goes back a page, a short one does nothing.
    QWidget* panels = screen->carousel()->pager();
    QTest::mousePress(panels, Qt::LeftButton, {}, QPoint(100, 100));
    // Moving 20 pixels is too little to turn the page, while the 200 pixels of the next swipe are
    // enough.
    QTest::mouseRelease(panels, Qt::LeftButton, {}, QPoint(120, 100));
    EXPECT_EQ(screen->controller().state().view.featuredPage, 1);
    QTest::mousePress(panels, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(panels, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(screen->controller().state().view.featuredPage, 0);
    // The slide is finished before the next swipe begins, so each swipe starts from a page at
    // rest.
    animation.advanceMilliseconds(300);
    QTest::mousePress(panels, Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseRelease(panels, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(screen->controller().state().view.featuredPage, 1);
    animation.advanceMilliseconds(300);
    // The notes card is looked for on the second page, the one the last swipe returned to.
    auto* notes = screen->carousel()->pager()->page(1)->findChild<HomeFeaturedCard*>();
    ASSERT_NE(notes, nullptr);
    QTest::mouseClick(notes->action(), Qt::LeftButton);
    EXPECT_EQ(visited, QStringList{"/home/notes"});
}

// The carousel's second page costs nothing until it is turned to or its card is asked for; made
// then, its card shows what the same card of the wide layout shows.
TEST_F(HomeScreenTest, TheCarouselMakesTheNotesCardWhenItsPageIsFirstShownOrTheCardAskedFor) {
    keepATermOfWork();
    // The wide page is kept alive as the model against which both compact pages are compared.
    auto wide = makeScreen({1400, 900});
    const HomeFeaturedNotesBody& shown = *wide->featuredCard(HomeFeaturedPanel::notes)->notesBody();
    ASSERT_EQ(shown.fallbackClasses().size(), 2u);
    // The card is made in one of two ways: in the first round by turning to its page, in the
    // second by asking the screen for it.
    for (const bool turned : {true, false}) {
        auto screen = makeScreen({700, 900});
        HomeFeaturedCarousel& carousel = *screen->carousel();
        ASSERT_NE(carousel.madeCard(HomeFeaturedPanel::image), nullptr);
        EXPECT_EQ(carousel.madeCard(HomeFeaturedPanel::notes), nullptr) << "turned " << turned;
        if (turned) {
            QTest::keyClick(carousel.nextArrow(), Qt::Key_Space);
            // Checked before settling: the card has to exist as soon as the page is turned, not a
            // turn of the event loop later.
            ASSERT_NE(carousel.madeCard(HomeFeaturedPanel::notes), nullptr);
            settle();
        }
        HomeFeaturedCard* notes = screen->featuredCard(HomeFeaturedPanel::notes);
        ASSERT_NE(notes, nullptr);
        // Asking the screen must hand out the carousel's own card and not make a second one.
        EXPECT_EQ(notes, carousel.madeCard(HomeFeaturedPanel::notes));
        // A card that was merely asked for lies on a page not yet turned to, so it exists without
        // being visible.
        EXPECT_EQ(notes->isVisible(), turned);
        EXPECT_EQ(notes->notesBody()->fallbackClasses(), shown.fallbackClasses()) << "turned " << turned;
        EXPECT_EQ(notes->notesBody()->showsEmptyState(), shown.showsEmptyState());
        EXPECT_EQ(notes->action()->text(), HomeTexts::manageNotes());
    }
}

TEST_F(HomeScreenTest, TheTimelineRowsAreReachedByTabAndOpenedByEnterOrSpace) {
    keepATermOfWork();
    auto screen = makeScreen({1400, 900});
    HomeRowList& rows = *screen->activityCard()->rows();
    rows.setFocus();
    QTest::keyClick(&rows, Qt::Key_Tab);
    QTest::keyClick(&rows, Qt::Key_Tab);
    // The row reached is read from the list and not fixed, since the test needs only that Tab
    // moved past the first row.
    const int reached = rows.currentIndex().row();
    EXPECT_GE(reached, 1);
    QTest::keyClick(&rows, Qt::Key_Space);
    // Space and Enter must both open the row, hence two routes.
    QTest::keyClick(&rows, Qt::Key_Enter);
    ASSERT_EQ(visited.size(), 2);
    EXPECT_EQ(visited[0], rows.rowModel().rowAt(reached).route);
}

TEST_F(HomeScreenTest, TheLabelsMoveOnEachMinute) {
    keepATermOfWork();
    const TextSetInstaller texts;
    later(-(60 * 24 * 2 - 2));  // the newest record two minutes old
    auto screen = makeScreen({1400, 900});
    HomeRowList& timeline = *screen->activityCard()->rows();
    // The newest row is the class "4 Cekal". It was 2 days less 1 minute old, and the clock went
    // back 2 days less 2 minutes, which leaves one minute.
    EXPECT_EQ(timeline.rowModel().rowAt(0).trailing, "1 minute ago");
    // A model that is reset loses its current index, so a current row shows whether the labels
    // were changed in place.
    timeline.setCurrentIndex(timeline.rowModel().index(2, 0));
    const HomePreviewTile* tile = screen->quickStartCards()[0]->previewTiles()[0];
    timers.advanceMilliseconds(60'000);
    QApplication::processEvents();
    EXPECT_EQ(timeline.rowModel().rowAt(0).trailing, "2 minutes ago");
    // Only the words change: the keyboard's row and the cards stay.
    EXPECT_EQ(timeline.currentIndex().row(), 2);
    EXPECT_EQ(screen->quickStartCards()[0]->previewTiles()[0], tile);
}

TEST(HomeTexts, WordsEveryRelativeTimeInBothLanguages) {
    const TextSetInstaller guard;
    TextSetInstaller texts;
    const Timestamp now = Timestamp::fromMicrosecondsSinceEpoch(1'760'000'000'000'000);
    // A negative number of seconds gives a time that lies ahead of `now`.
    const auto ago = [&](std::int64_t seconds) {
        return HomeTexts::relativeTime(Timestamp::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - seconds * 1'000'000), now);
    };
    constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86'400;
    struct Row {
        std::int64_t seconds;
        const char* english;
        const char* malay;
    };
    // Units are whole and rounded down: 29 days are 4 weeks, 30 days start the months, 59 days are
    // still 1 month, and 400 days are 13. "Yesterday" covers 24 hours up to 48 by elapsed time,
    // whatever the calendar day. A time 10 minutes ahead reads as "Just now".
    const Row rows[] = {
        {30, "Just now", "Sebentar tadi"},
        {-10 * kMinute, "Just now", "Sebentar tadi"},
        {kMinute, "1 minute ago", "1 minit yang lalu"},
        {59 * kMinute, "59 minutes ago", "59 minit yang lalu"},
        {60 * kMinute, "1 hour ago", "1 jam yang lalu"},
        {23 * kHour + 59 * kMinute, "23 hours ago", "23 jam yang lalu"},
        {24 * kHour, "Yesterday", "Semalam"},
        {47 * kHour, "Yesterday", "Semalam"},
        {48 * kHour, "2 days ago", "2 hari yang lalu"},
        {6 * kDay + 23 * kHour, "6 days ago", "6 hari yang lalu"},
        {7 * kDay, "1 week ago", "1 minggu yang lalu"},
        {29 * kDay, "4 weeks ago", "4 minggu yang lalu"},
        {30 * kDay, "1 month ago", "1 bulan yang lalu"},
        {59 * kDay, "1 month ago", "1 bulan yang lalu"},
        {60 * kDay, "2 months ago", "2 bulan yang lalu"},
        {400 * kDay, "13 months ago", "13 bulan yang lalu"},
    };
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        for (const Row& row : rows) EXPECT_EQ(ago(row.seconds), malay ? row.malay : row.english) << row.seconds;
        EXPECT_EQ(HomeTexts::recordCount(1), malay ? "1 rekod" : "1 record");
        EXPECT_EQ(HomeTexts::recordCount(2), malay ? "2 rekod" : "2 records");
        EXPECT_EQ(HomeTexts::savedRecord(), malay ? "Rekod Disimpan" : "Saved Record");
        EXPECT_EQ(HomeTexts::emptyTitle(HomeListSection::timeline), malay ? "Belum ada garis masa" : "No timeline yet");
    }
}

TEST_F(HomeScreenTest, LooksAsDesignedEmptyAndFilledWideAndCompact) {
    // A fixed time zone keeps whatever the page derives from local time the same on every machine.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    // `filling` becomes part of the picture's name, so the same code serves the empty and the
    // filled page; a page is made afresh for each look and size.
    const auto shoot = [&](const char* filling) {
        for (const test::Look look : test::kAllLooks) {
            SCOPED_TRACE(test::lookName(look));
            const test::InstalledTheme theme(look.dark);
            TextSetInstaller texts;
            texts.use(test::localeOf(look.malay));
            for (const auto& [layout, size] : {std::pair{"wide", QSize(1280, 820)}, std::pair{"compact", QSize(600, 1200)}}) {
                auto screen = makeScreen(size);
                const QString name = QStringLiteral("home_%1_%2").arg(QLatin1String(filling), QLatin1String(layout));
                EXPECT_TRUE(test::matchesThemedReference(shotOf(*screen), name, look.dark, look.malay)) << name.toStdString();
            }
        }
    };
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        // Left unsettled, so the picture is taken while the skeleton still stands for the content.
        auto loading = makeScreen({1280, 820}, false);
        ASSERT_TRUE(loading->showsSkeleton());
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*loading), "home_skeleton", dark));
    }
    // The empty pictures are taken before the term's work is stored, since it cannot be taken out
    // of the container again here.
    shoot("empty");
    keepATermOfWork();
    shoot("filled");
}

}  // namespace
}  // namespace home_screen_test
}  // namespace sk
