/*
 * Checks how buildAccountAchievements turns usage statistics into a fixed list of achievements.
 * Lifetime counters give the progress, while recent events give the moment of unlocking, so an
 * achievement can have progress and still be locked. The tests pick achievements by position,
 * relying on the order that the first test pins.
 */
#include "application/usage/account_achievements.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_achievements_test {
namespace {

using Id = AccountAchievementId;

UsageRecentEvent eventAt(std::int64_t seconds, UsageEventKind kind, UsageSubjectKind subject, const char* id,
                         std::vector<std::pair<QString, QString>> metadata = {}) {
    UsageRecentEvent event;
    event.id = id;
    // Seconds keep the rows short; 100 becomes 100,000,000 microseconds.
    event.timestamp = Timestamp::fromMicrosecondsSinceEpoch(seconds * 1'000'000);
    event.kind = kind;
    event.subject = subject;
    event.metadata = std::move(metadata);
    return event;
}

TEST(AccountAchievementsTest, AnEmptyStateGivesSixLockedAchievementsAtNothingInTheirOrder) {
    const auto achievements = buildAccountAchievements(UsageStatsState::empty());
    const std::vector<Id> order = {Id::installTemplate, Id::visitProShop, Id::fillForm,
                                   Id::saveRecord,      Id::exportRecord, Id::firstWorkflowComplete};
    // Asserted so that the loop cannot index past the end.
    ASSERT_EQ(achievements.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(achievements[i], (AccountAchievementProgress{order[i], 0, std::nullopt, std::nullopt}));
    }
}

TEST(AccountAchievementsTest, ExportsSharesAndPrintsCountTogetherAndTheEarliestUnlocks) {
    UsageStatsState usage;
    usage.lifetimeCounters = {{"exports_pdf", 1}, {"shares_xlsx", 1}, {"exports_archive", 4}};
    // Newest first, as stored.
    usage.recentEvents = {eventAt(200, UsageEventKind::shared, UsageSubjectKind::export_, "share"),
                          eventAt(100, UsageEventKind::exported, UsageSubjectKind::export_, "pdf"),
                          eventAt(50, UsageEventKind::exported, UsageSubjectKind::archive, "package")};
    const AccountAchievementProgress exported = buildAccountAchievements(usage)[4];
    // One PDF export and one XLSX share make 2; the four archive exports are not counted.
    EXPECT_EQ(exported.progressCount, 2);
    // The event at 100 unlocks. The one at 50 is earlier, but its subject is an archive, so it is
    // passed over.
    EXPECT_EQ(exported.unlockedAt, usage.recentEvents[1].timestamp);
    EXPECT_EQ(exported.unlockSource, AchievementUnlockSource::usageStats);
}

TEST(AccountAchievementsTest, AmongEqualTimesTheFirstStoredEventUnlocksAndACountAloneNeverDoes) {
    UsageStatsState usage;
    // The seven saved records and the shop visit have no matching event below, which separates
    // progress from unlocking.
    usage.lifetimeCounters = {{"forms_filled", 2}, {"records_saved", 7}, {"pro_shop_visits", 1}};
    usage.recentEvents = {
        eventAt(100, UsageEventKind::completed, UsageSubjectKind::formTemplate, "first", {{"activity", "form_fill"}}),
        eventAt(100, UsageEventKind::completed, UsageSubjectKind::formTemplate, "second", {{"activity", "form_fill"}}),
        eventAt(10, UsageEventKind::completed, UsageSubjectKind::formTemplate, "shop", {{"activity", "other"}})};
    const auto achievements = buildAccountAchievements(usage);
    EXPECT_EQ(achievements[2].progressCount, 2);
    EXPECT_EQ(achievements[2].unlockedAt, usage.recentEvents[0].timestamp);
    EXPECT_FALSE(achievements[1].unlocked()) << "another activity is not a visit to the shop";
    // Index 3 is saveRecord, whose progress comes from the counter even with no saving event in
    // the list.
    EXPECT_EQ(achievements[3].progressCount, 7);
    EXPECT_FALSE(achievements[3].unlocked()) << "the saving events have aged out";
    // The filled form does not unlock firstWorkflowComplete by itself.
    EXPECT_FALSE(achievements[5].unlocked());
}

}  // namespace
}  // namespace account_achievements_test
}  // namespace sk
