/*
 * Exercises the usage statistics page, its activity chart and the recent activity timeline with
 * Google Test and Qt widgets. The fixture holds one statistics value, and each page reads it
 * through a feed function. A test puts a value in place, opens a page and compares the labels,
 * tiles and model roles it finds. Replacing the value does not tell an open page, so showState()
 * has to follow set() before anything is checked again. The timeline model is also tested without
 * a page, and a time zone guard covers tests that pin the zone.
 */
#include "features/account/account_usage_recent_activity_screen.h"
#include "features/account/account_usage_screen.h"
#include "features/account/usage_activity_chart_view.h"
#include "features/account/usage_timeline_delegate.h"
#include "features/account/usage_timeline_model.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "support/time_zone_guard.h"
#include "ui/router/route_table.h"
#include "ui/router/app_router.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace usage_screens_test {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid ISO 8601 time.
Timestamp at(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

// Event n lies n hours before 2025-03-04 10:00 UTC, so a higher number is an older event. A
// missing label becomes "Group n", and passing std::nullopt does the same, so a blank label has to
// be given as text.
UsageRecentEvent event(int n, UsageEventKind kind = UsageEventKind::created,
                       UsageSubjectKind subject = UsageSubjectKind::group, std::optional<QString> label = std::nullopt) {
    UsageRecentEvent e;
    e.id = QString::number(n);
    // The LL literals keep the sum in 64 bits: the result is about 1.7e15 microseconds, far beyond
    // a 32-bit int.
    e.timestamp = Timestamp::fromMicrosecondsSinceEpoch((1'741'082'400LL - n * 3'600LL) * 1'000'000LL);
    e.kind = kind;
    e.subject = subject;
    e.subjectLabel = label ? label : std::optional(QStringLiteral("Group %1").arg(n));
    return e;
}

// The list runs newest first, because event(0) is the latest. A count of zero leaves it empty.
UsageStatsState withEvents(int count) {
    UsageStatsState usage;
    for (int i = 0; i < count; ++i) usage.recentEvents.push_back(event(i));
    return usage;
}

class UsageScreensTest : public ::testing::Test {
protected:
    UsageStatsFeed feed() {
        // The written return type makes the lambda hand out a reference to the member. With a
        // deduced type it would return a copy, and the feed would no longer have the promised
        // signature's lasting object behind it.
        return [this]() -> const AsyncValue<UsageStatsState>& { return value; };
    }
    void set(AsyncValue<UsageStatsState> next) { value = std::move(next); }

    // Works for any page that is built from a feed and a router. The page belongs to the test
    // body, so it is gone before the fixture members it refers to.
    template <class W>
    std::unique_ptr<W> shown(QSize size = {900, 1400}) {
        auto page = std::make_unique<W>(feed(), router);
        page->resize(size);
        page->show();
        // Delivers the pending show, resize and layout events, so that checks of visibility and
        // geometry see a finished page.
        QApplication::processEvents();
        return page;
    }

    // Searches the whole subtree by object name. The texts come in the order findChildren() gives,
    // and the expected lists below rely on it.
    static QStringList texts(const QWidget& root, const QString& name) {
        QStringList found;
        for (const QLabel* label : root.findChildren<QLabel*>(name)) found << label->text();
        return found;
    }

    // Starts as loaded but empty statistics, so a test that never calls set() sees a fresh device
    // and not a loading page.
    AsyncValue<UsageStatsState> value = AsyncValue<UsageStatsState>::data(UsageStatsState::empty());
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
};

TEST_F(UsageScreensTest, FreshDeviceShowsEveryZeroAndPlaceholder) {
    const test::TimeZoneGuard zone("UTC");
    auto page = shown<AccountUsageScreen>();
    ASSERT_NE(page->cards(), nullptr);
    const QStringList values = texts(*page->cards(), "UsageMetricValue");
    // Eight copies of "0", so this checks the number of metric values as well as their text.
    EXPECT_EQ(values, QStringList(8, "0"));
    EXPECT_EQ(page->chart(), nullptr);
    ASSERT_NE(page->cards()->findChild<QLabel*>("UsageChartEmpty"), nullptr);
    EXPECT_EQ(page->cards()->findChild<QLabel*>("UsageChartEmpty")->text(), "No tracked activity yet.");
    // The order counts: the fourth row names the device even with no activity, and the fifth has a
    // placeholder of its own.
    EXPECT_EQ(texts(*page->cards(), "UsageRowValue"),
              (QStringList{"No activity yet", "No activity yet", "No activity yet", "This device", "Not tracked yet",
                           "No activity yet"}));
    EXPECT_FALSE(page->cards()->findChild<QPushButton*>("UsageViewAllButton")->isEnabled());
    EXPECT_NE(page->cards()->findChild<QLabel*>("UsageRecentEmpty"), nullptr);
    EXPECT_EQ(page->tourTarget()->title(), "Usage");

    auto timeline = shown<AccountUsageRecentActivityScreen>();
    EXPECT_EQ(timeline->countChip()->text(), "0 tracked actions");
    EXPECT_TRUE(timeline->emptyBlock()->isVisible());
    EXPECT_FALSE(timeline->timeline()->isVisible());
}

TEST_F(UsageScreensTest, LoadingAndFailureKeepTheHeader) {
    set(AsyncValue<UsageStatsState>::loading());
    auto page = shown<AccountUsageScreen>();
    EXPECT_TRUE(page->isLoading());
    EXPECT_TRUE(page->tourTarget()->isVisible());
    set(AsyncValue<UsageStatsState>::error(QStringLiteral("Null check operator used on a null value")));
    page->showState();
    // The page words the failure itself; the error's own text must not reach the user.
    EXPECT_EQ(page->message()->text(), "Unable to load usage statistics right now.");
    EXPECT_TRUE(page->message()->isVisible());
    EXPECT_EQ(page->cards(), nullptr);

    auto timeline = shown<AccountUsageRecentActivityScreen>();
    EXPECT_EQ(timeline->message()->text(), "Unable to load recent activity right now.");
}

// Six is the boundary: with six events the list is complete, with seven the page still builds six
// tiles but the subtitle has to say that they are only the latest.
TEST_F(UsageScreensTest, ListsSixEventsAndSaysWhenThereAreMore) {
    struct Case {
        int events;
        const char* subtitle;
    };
    for (const Case& c : {Case{6, "Recent actions tracked on this device."},
                          Case{7, "Showing the latest 6 actions tracked on this device."}}) {
        set(AsyncValue<UsageStatsState>::data(withEvents(c.events)));
        auto page = shown<AccountUsageScreen>();
        EXPECT_EQ(page->cards()->findChild<QLabel*>("UsageRecentSubtitle")->text(), c.subtitle);
        EXPECT_EQ(page->cards()->findChildren<QWidget*>("UsageRecentEventTile").size(), 6);
        QPushButton* viewAll = page->cards()->findChild<QPushButton*>("UsageViewAllButton");
        EXPECT_TRUE(viewAll->isEnabled());
    }
}

TEST_F(UsageScreensTest, ChartLabelsTheNewestBucketsAndCountsItsAxis) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    UsageStatsState usage;
    for (int i = 0; i < 20; ++i) {
        // Buckets start on 1 January 2025 at midnight UTC and lie three days apart. Their counts
        // cycle through 1, 2 and 3.
        usage.dailyBuckets.push_back({Timestamp::fromMicrosecondsSinceEpoch((1'735'689'600LL + i * 3LL * 86'400) * 1'000'000LL),
                                      UsageCounters{{UsageStatsState::kActionsTotal, 1 + i % 3}}});
    }
    set(AsyncValue<UsageStatsState>::data(usage));
    auto page = shown<AccountUsageScreen>();
    ASSERT_NE(page->chart(), nullptr);
    EXPECT_EQ(page->chart()->height(), UsageActivityChartView::kHeight);
    const QStringList labels = page->chart()->barLabels();
    // Of the 20 buckets the newest 14 are kept, so the first one drawn is i = 6, which is 6 x 3 =
    // 18 days after the start.
    ASSERT_EQ(labels.size(), 14);
    // The stored calendar days, three apart, the first kept one 18 days after 1 Jan, whatever the zone.
    EXPECT_EQ(labels.front(), "19 Jan");
    EXPECT_EQ(labels[1], "22 Jan");
    EXPECT_EQ(page->chart()->axisValues(), (std::vector<double>{0, 1, 2, 3}));
    // The top leaves a fifth of headroom over the highest bar: 3 x 1.2 = 3.6, so the last whole
    // axis value below it is 3.
    EXPECT_DOUBLE_EQ(page->chart()->chart().top, 3.6);

    // Raises only the newest bucket, which is sure to be among those drawn. The new peak of 10
    // gives a top of 10 x 1.2 = 12.
    usage.dailyBuckets.back().counters = UsageCounters{{UsageStatsState::kActionsTotal, 10}};
    set(AsyncValue<UsageStatsState>::data(usage));
    page->showState();
    EXPECT_DOUBLE_EQ(page->chart()->chart().top, 12.0);
    const std::vector<double> axis = page->chart()->axisValues();
    EXPECT_LT(axis.size(), 12u) << "automatic spacing, not one line per action";
    EXPECT_LE(axis.back(), 12.0);
}

TEST_F(UsageScreensTest, FollowsNewStatistics) {
    auto page = shown<AccountUsageScreen>();
    set(AsyncValue<UsageStatsState>::data(withEvents(2)));
    page->showState();
    EXPECT_EQ(page->cards()->findChildren<QWidget*>("UsageRecentEventTile").size(), 2);
}

TEST_F(UsageScreensTest, TimelineModelPassesTheTesterAndMarksTheRailsEnds) {
    const test::TimeZoneGuard zone("UTC");
    UsageTimelineModel model;
    // The tester has to be attached before setEvents(), so that it watches the model change. In
    // Fatal mode a broken model contract aborts the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<UsageRecentEvent> events{event(0), event(1, UsageEventKind::unarchived, UsageSubjectKind::formTemplate,
                                                         QStringLiteral("   ")),
                                         event(2, UsageEventKind::completed, UsageSubjectKind::savedRecord)};
    model.setEvents(events);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.index(0).data(UsageTimelineModel::IsFirstRole).toBool());
    EXPECT_FALSE(model.index(0).data(UsageTimelineModel::IsLastRole).toBool());
    EXPECT_FALSE(model.index(1).data(UsageTimelineModel::IsFirstRole).toBool());
    EXPECT_FALSE(model.index(1).data(UsageTimelineModel::IsLastRole).toBool());
    EXPECT_TRUE(model.index(2).data(UsageTimelineModel::IsLastRole).toBool());
    EXPECT_EQ(model.index(0).data().toString(), "Created group");
    // Neither unarchiving a form template nor completing a saved record has a title of its own
    // here, so both fall back to the general wording.
    EXPECT_EQ(model.index(1).data().toString(), "Tracked activity");
    EXPECT_EQ(model.index(2).data().toString(), "Tracked activity");
    // The label of this event is only spaces. It counts as missing, and the subject's name takes
    // its place.
    EXPECT_EQ(model.index(1).data(UsageTimelineModel::SecondaryLabelRole).toString(), "Form template");
    EXPECT_EQ(model.index(0).data(UsageTimelineModel::SecondaryLabelRole).toString(), "Group 0");

    // A single event is both ends of the rail. This also shows that a second setEvents() replaces
    // the rows instead of adding to them.
    model.setEvents({event(5)});
    EXPECT_TRUE(model.index(0).data(UsageTimelineModel::IsFirstRole).toBool());
    EXPECT_TRUE(model.index(0).data(UsageTimelineModel::IsLastRole).toBool());
}

TEST_F(UsageScreensTest, TimelineShowsTheLocalDayOfALateEvening) {
    UsageRecentEvent late = event(0);
    // 23:30 UTC is 07:30 on the next day in Kuala Lumpur, eight hours ahead, so the two zones must
    // give the 4th and the 5th.
    late.timestamp = at("2025-03-04T23:30:00.000Z");
    for (const auto& [zone, day, month] : {std::tuple{"UTC", "4", "MAR"}, std::tuple{"Asia/Kuala_Lumpur", "5", "MAR"}}) {
        const test::TimeZoneGuard guard(zone);
        UsageTimelineModel model;
        model.setEvents({late});
        EXPECT_EQ(model.index(0).data(UsageTimelineModel::DayRole).toString(), day) << zone;
        EXPECT_EQ(model.index(0).data(UsageTimelineModel::MonthRole).toString(), month) << zone;
        // Both offsets are whole hours, so the minutes stay 30 whichever way the hour is written.
        EXPECT_TRUE(model.index(0).data(UsageTimelineModel::TimeRole).toString().contains("30")) << zone;
    }
}

TEST_F(UsageScreensTest, TimelineRowsAreExactlyOneHundredAndFourPixelsAndMoveByKeys) {
    set(AsyncValue<UsageStatsState>::data(withEvents(300)));
    auto page = shown<AccountUsageRecentActivityScreen>({700, 800});
    EXPECT_EQ(page->countChip()->text(), "300 tracked actions");
    QListView* list = page->timeline();
    ASSERT_TRUE(list->isVisible());
    // The first and the last row are both measured, so a height that varied along the list would
    // show.
    EXPECT_EQ(list->visualRect(page->model()->index(0)).height(), UsageTimelineDelegate::kRowHeight);
    EXPECT_EQ(list->visualRect(page->model()->index(299)).height(), UsageTimelineDelegate::kRowHeight);
    list->setFocus();
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_PageDown);
    // Starting from row 1, a page must move by several rows. The exact number depends on the
    // viewport, so only a lower bound is checked.
    EXPECT_GT(list->currentIndex().row(), 3);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentIndex().row(), 299);

    set(AsyncValue<UsageStatsState>::data(withEvents(1)));
    page->showState();
    // One event takes the singular form.
    EXPECT_EQ(page->countChip()->text(), "1 tracked action");
}

}  // namespace
}  // namespace usage_screens_test
}  // namespace sk
