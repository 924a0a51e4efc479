/*
 * Compares the activity log repository, which keeps its entries in parts, with a plain
 * ActivityLogState given the same entries. The fixture's record() feeds both, and the tests then
 * require get() to equal the in-memory log, often after a restart so that the answer must come
 * from the stored file. Around that they cover the move from the older single text, the entry
 * limit, unreadable storage, and replacing or clearing the log.
 */
#include "data/repositories/borv_app_settings_activity_log_repository.h"

#include "borvstore/store_fixture.h"
#include "data/settings_store_fixture.h"
#include "domain/entities/app_state/activity_log_json.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace app_settings_activity_log_repository_test {
namespace {

// Entries lie one second apart, so a higher number is a newer entry. Even numbers carry a student
// id and odd ones none, which puts both forms through storage.
ActivityLogEntry entryAt(int number) {
    ActivityLogEntry entry;
    entry.id = QStringLiteral("entry-%1").arg(number);
    entry.timestamp = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000 + number * 1'000'000LL);
    entry.title = QStringLiteral("Updated class details.");
    entry.subtitle = QStringLiteral("5 Amanah");
    entry.classGroupId = QStringLiteral("c1");
    if (number % 2 == 0) entry.studentIds = {QStringLiteral("s%1").arg(number)};
    return entry;
}

class ActivityLogRepositoryTest : public test::SettingsStoreFixture {
protected:
    ActivityLogRepositoryTest() : repository(std::make_unique<AppSettingsActivityLogRepository>(settingsBox)) {}

    // The old repository goes first and a new one is built after the restart, so nothing it held
    // in memory can answer a later get().
    void restart() {
        repository.reset();
        restartSettings();
        repository = std::make_unique<AppSettingsActivityLogRepository>(settingsBox);
    }

    // Through the repository and through the whole log, the way it was kept before it was kept in
    // parts, so the two can be compared.
    void record(int number) {
        // A failed ASSERT returns from this helper only: the calling test goes on, with expected
        // left without the entry.
        ASSERT_TRUE(repository->recordEntry(entryAt(number)).isSuccess());
        expected = expected.recordEntry(entryAt(number));
    }

    std::unique_ptr<AppSettingsActivityLogRepository> repository;
    ActivityLogState expected;
};

TEST_F(ActivityLogRepositoryTest, ALogKeptAsOneTextReadsAsBeforeAndTheFirstEntryMovesItIntoParts) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/data/activity_log_state_kept_as_one_text.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString earlier = QString::fromUtf8(file.readAll());
    storeText(kActivityLogStateKey, earlier);
    // The expected log comes from parsing the same text directly. Its three entries plus the one
    // recorded below make the four checked later.
    expected = readActivityLogStateDocument(earlier).value;
    ASSERT_EQ(expected.entries.size(), 3u);
    EXPECT_EQ(repository->get().value(), expected);

    record(1);
    EXPECT_EQ(repository->get().value(), expected);
    EXPECT_EQ(repository->get().value().entries.size(), 4u);
    EXPECT_EQ(storedText(kActivityLogStateKey), std::nullopt);
    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(ActivityLogRepositoryTest, TheFiveThousandAndFirstEntryDropsTheOldestAndItsPart) {
    // The bound is inclusive, so 5001 entries numbered 0 to 5000 are recorded. With the newest
    // first, entry-0 is the one dropped and entry-1 ends up last.
    for (int number = 0; number <= ActivityLogState::kMaxEntries; ++number) record(number);
    const ActivityLogState stored = repository->get().value();
    ASSERT_EQ(stored.entries.size(), 5000u);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(stored.entries.back().id, "entry-1");
    // Counting the keys shows that the part of the dropped entry was removed too, and not merely
    // left out of what get() returns.
    EXPECT_EQ(settings->keys(kActivityLogStateKey + "/").value().size(), 5000);
}

TEST_F(ActivityLogRepositoryTest, NothingIsWrittenOverALogThatCannotBeRead) {
    record(1);
    restartWithFailingSettingsReads();
    repository = std::make_unique<AppSettingsActivityLogRepository>(settingsBox);
    // The file is captured after the restart, so the comparison covers just the two refused calls.
    const std::vector<std::uint8_t> before = borv::test::readBytes(settingsFile());
    // Called directly and not through record(), which would assert success and add the entry to
    // expected.
    EXPECT_EQ(repository->recordEntry(entryAt(2)).error().kind, RepositoryError::storageError);
    EXPECT_EQ(repository->get().error().kind, RepositoryError::storageError);
    EXPECT_EQ(borv::test::readBytes(settingsFile()), before);

    restart();
    EXPECT_EQ(repository->get().value(), expected);
}

TEST_F(ActivityLogRepositoryTest, SaveReplacesEveryEntryAndClearLeavesNothing) {
    for (int number = 0; number < 4; ++number) record(number);
    const ActivityLogState replacement{1, {entryAt(10), entryAt(20)}};
    EXPECT_EQ(repository->save(replacement).value(), replacement.normalized());
    EXPECT_EQ(repository->get().value(), replacement.normalized());
    ASSERT_TRUE(repository->clear().isSuccess());
    EXPECT_EQ(repository->get().value(), ActivityLogState::empty());
    // The key is given without the trailing slash here, so a leftover single text would be found
    // as well as leftover parts.
    EXPECT_TRUE(settings->keys(kActivityLogStateKey).value().isEmpty());
}

}  // namespace
}  // namespace app_settings_activity_log_repository_test
}  // namespace sk
