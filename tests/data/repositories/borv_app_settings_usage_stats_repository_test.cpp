/*
 * Holds the usage statistics repository, which stores events, days and a summary as separate
 * values, against a UsageStatsState that receives the same actions in memory. Two boxes are
 * involved: the statistics' own and "app_settings", from which older statistics are moved at first
 * use. The tests interrupt that move at several points, go past the limit on days, measure how
 * much one action writes, and check that unreadable data is reported and left untouched. Restarts
 * between steps force the answers to come from storage.
 */
#include "data/repositories/borv_app_settings_usage_stats_repository.h"

#include "borvstore/store_fixture.h"
#include "data/settings_store_fixture.h"
#include "domain/entities/app_state/usage_stats_json.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace sk {
namespace app_settings_usage_stats_repository_test {
namespace {

// A 64-bit constant keeps the time sums below in 64 bits; 94 days are about 8.1 million million
// microseconds, far beyond an int.
constexpr std::int64_t kHourMicros = 3'600'000'000;
const Timestamp kStart = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);  // 2024-06-01T12:00Z

// EXPECT is used because ASSERT cannot return from a function that has a result. If the file does
// not open, the test is marked failed and goes on with whatever text could be read.
QString fixtureText(const char* name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/data/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

UsageRecentEvent eventAt(int number, Timestamp time) {
    UsageRecentEvent event;
    event.id = QStringLiteral("event-%1").arg(number);
    event.timestamp = time;
    event.kind = UsageEventKind::created;
    event.subject = UsageSubjectKind::savedRecord;
    event.subjectId = QStringLiteral("r%1").arg(number);
    event.subjectLabel = QStringLiteral("Spelling - 5 Amanah");
    return event;
}

// The settings box of the fixture is the statistics' own box, "usage_stats"; "app_settings" beside
// it is where earlier versions kept them.
class UsageStatsRepositoryTest : public test::SettingsStoreFixture {
protected:
    // The box name goes to the base class, so settingsBox, storedText and settingsFile refer to
    // the statistics' box; the older one is reached through appSettings.
    UsageStatsRepositoryTest() : test::SettingsStoreFixture("usage_stats") { reopenRepository(); }

    // Only opens the box and builds the repository. The move of older statistics waits for the
    // first call that uses them, which lets tests look at the boxes, or arm a fault, in between.
    void reopenRepository() {
        appSettings = open<borv::Value>("app_settings");
        repository = std::make_unique<AppSettingsUsageStatsRepository>(*store, appSettings);
    }

    void restart() {
        repository.reset();
        restartSettings();
        reopenRepository();
    }

    // A restart over "app_settings" as an earlier version left it: twelve actions recorded by
    // actionsOfTheEarlierStore, the language set to "ms".
    void restartOverTheEarlierStore() {
        repository.reset();
        // The box is closed before its file is replaced underneath it. The index file beside it
        // was made for the replaced file, so it is removed as well.
        appSettings->close();
        std::filesystem::copy_file(SK_FIXTURES_DIR "/data/usage_stats_kept_in_app_settings.borv",
                                   folder.path() / "app_settings.borv",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(folder.path() / "app_settings.index");
        restart();
        // Twelve actions six hours apart run from 1 June 12:00 to 4 June 06:00 UTC, which puts 2,
        // 4, 4 and 2 of them on four days.
        for (int number = 0; number < 12; ++number) {
            const Timestamp time =
                Timestamp::fromMicrosecondsSinceEpoch(kStart.microsecondsSinceEpoch() + number * 6 * kHourMicros);
            // These are added to whatever expected already holds, so it has to be empty when this
            // helper is called.
            expected = expected.recordAction(eventAt(number, time), {{"records_saved", 1}}, time);
        }
    }

    std::vector<QString> earlierKeysInAppSettings() const {
        std::vector<QString> keys;
        // The prefix matches the single text as well as the separate parts, so an empty result
        // means that neither form is left behind.
        for (const borv::Key& key : appSettings->keysWithPrefix(kUsageStatsStateKey.toStdString()))
            keys.push_back(QString::fromStdString(key.asString()));
        return keys;
    }

    // Records the action through the repository and through the whole document, the way the
    // statistics were kept before they were kept in parts, so the two can be compared.
    void record(int number, Timestamp time, const UsageCounters& deltas = {{"records_saved", 1}}) {
        const UsageRecentEvent event = eventAt(number, time);
        ASSERT_TRUE(repository->recordAction(event, deltas, time).isSuccess());
        expected = expected.recordAction(event, deltas, time);
    }

    std::shared_ptr<borv::Box<borv::Value>> appSettings;
    std::unique_ptr<AppSettingsUsageStatsRepository> repository;
    UsageStatsState expected;
};

TEST_F(UsageStatsRepositoryTest, StatisticsKeptAsOneTextReadAsBeforeAndTheFirstActionMovesThemIntoParts) {
    const QString earlier = fixtureText("usage_stats_state_kept_as_one_text.json");
    // Put into the older box on purpose: this text has two steps to go, out of "app_settings" and
    // then into parts.
    ASSERT_TRUE(appSettings->put(boxKey(kUsageStatsStateKey), borv::Value(earlier.toStdString())).isOk());
    expected = readUsageStatsStateDocument(earlier).value;
    ASSERT_EQ(expected.recentEvents.size(), 3u);
    EXPECT_EQ(repository->get().value(), expected);
    EXPECT_TRUE(earlierKeysInAppSettings().empty()) << "moved into the statistics' own box";

    record(4, kStart);
    EXPECT_EQ(repository->get().value(), expected);
    // Two of the three come from the fixture text and one from the action just recorded.
    EXPECT_EQ(expected.counter("records_saved"), 3);
    EXPECT_EQ(storedText(kUsageStatsStateKey), std::nullopt) << "the one text is gone once moved";
    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

// The statistics of a store written before they had a box of their own come out of "app_settings"
// at their first use, whole and once, and the other settings stay.
TEST_F(UsageStatsRepositoryTest, StatisticsAnEarlierVersionKeptInTheAppSettingsAreMovedOnceAtTheirFirstUse) {
    restartOverTheEarlierStore();
    ASSERT_EQ(earlierKeysInAppSettings().size(), 12u + 4u + 1u) << "twelve events, four days and the summary";
    ASSERT_EQ(expected.recentEvents.size(), 12u);
    EXPECT_EQ(repository->get().value(), expected);
    EXPECT_TRUE(earlierKeysInAppSettings().empty());
    // A setting that is not part of the statistics must come through the move unchanged.
    EXPECT_EQ(appSettings->get(boxKey(QStringLiteral("app_locale"))), borv::Value(std::string("ms")));

    restart();
    EXPECT_EQ(repository->get().value(), expected);
    // A new action after the move, followed by another restart, gives 12 + 1 events. A second move
    // of the old ones would show up as a difference from expected.
    record(12, kStart);
    restart();
    EXPECT_EQ(repository->get().value(), expected);
    EXPECT_EQ(expected.recentEvents.size(), 13u);
}

// A move cut short, before the copy was written, before it was on the disk or after it was and
// before the originals were removed, leaves the originals where they were; the next start moves
// them, none lost and none twice.
TEST_F(UsageStatsRepositoryTest, AMoveCutShortIsMadeAgainAtTheNextStartWithNothingLostOrDoubled) {
    struct Fault {
        const char* what;
        std::function<void(borv::test::FaultyFileSystem&)> arm;
        bool copied;  // the copy is in the statistics' own box beside the originals
    };
    // The rows follow the order of the move: write the copy, flush it, remove the originals. Only
    // a refused write leaves no copy to be seen; after a refused flush the copy can be read, but
    // the originals must still be kept.
    const std::vector<Fault> faults = {
        {"the copy refused", [](auto& files) { files.failNextWriteTo = "usage_stats.borv"; }, false},
        {"the copy's flush refused", [](auto& files) { files.failSyncOf = "usage_stats.borv"; }, true},
        {"the removal refused", [](auto& files) { files.failNextWriteTo = "app_settings.borv"; }, true},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The round before leaves 13 events behind, so both the store and expected are emptied
        // before the next fault.
        ASSERT_TRUE(repository->clear().isSuccess());
        expected = UsageStatsState();
        restartOverTheEarlierStore();
        repository.reset();
        // The fault is armed after the restart and before the repository exists, so that it meets
        // the move and not the restart's own work.
        fault.arm(*restartWithFaults());
        reopenRepository();
        // This first use triggers the move and fails with it. It bypasses record() so that
        // expected stays at the twelve older events.
        EXPECT_EQ(repository->recordAction(eventAt(12, kStart), {}, kStart).error().kind, RepositoryError::storageError);
        EXPECT_EQ(earlierKeysInAppSettings().size(), 17u) << "the originals stay";
        EXPECT_EQ(storedText(kUsageStatsStateKey + "#summary").has_value(), fault.copied);

        // An ordinary restart brings back working files. The move is then repeated, and where a
        // copy had already been written it must not count twice.
        restart();
        EXPECT_EQ(repository->get().value(), expected);
        EXPECT_TRUE(earlierKeysInAppSettings().empty());
        record(12, kStart);
        restart();
        EXPECT_EQ(repository->get().value(), expected);
        // Twelve moved events and the one recorded now; the attempt that failed earlier with the
        // same event must have left no trace.
        EXPECT_EQ(repository->get().value().recentEvents.size(), 13u);
    }
}

TEST_F(UsageStatsRepositoryTest, ActionsGiveWhatTheWholeDocumentWouldHoldAcrossTheNinetyDayCap) {
    for (int day = 0; day < 95; ++day) {
        const Timestamp morning = Timestamp::fromMicrosecondsSinceEpoch(kStart.microsecondsSinceEpoch() + day * 24 * kHourMicros);
        // Event numbers stay unique by giving each day two: day 0 gets 0 and 1, day 94 gets 188
        // and 189.
        record(2 * day, morning, {{"records_saved", 1}});
        // One hour after noon is still the same UTC day, so both actions share a bucket: 95 days
        // are recorded and 90 remain. The zero delta checks that repository and document treat it
        // alike.
        record(2 * day + 1, Timestamp::fromMicrosecondsSinceEpoch(morning.microsecondsSinceEpoch() + kHourMicros),
               {{"classes_created", 2}, {"ignored", 0}});
    }
    const UsageStatsState stored = repository->get().value();
    EXPECT_EQ(stored.dailyBuckets.size(), 90u);
    EXPECT_EQ(stored, expected);
    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

// What one action changes in the box: how many values, and their bytes.
struct Written final : borv::ChangeListener {
    void onBoxEvent(const borv::BoxEvent& event) override {
        ++values;
        // A change without a text value still counts as a value but adds no bytes.
        if (const auto* text = event.value.getIf<std::string>()) bytes += text->size();
    }
    std::size_t values = 0;
    std::size_t bytes = 0;
};

TEST_F(UsageStatsRepositoryTest, AnActionWritesTheSameFewValuesWhateverTheHistoryHolds) {
    const auto written = [&](int number) {
        // Declared before the subscription, so the listener outlives the watch that reports to it.
        Written seen;
        const borv::Subscription watch = settingsBox->watch(seen);
        record(number, kStart);
        // Lets pending change events reach the listener before its counts are returned.
        QCoreApplication::processEvents();
        return seen;
    };
    const Written early = written(1);
    // All actions share one time and so one day, which leaves the length of the history as the
    // thing that varies between the two measurements.
    for (int number = 2; number < 3000; ++number) record(number, kStart);
    const Written late = written(3000);
    EXPECT_EQ(early.values, 3u) << "the event, its day and the summary";
    EXPECT_EQ(late.values, early.values);
    // From 1 to 3000 an event number gains three digits, in its id and again in its subject id,
    // and the counts grow likewise; the margin of 40 bytes leaves room for that.
    EXPECT_LT(late.bytes, early.bytes + 40) << "a few more digits in its counts and numbers, not the history";
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(UsageStatsRepositoryTest, NothingIsWrittenOverStatisticsThatCannotBeRead) {
    record(1, kStart);
    record(2, kStart);
    repository.reset();
    restartWithFailingSettingsReads();
    reopenRepository();
    // Captured once the repository is open, so that any difference would come from the two failing
    // calls.
    const std::vector<std::uint8_t> before = borv::test::readBytes(settingsFile());
    const UsageRecentEvent event = eventAt(3, kStart);
    EXPECT_EQ(repository->recordAction(event, {}, kStart).error().kind, RepositoryError::storageError);
    EXPECT_EQ(repository->get().error().kind, RepositoryError::storageError);
    EXPECT_EQ(borv::test::readBytes(settingsFile()), before);

    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(UsageStatsRepositoryTest, ASummaryThatIsNoJsonObjectIsNeverWrittenOver) {
    record(1, kStart);
    // A damaged summary is reported as an error by reading and recording alike. It is not taken
    // for empty statistics, since the next action would then replace the stored totals.
    storeText(kUsageStatsStateKey + "#summary", "{not json");
    EXPECT_EQ(repository->recordAction(eventAt(2, kStart), {}, kStart).error().kind, RepositoryError::storageError);
    EXPECT_EQ(repository->get().error().kind, RepositoryError::storageError);
    EXPECT_EQ(storedText(kUsageStatsStateKey + "#summary"), "{not json");
}

TEST_F(UsageStatsRepositoryTest, SaveReplacesEveryPartAndClearLeavesNone) {
    for (int number = 0; number < 5; ++number) record(number, kStart);
    UsageStatsState replacement;
    // The total of 7 stands beside a single event, so the saved counters have to be kept as given
    // and cannot be derived from the events.
    replacement.lifetimeCounters.add(QStringLiteral("actions_total"), 7);
    replacement.recentEvents = {eventAt(9, kStart)};
    EXPECT_EQ(repository->save(replacement).value(), replacement.normalized());
    EXPECT_EQ(repository->get().value(), replacement.normalized());

    ASSERT_TRUE(repository->clear().isSuccess());
    EXPECT_EQ(repository->get().value(), UsageStatsState::empty());
    EXPECT_TRUE(settings->keys(kUsageStatsStateKey).value().isEmpty());
    // Clearing statistics that are already empty succeeds too.
    ASSERT_TRUE(repository->clear().isSuccess());
}

}  // namespace
}  // namespace app_settings_usage_stats_repository_test
}  // namespace sk
