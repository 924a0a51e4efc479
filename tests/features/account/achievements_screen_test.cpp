/*
 * Checks the achievements from recorded usage up to the screen. The first group turns made-up
 * statistics into progress and then into an overview, and checks its lists, their order and its
 * fraction. The second shows the screen over the same kind of statistics and reads its labels by
 * object name. Statistics hold lifetime counters and recent events: a counter alone is enough to
 * unlock an achievement, while the unlock time and the place in the history need an event. The
 * tests therefore set the two together or the counter alone.
 */
#include "features/account/account_achievements_screen.h"
#include "features/account/achievement_overview.h"
#include "features/account/achievement_tiles.h"
#include "support/time_zone_guard.h"
#include "ui/router/route_table.h"
#include "ui/router/app_router.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace achievements_screen_test {
namespace {

using Id = AccountAchievementId;

// The minute serves as both id and time, so events with different minutes have different ids and a
// known order.
UsageRecentEvent usageEvent(UsageEventKind kind, UsageSubjectKind subject, std::int64_t minute,
                            std::vector<std::pair<QString, QString>> metadata = {}) {
    UsageRecentEvent e;
    e.id = QString::number(minute);
    // Minutes become seconds and then microseconds: minute 2 adds 120 seconds to the base. The LL
    // suffixes keep the product in 64 bits.
    e.timestamp = Timestamp::fromMicrosecondsSinceEpoch((1'741'082'400LL + minute * 60) * 1'000'000LL);
    e.kind = kind;
    e.subject = subject;
    e.metadata = std::move(metadata);
    return e;
}

// The statistics after `events` (given oldest first) with the counters they raised.
UsageStatsState statsOf(std::vector<std::pair<UsageRecentEvent, const char*>> events) {
    UsageStatsState usage;
    for (auto& [event, counter] : events) {
        // Inserting at the front turns the oldest-first input into a newest-first list: minutes 1,
        // 2, 3 are stored as 3, 2, 1, and back() is the oldest event.
        usage.recentEvents.insert(usage.recentEvents.begin(), event);
        usage.lifetimeCounters.add(QString::fromLatin1(counter), 1);
    }
    return usage;
}

// One event and one counter for each achievement, at minutes 1 to 5, so the order in time is
// known. The two completed events share kind and subject and differ in their activity and counter.
UsageStatsState allFive() {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    return statsOf({{usageEvent(K::installed, S::formTemplate, 1), "forms_installed"},
                    {usageEvent(K::completed, S::formTemplate, 2, {{"activity", "visit_pro_shop"}}), "pro_shop_visits"},
                    {usageEvent(K::completed, S::formTemplate, 3, {{"activity", "form_fill"}}), "forms_filled"},
                    {usageEvent(K::created, S::savedRecord, 4), "records_saved"},
                    {usageEvent(K::exported, S::export_, 5), "exports_pdf"}});
}

// Reduces the entries to their ids, so that one comparison checks which achievements are listed
// and in what order.
std::vector<Id> ids(const std::vector<AccountAchievementProgress>& list) {
    std::vector<Id> out;
    for (const auto& each : list) out.push_back(each.id);
    return out;
}

TEST(AchievementOverview, FreshDeviceListsFiveLockedAndNoHistory) {
    const AchievementOverview overview = buildAchievementOverview(buildAccountAchievements(UsageStatsState::empty()));
    EXPECT_EQ(overview.listed.size(), 5u);
    EXPECT_TRUE(overview.unlocked.empty());
    EXPECT_EQ(ids(overview.locked), (std::vector<Id>{Id::installTemplate, Id::visitProShop, Id::fillForm, Id::saveRecord,
                                                      Id::exportRecord}));
    EXPECT_TRUE(overview.history.empty());
    EXPECT_EQ(overview.fraction, 0.0);
    EXPECT_EQ(achievementProgressSummary(overview.unlocked.size(), overview.listed.size()), "0 of 5 achievements unlocked");
    // With no achievements at all the fraction must be 0, where a plain division would be zero by
    // zero.
    EXPECT_EQ(buildAchievementOverview({}).fraction, 0.0);
}

TEST(AchievementOverview, AllFiveUnlockedWithTheNewestFirstInTheHistory) {
    const AchievementOverview overview = buildAchievementOverview(buildAccountAchievements(allFive()));
    EXPECT_EQ(overview.unlocked.size(), 5u);
    EXPECT_TRUE(overview.locked.empty());
    EXPECT_DOUBLE_EQ(overview.fraction, 1.0);
    // Newest first: the export at minute 5 leads and the installation at minute 1 comes last, the
    // reverse of the order in which the locked list shows them on a fresh device.
    EXPECT_EQ(ids(overview.history), (std::vector<Id>{Id::exportRecord, Id::saveRecord, Id::fillForm, Id::visitProShop,
                                                       Id::installTemplate}));
}

// The events have the same kind and subject, so the activity and its counter must decide.
// Comparing the whole unlocked list with a single id also proves that the other activity stayed
// locked.
TEST(AchievementOverview, EachCompletedActivityUnlocksOnlyItsOwn) {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    struct Case {
        const char* activity;
        const char* counter;
        Id expected;
    };
    for (const Case& c : {Case{"visit_pro_shop", "pro_shop_visits", Id::visitProShop}, Case{"form_fill", "forms_filled", Id::fillForm}}) {
        const AchievementOverview overview = buildAchievementOverview(
            buildAccountAchievements(statsOf({{usageEvent(K::completed, S::formTemplate, 1, {{"activity", c.activity}}), c.counter}})));
        EXPECT_EQ(ids(overview.unlocked), std::vector<Id>{c.expected}) << c.activity;
    }
}

// Two exports, a share and a print raise four different counters that all feed one achievement, so
// its count is 1 + 1 + 1 + 1 = 4. Its unlock time stays that of the first event, which is back()
// in the newest-first list.
TEST(AchievementOverview, ASecondExportShareAndPrintCountWithTheFirstTimeKept) {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    const UsageStatsState usage = statsOf({{usageEvent(K::exported, S::export_, 1), "exports_csv"},
                                           {usageEvent(K::exported, S::export_, 2), "exports_xlsx"},
                                           {usageEvent(K::shared, S::export_, 3), "shares_pdf"},
                                           {usageEvent(K::printed, S::export_, 4), "prints_pdf"}});
    const AchievementOverview overview = buildAchievementOverview(buildAccountAchievements(usage));
    // Must stop the test on failure, because the next lines read entry 0.
    ASSERT_EQ(ids(overview.unlocked), std::vector<Id>{Id::exportRecord});
    EXPECT_EQ(overview.unlocked[0].progressCount, 4);
    EXPECT_EQ(*overview.unlocked[0].unlockedAt, usage.recentEvents.back().timestamp);
    EXPECT_EQ(achievementLifetimeCount(2), "Unlocked 2 times in total");
    EXPECT_EQ(achievementLifetimeCount(1), "Unlocked 1 time in total");
    EXPECT_EQ(achievementLifetimeCount(0), "Not unlocked yet");
}

// The counter says 3 but no event gives a time, so the achievement is unlocked and still missing
// from the history. It counts once in the fraction, however high its counter: 1 of 5 is 0.2.
TEST(AchievementOverview, APositiveCountWithoutEventsShowsUnlockedButNotInTheHistory) {
    UsageStatsState usage;
    usage.lifetimeCounters.add(QStringLiteral("records_saved"), 3);
    const AchievementOverview overview = buildAchievementOverview(buildAccountAchievements(usage));
    EXPECT_EQ(ids(overview.unlocked), std::vector<Id>{Id::saveRecord});
    EXPECT_TRUE(overview.history.empty());
    EXPECT_DOUBLE_EQ(overview.fraction, 0.2);
}

TEST(AchievementOverview, WritesTheUnlockTimeInLocalTime) {
    // Kuala Lumpur is eight hours ahead of UTC, so 23:30 on 4 March becomes 7:30 on 5 March. The
    // example crosses midnight to show that the date is converted as well as the hour.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    EXPECT_EQ(achievementUnlockedAt(*Timestamp::parseIso8601(u"2025-03-04T23:30:00.000Z")), "Unlocked 5 Mar 2025, 7:30 AM");
}

class AchievementsScreenTest : public ::testing::Test {
protected:
    // Set usage before calling this, since the page gets its achievements from a callback that
    // reads the member. The callback holds this, so the page must be gone before the fixture is.
    // Events are processed after showing so that the layout has run before a test reads widths and
    // positions.
    std::unique_ptr<AccountAchievementsScreen> shown(int width) {
        auto page = std::make_unique<AccountAchievementsScreen>([this] { return buildAccountAchievements(usage); }, router);
        page->resize(width, 1600);
        page->show();
        QApplication::processEvents();
        return page;
    }
    // Searches the whole tree below root, so labels inside nested tiles are found too. An empty
    // list means that no label has that name, not that its text is empty.
    static QStringList texts(const QWidget* root, const char* name) {
        QStringList found;
        for (const QLabel* label : root->findChildren<QLabel*>(name)) found << label->text();
        return found;
    }

    UsageStatsState usage;
    // Route failures are ignored here; a test reads the router's state to see where the page went.
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
};

TEST_F(AchievementsScreenTest, FreshDeviceShowsFiveLockedTilesAndTheEmptyTexts) {
    auto page = shown(900);
    EXPECT_EQ(page->summary()->text(), "0 of 5 achievements unlocked");
    EXPECT_EQ(page->progress()->value(), 0);
    EXPECT_EQ(texts(page->unlockedSection(), "AchievementSectionEmpty").size(), 1);
    // Five equal entries, so this checks the number of tiles as well as their text.
    EXPECT_EQ(texts(page->lockedSection(), "AchievementPill"), QStringList(5, "Locked"));
    EXPECT_EQ(texts(page->lockedSection(), "AchievementLifetime"), QStringList(5, "Not unlocked yet"));
    // The first locked tile is the template installation, and a locked tile uses its unlock line
    // to say how to earn the achievement.
    EXPECT_EQ(texts(page->lockedSection(), "AchievementUnlockLine").front(),
              "Install any template or start the guided walkthrough to unlock this milestone.");
    EXPECT_TRUE(page->history()->findChildren<QWidget*>("AchievementHistoryRow").isEmpty());
}

TEST_F(AchievementsScreenTest, AllFiveFillTheBarAndTheHistory) {
    usage = allFive();
    auto page = shown(900);
    EXPECT_EQ(page->summary()->text(), "5 of 5 achievements unlocked");
    // Compared with the bar's own maximum, so the test does not depend on the scale the bar uses.
    EXPECT_EQ(page->progress()->value(), page->progress()->maximum());
    EXPECT_EQ(texts(page->lockedSection(), "AchievementSectionEmpty"),
              QStringList{"All available achievements are unlocked on this device."});
    EXPECT_EQ(texts(page->history(), "AchievementHistoryTitle"),
              (QStringList{"First Export Complete", "First Record Saved", "Form Filled", "Pro Shop Opened", "Template Installed"}));
}

// A tile takes its fixed width unless the section is narrower, and then the section's width. At
// 1200 the first two tiles share a row; at 300 the second one sits below the first.
TEST_F(AchievementsScreenTest, TilesTakeTheirWidthOrTheWholeNarrowWidth) {
    usage = allFive();
    for (const int width : {300, 1200}) {
        auto page = shown(width);
        // The cast is not checked at run time, so it relies on the page building this section as
        // an AchievementSection.
        const auto* section = static_cast<AchievementSection*>(page->unlockedSection());
        // Stops the test before tiles 0 and 1 are read by index.
        ASSERT_EQ(section->tiles().size(), 5);
        for (const QWidget* tile : section->tiles()) {
            EXPECT_EQ(tile->width(), std::min(AchievementSection::kTileWidth, section->width())) << width;
        }
        if (width == 1200) EXPECT_EQ(section->tiles()[0]->y(), section->tiles()[1]->y()) << "side by side";
        else EXPECT_LT(section->tiles()[0]->y(), section->tiles()[1]->y());
    }
}

TEST_F(AchievementsScreenTest, ACountWithoutItsEventsShowsUnlockedWithoutAnUnlockLine) {
    usage.lifetimeCounters.add(QStringLiteral("records_saved"), 3);
    auto page = shown(900);
    EXPECT_EQ(texts(page->unlockedSection(), "AchievementPill"), QStringList{"Unlocked"});
    // Without an event there is no time to write, so the label is left out altogether, while the
    // lifetime line below still shows the full count of 3.
    EXPECT_TRUE(texts(page->unlockedSection(), "AchievementUnlockLine").isEmpty());
    EXPECT_EQ(texts(page->unlockedSection(), "AchievementLifetime"), QStringList{"Unlocked 3 times in total"});
    EXPECT_EQ(page->summary()->text(), "1 of 5 achievements unlocked");
}

TEST_F(AchievementsScreenTest, BackGoesToTheAccountsGeneralPage) {
    auto page = shown(900);
    // Calls the handler directly and reads the target from the router that the fixture gave the
    // page.
    page->handleBackRequest();
    EXPECT_EQ(router.state().location.path, "/account/general");
}

}  // namespace
}  // namespace achievements_screen_test
}  // namespace sk
