#include "data/repositories/borv_app_settings_usage_stats_repository.h"

#include "borvstore/store_fixture.h"
#include "data/settings_store_fixture.h"
#include "domain/entities/app_state/usage_stats_json.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace app_settings_usage_stats_repository_test {
namespace {

constexpr std::int64_t kHourMicros = 3'600'000'000;
const Timestamp kStart = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);  // 2024-06-01T12:00Z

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

class UsageStatsRepositoryTest : public test::SettingsStoreFixture {
protected:
    UsageStatsRepositoryTest() : repository(std::make_unique<AppSettingsUsageStatsRepository>(settingsBox)) {}

    void restart() {
        repository.reset();
        restartSettings();
        repository = std::make_unique<AppSettingsUsageStatsRepository>(settingsBox);
    }

    // Records the action through the repository and through the whole document, the way the
    // statistics were kept before they were kept in parts, so the two can be compared.
    void record(int number, Timestamp time, const UsageCounters& deltas = {{"records_saved", 1}}) {
        const UsageRecentEvent event = eventAt(number, time);
        ASSERT_TRUE(repository->recordAction(event, deltas, time).isSuccess());
        expected = expected.recordAction(event, deltas, time);
    }

    std::unique_ptr<AppSettingsUsageStatsRepository> repository;
    UsageStatsState expected;
};

TEST_F(UsageStatsRepositoryTest, StatisticsKeptAsOneTextReadAsBeforeAndTheFirstActionMovesThemIntoParts) {
    const QString earlier = fixtureText("usage_stats_state_kept_as_one_text.json");
    storeText(kUsageStatsStateKey, earlier);
    expected = readUsageStatsStateDocument(earlier).value;
    ASSERT_EQ(expected.recentEvents.size(), 3u);
    EXPECT_EQ(repository->get().value(), expected);

    record(4, kStart);
    EXPECT_EQ(repository->get().value(), expected);
    EXPECT_EQ(expected.counter("records_saved"), 3);
    EXPECT_EQ(storedText(kUsageStatsStateKey), std::nullopt) << "the one text is gone once moved";
    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(UsageStatsRepositoryTest, ActionsGiveWhatTheWholeDocumentWouldHoldAcrossTheNinetyDayCap) {
    for (int day = 0; day < 95; ++day) {
        const Timestamp morning = Timestamp::fromMicrosecondsSinceEpoch(kStart.microsecondsSinceEpoch() + day * 24 * kHourMicros);
        record(2 * day, morning, {{"records_saved", 1}});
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
        if (const auto* text = event.value.getIf<std::string>()) bytes += text->size();
    }
    std::size_t values = 0;
    std::size_t bytes = 0;
};

TEST_F(UsageStatsRepositoryTest, AnActionWritesTheSameFewValuesWhateverTheHistoryHolds) {
    const auto written = [&](int number) {
        Written seen;
        const borv::Subscription watch = settingsBox->watch(seen);
        record(number, kStart);
        QCoreApplication::processEvents();
        return seen;
    };
    const Written early = written(1);
    for (int number = 2; number < 3000; ++number) record(number, kStart);
    const Written late = written(3000);
    EXPECT_EQ(early.values, 3u) << "the event, its day and the summary";
    EXPECT_EQ(late.values, early.values);
    EXPECT_LT(late.bytes, early.bytes + 40) << "a few more digits in its counts and numbers, not the history";
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(UsageStatsRepositoryTest, NothingIsWrittenOverStatisticsThatCannotBeRead) {
    record(1, kStart);
    record(2, kStart);
    restartWithFailingSettingsReads();
    repository = std::make_unique<AppSettingsUsageStatsRepository>(settingsBox);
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
    storeText(kUsageStatsStateKey + "#summary", "{not json");
    EXPECT_EQ(repository->recordAction(eventAt(2, kStart), {}, kStart).error().kind, RepositoryError::storageError);
    EXPECT_EQ(repository->get().error().kind, RepositoryError::storageError);
    EXPECT_EQ(storedText(kUsageStatsStateKey + "#summary"), "{not json");
}

TEST_F(UsageStatsRepositoryTest, SaveReplacesEveryPartAndClearLeavesNone) {
    for (int number = 0; number < 5; ++number) record(number, kStart);
    UsageStatsState replacement;
    replacement.lifetimeCounters.add(QStringLiteral("actions_total"), 7);
    replacement.recentEvents = {eventAt(9, kStart)};
    EXPECT_EQ(repository->save(replacement).value(), replacement.normalized());
    EXPECT_EQ(repository->get().value(), replacement.normalized());

    ASSERT_TRUE(repository->clear().isSuccess());
    EXPECT_EQ(repository->get().value(), UsageStatsState::empty());
    EXPECT_TRUE(settings->keys(kUsageStatsStateKey).value().isEmpty());
    ASSERT_TRUE(repository->clear().isSuccess());
}

}  // namespace
}  // namespace app_settings_usage_stats_repository_test
}  // namespace sk
