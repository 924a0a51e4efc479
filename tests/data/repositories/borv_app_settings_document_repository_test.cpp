/*
 * Exercises what the dashboard, usage and activity repositories do around a stored settings
 * document. All three are built over one "app_settings" box, and the tests put raw text into it to
 * see how the repositories read missing, blank, unparseable or partly wrong documents. Saving is
 * checked to answer the same normalised document that a later get() returns, and watching is
 * checked for what each listener receives and when.
 */
#include "data/repositories/borv_app_settings_document_repository.h"

#include "data/repositories/borv_app_settings_activity_log_repository.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "domain/entities/app_state/activity_log_json.h"
#include "domain/entities/app_state/usage_stats_json.h"

#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace borv_app_settings_document_repository_test {
namespace {

class AppSettingsDocumentRepositoryTest : public test::DataStoreFixture {
protected:
    // Members are initialised in the order of their declaration, so clock and settings must stay
    // declared above the repositories that are built from them.
    AppSettingsDocumentRepositoryTest()
        : settings(open<borv::Value>("app_settings")),
          dashboard(settings, clock),
          usage(*store, settings),
          activity(settings) {}

    void storeText(const QString& key, const char* text) {
        ASSERT_TRUE(settings->put(boxKey(key), borv::Value(std::string(text))).isOk());
    }
    // Gives nullopt both for an absent key and for a value that is not a text, so a nullopt alone
    // does not prove that the key is missing.
    std::optional<QString> textAt(const QString& key) const {
        const auto value = settings->get(boxKey(key));
        if (!value || !value->getIf<std::string>()) return std::nullopt;
        return QString::fromStdString(*value->getIf<std::string>());
    }

    // The id is the number itself and the time grows with it, so the highest number is the newest
    // entry.
    static ActivityLogEntry entryAt(int second) {
        ActivityLogEntry entry;
        entry.id = QString::number(second);
        entry.timestamp = test::sampleTime(1'700'000'000'000 + second * 1000LL);
        entry.title = QStringLiteral("Marked attendance");
        return entry;
    }

    test::ManualClock clock{test::sampleTime(1'750'000'000'000)};
    std::shared_ptr<borv::Box<borv::Value>> settings;
    AppSettingsHomeDashboardRepository dashboard;
    AppSettingsUsageStatsRepository usage;
    AppSettingsActivityLogRepository activity;
};

TEST_F(AppSettingsDocumentRepositoryTest, NothingStoredReadsAsTheDefaultDocument) {
    EXPECT_EQ(dashboard.get().value(), HomeDashboardState::empty(clock.now()));
    // With nothing stored, the default takes its time from the clock at each read; the first get()
    // must not have fixed an earlier one.
    clock.advanceMilliseconds(1000);
    EXPECT_EQ(dashboard.get().value().updatedAt, clock.now());
    EXPECT_EQ(usage.get().value(), UsageStatsState::empty());
    EXPECT_EQ(activity.get().value(), ActivityLogState::empty());
}

TEST_F(AppSettingsDocumentRepositoryTest, AnUnreadableDocumentIsBackedUpBeforeTheDefaultIsServed) {
    // The first text is valid JSON but no object, the second does not parse; both count as
    // unreadable.
    for (const char* text : {"[]", "{not json"}) {
        storeText(kActivityLogStateKey, text);
        test::LogCapture logs;
        EXPECT_EQ(activity.get().value(), ActivityLogState::empty()) << text;
        // Reading leaves the damaged text under its own key; the backup is an additional copy.
        EXPECT_EQ(textAt(kActivityLogStateKey), QString::fromLatin1(text));
        ASSERT_EQ(logs.records().size(), 1) << text;
        EXPECT_EQ(logs.records()[0].component, "AppSettingsActivityLogRepository");
    }
    EXPECT_EQ(textAt("activity_log_state.damaged_backup"), "[]");
    // The first backup name is already taken by a different text, so the second goes under ".2"
    // and neither is lost.
    EXPECT_EQ(textAt("activity_log_state.damaged_backup.2"), "{not json");

    // "{not json" is still stored at this point and already has its backup, so reading it again
    // must log nothing and add no further copy. The save then replaces the text under the main
    // key, while the backup stays.
    test::LogCapture again;
    ASSERT_TRUE(activity.get().isSuccess());
    ASSERT_TRUE(activity.save(ActivityLogState{1, {entryAt(1)}}).isSuccess());
    EXPECT_TRUE(again.records().isEmpty());
    EXPECT_EQ(textAt("activity_log_state.damaged_backup.2"), "{not json");
}

TEST_F(AppSettingsDocumentRepositoryTest, ABlankTextIsNoDocumentAndNeedsNoBackup) {
    storeText(kUsageStatsStateKey, "   ");
    EXPECT_EQ(usage.get().value(), UsageStatsState::empty());
    EXPECT_EQ(textAt("usage_stats_state.damaged_backup"), std::nullopt);
}

TEST_F(AppSettingsDocumentRepositoryTest, ADocumentWithOneBadValueKeepsTheRestAndItsOriginal) {
    // In the first entry studentIds is a number where a list belongs. That entry still counts, as
    // does the second, and the whole original text is backed up because the reading dropped
    // something.
    const char* text =
        R"({"schemaVersion":1,"entries":[{"id":"a","timestamp":"2024-03-05T08:00:00Z","title":"Kept",)"
        R"("subtitle":"","studentIds":5},{"id":"b","timestamp":"2024-03-04T08:00:00Z","title":"Also kept",)"
        R"("subtitle":""}]})";
    storeText(kActivityLogStateKey, text);
    const ActivityLogState log = activity.get().value();
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].title, "Kept");
    EXPECT_EQ(textAt("activity_log_state.damaged_backup"), QString::fromLatin1(text));
}

TEST_F(AppSettingsDocumentRepositoryTest, SaveStoresAndAnswersTheNormalisedDocument) {
    ActivityLogState log;
    // The 6000 entries go in with the oldest first. Saving cuts them to 5000 and puts the newest,
    // 5999, in front.
    for (int second = 0; second < 6000; ++second) log.entries.push_back(entryAt(second));
    const ActivityLogState saved = activity.save(log).value();
    ASSERT_EQ(saved.entries.size(), 5000u);
    EXPECT_EQ(saved.entries.front().id, "5999");
    EXPECT_EQ(activity.get().value(), saved);

    HomeDashboardState home = HomeDashboardState::empty(clock.now());
    // Both images claim to be active, under hashes of 64 times "a" and 64 times "b". Normalising
    // leaves only the first one active.
    for (const char* hash : {"a", "b"}) {
        HomeDashboardImage image;
        image.sha256 = QString(64, QLatin1Char(hash[0]));
        image.isActive = true;
        home.images.push_back(image);
    }
    const HomeDashboardState savedHome = dashboard.save(home).value();
    EXPECT_TRUE(savedHome.images[0].isActive);
    EXPECT_FALSE(savedHome.images[1].isActive);
    EXPECT_EQ(dashboard.get().value(), savedHome);
}

TEST_F(AppSettingsDocumentRepositoryTest, ClearTwiceSucceedsAndReadsAsTheDefault) {
    ASSERT_TRUE(activity.save(ActivityLogState{1, {entryAt(1)}}).isSuccess());
    EXPECT_TRUE(activity.clear().isSuccess());
    EXPECT_TRUE(activity.clear().isSuccess());
    EXPECT_EQ(activity.get().value(), ActivityLogState::empty());
}

TEST_F(AppSettingsDocumentRepositoryTest, EveryListenerIsServedOnItsOwn) {
    const auto watch = activity.watch();
    // The listeners write into these by reference, so they are declared before the handles and
    // outlive them.
    std::vector<std::size_t> first, second;
    const auto a = watch.listen([&](const ActivityLogState& log) { first.push_back(log.entries.size()); });
    test::deliverChanges();
    ASSERT_TRUE(activity.save(ActivityLogState{1, {entryAt(1)}}).isSuccess());
    // The second listener joins after the save but before its delivery, so its first value is the
    // current log of one entry and it never sees the empty one.
    const auto b = watch.listen([&](const ActivityLogState& log) { second.push_back(log.entries.size()); });
    test::deliverChanges();
    ASSERT_TRUE(activity.clear().isSuccess());
    test::deliverChanges();
    // Clearing an empty log changes nothing, so neither listener hears of it. That leaves 0, 1, 0
    // for the first and 1, 0 for the second.
    ASSERT_TRUE(activity.clear().isSuccess());
    test::deliverChanges();
    EXPECT_EQ(first, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(second, (std::vector<std::size_t>{1, 0}));
}

}  // namespace
}  // namespace borv_app_settings_document_repository_test
}  // namespace sk
