/*
 * Drives UsageStatsService on top of the repository that keeps its statistics in a settings box,
 * with a clock moved by hand and ids that count up. The tests record actions through the service
 * and read the state back through the repository, so the expectations are about what was stored,
 * not about what the service believes. Some save a prepared state first, to stand right at a size
 * limit, and others restart the settings store with failing reads or writes. After such a restart
 * reopenService() has to run before the next action, because the repository and the service were
 * built on the earlier store.
 */
#include "application/usage/usage_stats_service.h"

#include "borvstore/store_fixture.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "data/settings_store_fixture.h"
#include "support/fixed_uuid_source.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace usage_stats_service_test {
namespace {

// 24 * 60 * 60 * 1000. Timestamps here count microseconds, so a further factor of 1000 is needed
// where this is subtracted from one.
constexpr std::int64_t kDayMs = 86'400'000;

// The settings box of the fixture is the statistics' own box.
class UsageStatsServiceTest : public test::SettingsStoreFixture {
protected:
    // The clock and the ids are members with their own initialisers, so they are ready when the
    // body runs and hands them to the new service.
    UsageStatsServiceTest() : test::SettingsStoreFixture("usage_stats") { reopenService(); }

    // The service is built on *repository, so it is dropped before the repository is replaced and
    // made anew afterwards. The clock and the id source carry on across a reopen: time does not
    // jump back and ids do not start over.
    void reopenService() {
        service.reset();
        repository = std::make_unique<AppSettingsUsageStatsRepository>(*store, open<borv::Value>("app_settings"));
        service = std::make_unique<UsageStatsService>(*repository, ids, clock);
    }

    // Goes past the service on purpose: an action that was counted in memory but did not reach the
    // repository would fail the expectations.
    UsageStatsState stored() { return repository->get().value(); }

    // Noon leaves twelve hours to either side of the UTC day's borders, so a test can move the
    // clock by minutes and stay in the same daily bucket.
    test::ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000)};  // 2024-06-01T12:00Z
    test::FixedUuidSource ids;
    std::unique_ptr<AppSettingsUsageStatsRepository> repository;
    std::unique_ptr<UsageStatsService> service;
};

// Two actions a minute apart on one day. The callers name just their own counters; actions_total
// is added by the service, one for each action.
TEST_F(UsageStatsServiceTest, AnActionCountsInTotalAndInItsDayAndGoesFirstAmongTheEvents) {
    service->recordAction(UsageEventKind::created, UsageSubjectKind::classGroup, "  5 Amanah ",
                          {" c1 ", {}, {{"classes_created", 1}}});
    clock.advanceMilliseconds(60'000);
    service->recordAction(UsageEventKind::updated, UsageSubjectKind::classGroup, "5 Amanah",
                          {"c1", {}, {{"classes_updated", 2}}});

    // Both actions share one bucket, so its counters equal the lifetime ones. The bucket's date is
    // the start of the UTC day: 1,717,243,200 s less the 43,200 s since midnight is 1,717,200,000
    // s.
    const UsageStatsState state = stored();
    EXPECT_EQ(state.lifetimeCounters,
              (UsageCounters{{"actions_total", 2}, {"classes_created", 1}, {"classes_updated", 2}}));
    ASSERT_EQ(state.dailyBuckets.size(), 1u);
    EXPECT_EQ(state.dailyBuckets[0].date, Timestamp::fromMicrosecondsSinceEpoch(1'717'200'000'000'000));
    EXPECT_EQ(state.dailyBuckets[0].counters, state.lifetimeCounters);
    // The first action sets this time and the second must leave it alone, while lastUpdatedAt
    // moves on to 12:01.
    EXPECT_EQ(state.firstTrackedAt, Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000));
    EXPECT_EQ(state.lastUpdatedAt, clock.now());
    ASSERT_EQ(state.recentEvents.size(), 2u);
    const UsageRecentEvent& newest = state.recentEvents[0];
    // Ids are counted from zero, so the second action carries ...001. One id is drawn for each
    // action; a second draw per action would shift this number.
    EXPECT_EQ(newest.id, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(newest.kind, UsageEventKind::updated);
    EXPECT_EQ(newest.timestamp, clock.now());
    EXPECT_EQ(state.recentEvents[1].subjectId, " c1 ") << "the subject id is kept as given";
    EXPECT_EQ(state.recentEvents[1].subjectLabel, "5 Amanah");
}

// Counters do not go down and a delta of 0 leaves no entry. The maps are compared whole, so a
// stored {"x", 0} would fail here as much as a negative count.
TEST_F(UsageStatsServiceTest, ZeroAndNegativeDeltasChangeNothingButTheTotal) {
    service->recordAction(UsageEventKind::completed, UsageSubjectKind::export_, "PDF export",
                          {std::nullopt, {}, {{"x", 0}, {"y", -2}}});
    const UsageStatsState state = stored();
    EXPECT_EQ(state.lifetimeCounters, (UsageCounters{{"actions_total", 1}}));
    EXPECT_EQ(state.dailyBuckets.at(0).counters, (UsageCounters{{"actions_total", 1}}));
}

// The limit is in UTF-16 code units, as QString counts them, and not in visible characters.
TEST_F(UsageStatsServiceTest, LabelsAreTrimmedAndCutTo120CodeUnitsNeverInsideASurrogatePair) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x9A");  // two code units
    // The order matters in "trimmed before cutting": cutting the 124 units first would keep two
    // spaces and 118 letters. For "a pair across the cut" the pair fills units 120 and 121, so a
    // plain cut at 120 would leave half of it, and the label ends at 119 instead. With 118 letters
    // the pair ends exactly at 120 and stays.
    const struct {
        const char* name;
        QString label;
        // A label with nothing left after trimming is stored as no label at all, not as an empty
        // string.
        std::optional<QString> stored;
    } cases[] = {
        {"spaces", "   ", std::nullopt},
        {"no-break spaces", QString::fromUtf8("\xC2\xA0 \xE3\x80\x80"), std::nullopt},
        {"120 kept", QString(120, 'a'), QString(120, 'a')},
        {"121 cut", QString(121, 'a'), QString(120, 'a')},
        {"trimmed before cutting", "  " + QString(120, 'a') + "  ", QString(120, 'a')},
        {"a pair across the cut", QString(119, 'a') + emoji + "b", QString(119, 'a')},
        {"a pair ending at the cut", QString(118, 'a') + emoji + "b", QString(118, 'a') + emoji},
    };
    // The cases add up in the same statistics. That does no harm, because the newest event comes
    // first and front() is the one just recorded.
    for (const auto& labelCase : cases) {
        service->recordAction(UsageEventKind::completed, UsageSubjectKind::formTemplate, labelCase.label);
        EXPECT_EQ(stored().recentEvents.front().subjectLabel, labelCase.stored) << labelCase.name;
    }
}

// Keys are compared after trimming, so " a " and "a " are one key and its value becomes "2". The
// entry for "b" goes because its value is blank, the one with "x" because its key is. The result
// is a vector, so the order of the entries is checked too.
TEST_F(UsageStatsServiceTest, MetadataIsTrimmedWithoutEmptyEntriesAndTheLaterOfTwoEqualKeysWins) {
    service->recordAction(UsageEventKind::exported, UsageSubjectKind::export_, "PDF export",
                          {std::nullopt, {{" a ", " 1 "}, {"b", " "}, {" ", "x"}, {"c", "3"}, {"a ", "2"}}, {}});
    EXPECT_EQ(stored().recentEvents.front().metadata,
              (std::vector<std::pair<QString, QString>>{{"a", "2"}, {"c", "3"}}));
}

// Fills the 90 days before today and leaves today without a bucket, so that a single action makes
// the ninety-first.
TEST_F(UsageStatsServiceTest, TheNinetyFirstDayDropsTheOldestBucket) {
    UsageStatsState ninetyDays;
    for (int day = 0; day < 90; ++day) {
        // Day 0 lies 90 days back and day 89 is yesterday. The buckets run from oldest to newest,
        // the order the expectations below rely on. The clock stands at noon, so the time is
        // brought back to the start of its day first.
        const Timestamp date =
            utcDayStart(Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() - (90 - day) * kDayMs * 1000));
        ninetyDays.dailyBuckets.push_back({date, {{"actions_total", 1}}});
    }
    // Taken as a copy before the action, to tell afterwards that it was the first bucket that
    // went.
    const Timestamp oldest = ninetyDays.dailyBuckets.front().date;
    ASSERT_TRUE(repository->save(ninetyDays).isSuccess());

    // The state was saved without the service, so this also shows that an action builds on what
    // the repository holds.
    service->recordAction(UsageEventKind::created, UsageSubjectKind::homeNote, "Note");
    const UsageStatsState state = stored();
    ASSERT_EQ(state.dailyBuckets.size(), 90u);
    // The size alone would also be right if today's bucket had been refused, hence the look at
    // both ends.
    EXPECT_GT(state.dailyBuckets.front().date, oldest);
    EXPECT_EQ(state.dailyBuckets.back().date, utcDayStart(clock.now()));
}

// The event list runs the other way round from the buckets: the newest is at the front and the
// oldest is dropped from the back.
TEST_F(UsageStatsServiceTest, TheTwentyThousandAndFirstEventDropsTheOldest) {
    UsageStatsState full;
    for (int index = 0; index < UsageStatsState::kMaxRecentEvents; ++index) {
        UsageRecentEvent event;
        event.id = "old" + QString::number(index);
        // Each event is one millisecond older than the one before it, from 1 ms to 20 s before
        // now, so the new event is the newest by time as well as by place.
        event.timestamp = Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() - (index + 1) * 1000);
        full.recentEvents.push_back(event);
    }
    ASSERT_TRUE(repository->save(full).isSuccess());

    service->recordAction(UsageEventKind::created, UsageSubjectKind::savedRecord, "Record");
    const UsageStatsState state = stored();
    ASSERT_EQ(state.recentEvents.size(), 20'000u);
    // The prepared events brought their own ids, so the source has issued none yet and the new
    // event gets the first. Of old0 to old19999 the last is gone.
    EXPECT_EQ(state.recentEvents.front().id, "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(state.recentEvents.back().id, "old19998");
}

// One call of a shortcut and the single event and counters it must leave behind in empty
// statistics. A missing subjectId means that the action has no subject of its own, as with a print
// or an archive export.
struct ShortcutCase {
    const char* name;
    std::function<void(UsageStatsService&)> record;
    UsageEventKind kind;
    UsageSubjectKind subject;
    std::optional<QString> subjectId;
    QString label;
    std::vector<std::pair<QString, QString>> metadata;
    UsageCounters counters;  // lifetime counters after the one action
};

// Guards the names as much as the logic: the counter and metadata keys are stored text, so a
// renamed key would split a count from what was stored under the old one.
TEST_F(UsageStatsServiceTest, EachShortcutRecordsItsKindSubjectAndCounter) {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    // An amount passed to a shortcut goes into the metadata as text and does not raise the counter
    // by that much: exporting 12 classes gives itemCount "12" and exports_archive 1. Undoing an
    // archive has no counter of its own and raises just the total.
    const std::vector<ShortcutCase> cases = {
        {"class created", [](auto& s) { s.recordClassCreated("c1", "5A"); }, K::created, S::classGroup, "c1", "5A", {},
         {{"actions_total", 1}, {"classes_created", 1}}},
        {"class updated", [](auto& s) { s.recordClassUpdated("c1", "5A"); }, K::updated, S::classGroup, "c1", "5A", {},
         {{"actions_total", 1}, {"classes_updated", 1}}},
        {"class deleted", [](auto& s) { s.recordClassDeleted("c1", "5A"); }, K::deleted, S::classGroup, "c1", "5A", {},
         {{"actions_total", 1}, {"classes_deleted", 1}}},
        {"class archived", [](auto& s) { s.recordClassArchived(true, "c1", "5A"); }, K::archived, S::classGroup, "c1",
         "5A", {}, {{"actions_total", 1}, {"classes_archived", 1}}},
        {"class unarchived", [](auto& s) { s.recordClassArchived(false, "c1", "5A"); }, K::unarchived, S::classGroup,
         "c1", "5A", {}, {{"actions_total", 1}}},
        {"group created", [](auto& s) { s.recordGroupCreated("g1", "Houses"); }, K::created, S::group, "g1", "Houses",
         {}, {{"actions_total", 1}, {"groups_created", 1}}},
        {"group updated", [](auto& s) { s.recordGroupUpdated("g1", "Houses"); }, K::updated, S::group, "g1", "Houses",
         {}, {{"actions_total", 1}, {"groups_updated", 1}}},
        {"group deleted", [](auto& s) { s.recordGroupDeleted("g1", "Houses"); }, K::deleted, S::group, "g1", "Houses",
         {}, {{"actions_total", 1}, {"groups_deleted", 1}}},
        {"group archived", [](auto& s) { s.recordGroupArchived(true, "g1", "Houses"); }, K::archived, S::group, "g1",
         "Houses", {}, {{"actions_total", 1}, {"groups_archived", 1}}},
        {"group unarchived", [](auto& s) { s.recordGroupArchived(false, "g1", "Houses"); }, K::unarchived, S::group,
         "g1", "Houses", {}, {{"actions_total", 1}}},
        {"form created", [](auto& s) { s.recordFormCreated("f1", "Kehadiran"); }, K::created, S::formTemplate, "f1",
         "Kehadiran", {}, {{"actions_total", 1}, {"forms_created", 1}}},
        {"form updated", [](auto& s) { s.recordFormUpdated("f1", "Kehadiran"); }, K::updated, S::formTemplate, "f1",
         "Kehadiran", {}, {{"actions_total", 1}, {"forms_updated", 1}}},
        {"record saved", [](auto& s) { s.recordSavedRecordCreated("r1", "Kehadiran - 5A"); }, K::created,
         S::savedRecord, "r1", "Kehadiran - 5A", {}, {{"actions_total", 1}, {"records_saved", 1}}},
        {"record deleted", [](auto& s) { s.recordSavedRecordDeleted("r1", "Kehadiran"); }, K::deleted, S::savedRecord,
         "r1", "Kehadiran", {}, {{"actions_total", 1}, {"records_deleted", 1}}},
        {"record archived", [](auto& s) { s.recordSavedRecordArchived(true, "r1", "Kehadiran"); }, K::archived,
         S::savedRecord, "r1", "Kehadiran", {}, {{"actions_total", 1}, {"records_archived", 1}}},
        {"record unarchived", [](auto& s) { s.recordSavedRecordArchived(false, "r1", "Kehadiran"); }, K::unarchived,
         S::savedRecord, "r1", "Kehadiran", {}, {{"actions_total", 1}}},
        {"home note deleted", [](auto& s) { s.recordHomeNoteDeleted("n1", "Buy chalk"); }, K::deleted, S::homeNote,
         "n1", "Buy chalk", {}, {{"actions_total", 1}, {"home_notes_deleted", 1}}},
        {"pro shop visited", [](auto& s) { s.recordProShopVisited(); }, K::completed, S::formTemplate, std::nullopt,
         "Pro Shop", {{"activity", "visit_pro_shop"}}, {{"actions_total", 1}, {"pro_shop_visits", 1}}},
        {"archive exported", [](auto& s) { s.recordArchiveExported("Classes", 12); }, K::exported, S::archive,
         std::nullopt, "Classes", {{"itemCount", "12"}}, {{"actions_total", 1}, {"exports_archive", 1}}},
        {"archive imported", [](auto& s) { s.recordArchiveImported("Forms", 3); }, K::imported, S::archive,
         std::nullopt, "Forms", {{"importedCount", "3"}}, {{"actions_total", 1}, {"archives_imported", 1}}},
        {"form filled", [](auto& s) { s.recordFormFilled("f1", "Kehadiran"); }, K::completed, S::formTemplate, "f1",
         "Kehadiran", {{"activity", "form_fill"}}, {{"actions_total", 1}, {"forms_filled", 1}}},
        {"form installed", [](auto& s) { s.recordFormInstalled("f1", "Kehadiran"); }, K::installed, S::formTemplate,
         "f1", "Kehadiran", {}, {{"actions_total", 1}, {"forms_installed", 1}}},
        {"form unarchived", [](auto& s) { s.recordFormArchived(false, "f1", "Kehadiran"); }, K::unarchived,
         S::formTemplate, "f1", "Kehadiran", {}, {{"actions_total", 1}}},
        {"export", [](auto& s) { s.recordExportCompleted("exports_csv", "CSV export", 2); }, K::exported, S::export_,
         std::nullopt, "CSV export", {{"recordCount", "2"}}, {{"actions_total", 1}, {"exports_csv", 1}}},
        {"share", [](auto& s) { s.recordShareCompleted("shares_pdf", "PDF share", 1); }, K::shared, S::export_,
         std::nullopt, "PDF share", {{"recordCount", "1"}}, {{"actions_total", 1}, {"shares_pdf", 1}}},
        {"print", [](auto& s) { s.recordPrintCompleted(4); }, K::printed, S::export_, std::nullopt, "PDF print",
         {{"recordCount", "4"}}, {{"actions_total", 1}, {"prints_pdf", 1}}},
        {"home note created", [](auto& s) { s.recordHomeNoteCreated("n1", "Buy chalk"); }, K::created, S::homeNote,
         "n1", "Buy chalk", {}, {{"actions_total", 1}, {"home_notes_created", 1}}},
        {"home note updated", [](auto& s) { s.recordHomeNoteUpdated("n1", "Buy chalk"); }, K::updated, S::homeNote,
         "n1", "Buy chalk", {}, {{"actions_total", 1}, {"home_notes_updated", 1}}},
        {"home image added", [](auto& s) { s.recordHomeImageAdded("ab12", "Beach"); }, K::created, S::homeImage,
         "ab12", "Beach", {}, {{"actions_total", 1}, {"home_images_added", 1}}},
        {"home image activated", [](auto& s) { s.recordHomeImageActivated("ab12", "Beach"); }, K::activated,
         S::homeImage, "ab12", "Beach", {}, {{"actions_total", 1}, {"home_images_activated", 1}}},
        {"home image deleted", [](auto& s) { s.recordHomeImageDeleted("ab12", "Beach"); }, K::deleted, S::homeImage,
         "ab12", "Beach", {}, {{"actions_total", 1}, {"home_images_deleted", 1}}},
    };
    for (const ShortcutCase& shortcut : cases) {
        // Without this the events and counters of the cases before would pile up, and the exact
        // comparisons below hold for one action alone.
        ASSERT_TRUE(repository->clear().isSuccess());
        shortcut.record(*service);
        const UsageStatsState state = stored();
        ASSERT_EQ(state.recentEvents.size(), 1u) << shortcut.name;
        const UsageRecentEvent& event = state.recentEvents[0];
        EXPECT_EQ(event.kind, shortcut.kind) << shortcut.name;
        EXPECT_EQ(event.subject, shortcut.subject) << shortcut.name;
        EXPECT_EQ(event.subjectId, shortcut.subjectId) << shortcut.name;
        EXPECT_EQ(event.subjectLabel, shortcut.label) << shortcut.name;
        EXPECT_EQ(event.metadata, shortcut.metadata) << shortcut.name;
        EXPECT_EQ(state.lifetimeCounters, shortcut.counters) << shortcut.name;
    }
}

// The count goes 1, 1, 2. The second action is lost with its failed write, which is not reported
// to the caller; the third is counted from what is stored and does not bring the lost one back.
TEST_F(UsageStatsServiceTest, AFailedSaveIsSilentAndCostsOnlyThatAction) {
    service->recordClassCreated("c1", "5A");
    restartWithAFailingSettingsWrite();
    // The restart replaced the store, so the repository and the service must be built on the new
    // one before the next action.
    reopenService();
    service->recordClassCreated("c2", "5B");
    EXPECT_EQ(stored().counter("classes_created"), 1);
    service->recordClassCreated("c3", "5C");
    EXPECT_EQ(stored().counter("classes_created"), 2);
}

// A failed read is never taken for empty statistics that the next action would store over the
// teacher's counts.
TEST_F(UsageStatsServiceTest, StatisticsThatCannotBeReadAreNeitherCountedIntoNorWrittenOver) {
    for (const char* id : {"c1", "c2", "c3"}) service->recordClassCreated(id, "5A");
    restartWithFailingSettingsReads();
    reopenService();
    // Read after the reopening, so that the comparison covers the ten actions and nothing that
    // opening the store may do to the file.
    const std::vector<std::uint8_t> before = borv::test::readBytes(settingsFile());

    // Starts here so that it catches the messages of the ten actions and not those of the three
    // good ones.
    test::LogCapture logs;
    for (int action = 0; action < 10; ++action) service->recordClassCreated("c" + QString::number(action + 4), "5B");
    EXPECT_EQ(borv::test::readBytes(settingsFile()), before) << "the box file is byte for byte as it was";
    EXPECT_EQ(logs.withPrefix("UsageStatsService.recordAction").size(), 1) << "said once, not ten times";

    restartSettings();
    reopenService();
    // Three and not thirteen: the actions made while reading failed are not kept back and added
    // later. The events are checked as well, since counters and events could go wrong separately.
    EXPECT_EQ(stored().counter("classes_created"), 3);
    EXPECT_EQ(stored().recentEvents.size(), 3u);
    service->recordClassCreated("c20", "5C");
    EXPECT_EQ(stored().counter("classes_created"), 4) << "counting goes on once the statistics can be read";
}

// The changes are delivered once before the action, so that the starting total 0 is seen by itself
// and is not overtaken by the 1 that follows.
TEST_F(UsageStatsServiceTest, TheWatchDeliversTheStateNowAndAfterEachRecording) {
    // Declared before the subscription, which is therefore destroyed first; the callback refers to
    // this vector.
    std::vector<std::int64_t> totals;
    const auto subscription =
        service->watchState().listen([&](const UsageStatsState& state) { totals.push_back(state.counter("actions_total")); });
    test::deliverChanges();
    service->recordProShopVisited();
    test::deliverChanges();
    EXPECT_EQ(totals, (std::vector<std::int64_t>{0, 1}));
}

}  // namespace
}  // namespace usage_stats_service_test
}  // namespace sk
