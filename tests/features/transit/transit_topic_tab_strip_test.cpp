/*
 * Drives the tab strip widget with real Qt wheel and mouse events and reads back its geometry and
 * signals. Time stands still unless a test moves it: the strip gets its timers and animation from
 * the fixture's manual doubles, so a glide can be sampled midway. The shared builder returns a
 * strip that is already sized, filled and shown, with the first tab as the selected one.
 */
#include "features/transit/transit_topic_tab_strip.h"

#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace sk {
namespace transit_topic_tab_strip_test {
namespace {

using Tab = TransitTopicTabStrip::Tab;

class TransitTopicTabStripTest : public ::testing::Test {
protected:
    // The list must not be empty, because its first entry supplies the selected id. Events are
    // processed after show so that the tests measure a strip that has handled its first resize and
    // show events.
    std::unique_ptr<TransitTopicTabStrip> makeStrip(const QList<Tab>& tabs, int width) {
        auto strip = std::make_unique<TransitTopicTabStrip>(timers, animation.seams());
        strip->resize(width, TransitTopicTabStrip::kHeight);
        strip->setTabs(tabs, tabs.front().id, std::nullopt);
        strip->show();
        QApplication::processEvents();
        return strip;
    }
    static void wheel(QWidget& target, int angle) {
        QWheelEvent event(QPointF(20, 20), target.mapToGlobal(QPointF(20, 20)), {}, QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &event);
    }

    // Declared before the timers, which are built on it; members are initialised in declaration
    // order.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
};

TEST_F(TransitTopicTabStripTest, TabsScrollOnlyWhenTheyDoNotFitAndTheWheelGlidesThemSideways) {
    const QList<Tab> tabs{{"a", "Unit 1", "Unit 1"}, {"b", "Unit 2", "Unit 2"}};
    auto fitting = makeStrip(tabs, 600);
    EXPECT_FALSE(fitting->scrolls());
    // QRect::right() is the last pixel inside the rectangle, so a neighbour without a gap starts
    // at right() + 1. For the same reason a strip 400 wide ends at 399 below.
    EXPECT_EQ(fitting->addTabRect().left(), fitting->tabRect(1).right() + 1) << "the add tab follows the last tab";

    const QList<Tab> long_{{"a", "A very long title of a topic page about fractions", ""},
                           {"b", "Another long title of a topic page about decimals", ""}};
    auto scrolling = makeStrip(long_, 400);
    ASSERT_TRUE(scrolling->scrolls());
    EXPECT_EQ(scrolling->addTabRect().right(), 399) << "the add tab stays at the end";
    wheel(*scrolling, -120);
    animation.advanceMilliseconds(100);
    const int midway = scrolling->scrollOffset();
    animation.advanceMilliseconds(700);
    // Two samples, at 100 ms and 800 ms, tell a glide from a jump: a jump would already be at its
    // final offset in the first one.
    EXPECT_GT(midway, 0);
    EXPECT_GT(scrolling->scrollOffset(), midway);
}

TEST_F(TransitTopicTabStripTest, TheCloseMarkShowsOnTheSelectedTabOnlyWithMoreThanOnePage) {
    auto one = makeStrip({{"a", "Topik 1", ""}}, 600);
    EXPECT_TRUE(one->closeMarkRect().isEmpty());
    auto two = makeStrip({{"a", "Topik 1", ""}, {"b", "Topik 2", ""}}, 600);
    ASSERT_FALSE(two->closeMarkRect().isEmpty());
    EXPECT_TRUE(two->tabRect(0).contains(two->closeMarkRect()));
    QSignalSpy deletes(two.get(), &TransitTopicTabStrip::deleteRequested);
    QTest::mouseClick(two.get(), Qt::LeftButton, {}, two->closeMarkRect().center());
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.at(0).at(0).toString(), "a");

    // The test leaves the tabs as they are after deleteRequested, so "a" is still the selected tab
    // for the double clicks.
    QSignalSpy renames(two.get(), &TransitTopicTabStrip::renameRequested);
    QTest::mouseDClick(two.get(), Qt::LeftButton, {}, two->tabRect(1).center());
    EXPECT_EQ(renames.count(), 0) << "only the selected tab is renamed";
    QTest::mouseDClick(two.get(), Qt::LeftButton, {}, two->tabRect(0).topLeft() + QPoint(8, 12));
    EXPECT_EQ(renames.count(), 1);
}

}  // namespace
}  // namespace transit_topic_tab_strip_test
}  // namespace sk
