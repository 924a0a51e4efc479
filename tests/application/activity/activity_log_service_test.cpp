/*
 * Runs the activity log service over a real settings store and checks what it leaves behind: the
 * stored log, the queued outbox entry and the entries its watches deliver. A recording passes from
 * the service to the repository and then to the outbox, and the tests read both ends back. The
 * fixture shares one session, one manual clock and one id source between these objects. A test
 * that restarts the settings must call reopenService afterwards, so that the objects are built
 * over the reopened store.
 */
#include "application/activity/activity_log_service.h"

#include "application/recording_account_session.h"
#include "application/sync/outbox_storage.h"
#include "borvstore/store_fixture.h"
#include "data/repositories/borv_app_settings_activity_log_repository.h"
#include "data/settings_store_fixture.h"
#include "domain/entities/app_state/activity_log_json.h"
#include "support/fixed_uuid_source.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace sk {
namespace activity_log_service_test {
namespace {

class ActivityLogServiceTest : public test::SettingsStoreFixture {
protected:
    ActivityLogServiceTest() {
        session.signIn("u1");
        reopenService();
    }

    // Rebuilds the outbox, repository and service over the current settings. The old service goes
    // first because it was built over the other two, which are replaced next. With no language
    // source given, the titles expected in these tests are the English ones.
    void reopenService(ActivityLogService::LanguageSource language = {}) {
        service.reset();
        outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
        repository = std::make_unique<AppSettingsActivityLogRepository>(settingsBox);
        service = std::make_unique<ActivityLogService>(*repository, *outbox, ids, clock, std::move(language));
    }

    // Reads through the repository and not through the service, so a test sees what was stored. It
    // takes the value unchecked, so it belongs where reads succeed.
    ActivityLogState storedLog() { return repository->get().value(); }

    // Makes filler that runs from newest to oldest as the index grows: index 0 lies 1 ms before
    // the given time, index 4999 lies 5 s before it.
    static ActivityLogEntry oldEntry(int index, Timestamp before) {
        ActivityLogEntry entry;
        entry.id = "old" + QString::number(index);
        entry.timestamp = Timestamp::fromMicrosecondsSinceEpoch(before.microsecondsSinceEpoch() - (index + 1) * 1000);
        entry.title = "Created class.";
        entry.classGroupId = "c0";
        return entry;
    }

    test::RecordingAccountSession session;
    test::ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000)};  // 2024-06-01T12:00Z
    test::FixedUuidSource ids;
    // The service is declared after the outbox and repository it uses, so it is destroyed before
    // them.
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<AppSettingsActivityLogRepository> repository;
    std::unique_ptr<ActivityLogService> service;
};

TEST_F(ActivityLogServiceTest, AClassEventIsStoredFirstAndTheWholeLogQueuedAsOneDocument) {
    ASSERT_TRUE(service->recordClassCreated("c1", "  5 Amanah ").isSuccess());
    // Time moves on so that the second entry is strictly newer than the first.
    clock.advanceMilliseconds(1000);
    ASSERT_TRUE(service->recordClassPinned("c1", "5 Amanah", false).isSuccess());

    const ActivityLogState log = storedLog();
    ASSERT_EQ(log.entries.size(), 2u);
    // The log is kept newest first, so index 0 is the unpin and index 1 the creation.
    const ActivityLogEntry& newest = log.entries[0];
    EXPECT_EQ(newest.title, "Class is unpinned.");
    EXPECT_EQ(newest.subtitle, "5 Amanah");
    EXPECT_EQ(newest.classGroupId, "c1");
    EXPECT_EQ(newest.timestamp, clock.now());
    EXPECT_TRUE(newest.studentIds.isEmpty());
    // The name was passed in as "  5 Amanah " and is stored trimmed.
    EXPECT_EQ(log.entries[1].subtitle, "5 Amanah");
    // An event without students leaves the key out of the JSON altogether instead of writing an
    // empty array.
    EXPECT_EQ(activityLogStateToJson(log)["entries"][0].contains("studentIds"), false);

    const auto queued = outbox->loadPending();
    ASSERT_EQ(queued.size(), 1u) << "the later upsert of the one document replaces the earlier";
    EXPECT_EQ(queued[0].entityId, "singleton");
    EXPECT_EQ(queued[0].entityKind, "activity_log");
    EXPECT_TRUE(queued[0].payloadIsStored) << "queued without the log, whatever it holds";
    EXPECT_EQ(queued[0].payload, Json::object());

    // Whoever sends the outbox reads it with the service as the source of the payload.
    const OnlineSyncOutboxService sending(*settings, session, ids, clock, service.get());
    // Same settings and session, so it sees the same queue. The last argument makes the
    // difference: the empty object queued above comes back as the log wrapped under "state".
    const auto pending = sending.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].payload, (Json{{"state", activityLogStateToJson(log)}}));
    clock.advanceMilliseconds(1000);
    // This happens after the sender was built, so the next read shows that the payload is fetched
    // at each load and not kept from the first.
    ASSERT_TRUE(service->recordClassCreated("c2", "5 Bestari").isSuccess());
    EXPECT_EQ(sending.loadPending().at(0).payload, (Json{{"state", activityLogStateToJson(storedLog())}}))
        << "the log as it stands when the queue is read";
}

TEST_F(ActivityLogServiceTest, ALogThatCannotBeReadGivesNoPayloadRatherThanAnEmptyLog) {
    // Puts one real entry in the store, so that an empty log would be a wrong answer once reads
    // fail.
    ASSERT_TRUE(service->recordClassCreated("c1", "5 Amanah").isSuccess());
    restartWithFailingSettingsReads();
    reopenService();
    // No payload and an empty log must stay distinct, since a sender given an empty log would pass
    // it on as the whole document.
    EXPECT_EQ(service->storedPayload("activity_log", "singleton"), std::nullopt);
    EXPECT_EQ(service->storedPayload("saved_record", "singleton"), std::nullopt);
}

TEST_F(ActivityLogServiceTest, AStudentEventListsItsStudentsAndBelongsToTheClass) {
    // Names and ids are cleaned separately. The blank name of s2 drops out of the title while its
    // id stays, and the blank id drops out of the ids while its name stays: four students give
    // three names and three ids.
    ASSERT_TRUE(
        service->recordStudentsAdded("c1", {{"s1", "  Ali  "}, {"s2", ""}, {"s3", "Siti"}, {"  ", "Blank id"}})
            .isSuccess());
    const ActivityLogEntry entry = storedLog().entries.at(0);
    EXPECT_EQ(entry.title, "Added Ali, Siti, and Blank id to the class.");
    // A student event names its students in the title, so the subtitle stays empty.
    EXPECT_EQ(entry.subtitle, "");
    EXPECT_EQ(entry.studentIds, (QStringList{"s1", "s2", "s3"}));
    const Json json = activityLogStateToJson(storedLog())["entries"][0];
    EXPECT_EQ(json["classGroupId"], "c1");
    EXPECT_EQ(json["studentIds"], (Json{"s1", "s2", "s3"}));
}

TEST_F(ActivityLogServiceTest, EveryRecordingWritesItsTitle) {
    // Each row is one call with the title and student ids it must store. The "all blank" row falls
    // back to the word "students" but still keeps s1 and s2.
    const struct {
        const char* name;
        std::function<Result<Unit, RepositoryError>(ActivityLogService&)> record;
        QString title;
        QStringList studentIds;
    } cases[] = {
        {"class updated", [](auto& s) { return s.recordClassUpdated("c1", "5A"); }, "Updated class details.", {}},
        {"class deleted", [](auto& s) { return s.recordClassDeleted("c1", "5A"); }, "Deleted class.", {}},
        {"class active", [](auto& s) { return s.recordClassActive("c1", "5A", true); }, "Class is activated.", {}},
        {"removed", [](auto& s) { return s.recordStudentsRemoved("c1", {{"s1", "Ali"}, {"s2", "Mei"}, {"s3", "Siti"}}); },
         "Removed Ali, Mei, and Siti from the class.", {"s1", "s2", "s3"}},
        {"pinned", [](auto& s) { return s.recordStudentsPinned("c1", true, {{"s1", "Ali"}}); }, "Pinned Ali.", {"s1"}},
        {"deactivated", [](auto& s) { return s.recordStudentsActive("c1", false, {{"s2", "Mei"}}); }, "Deactivated Mei.",
         {"s2"}},
        {"all blank", [](auto& s) { return s.recordStudentsAdded("c1", {{"s1", " "}, {"s2", ""}}); },
         "Added students to the class.", {"s1", "s2"}},
        {"updated", [](auto& s) { return s.recordStudentUpdated("c1", "s1", "Ali bin Abu"); }, "Updated Ali bin Abu.",
         {"s1"}},
    };
    // The rows share one growing log. The clock step at the end of the loop makes the next entry
    // the newest, which is why index 0 is the one just recorded.
    for (const auto& recording : cases) {
        ASSERT_TRUE(recording.record(*service).isSuccess()) << recording.name;
        const ActivityLogEntry entry = storedLog().entries.at(0);
        EXPECT_EQ(entry.title, recording.title) << recording.name;
        EXPECT_EQ(entry.studentIds, recording.studentIds) << recording.name;
        clock.advanceMilliseconds(1);
    }
}

TEST_F(ActivityLogServiceTest, EachEntryIsWrittenInTheLanguageOfItsMoment) {
    ActivityLogLanguage language = ActivityLogLanguage::malay;
    // The source refers to the local variable, so changing that variable switches the language
    // without reopening the service.
    reopenService([&language] { return language; });
    ASSERT_TRUE(service->recordStudentsRemoved("c1", {{"s1", "Ali"}, {"s2", "Mei"}, {"s3", "Siti"}}).isSuccess());
    EXPECT_EQ(storedLog().entries.at(0).title, "Mengeluarkan Ali, Mei dan Siti daripada kelas.");

    language = ActivityLogLanguage::english;
    clock.advanceMilliseconds(1);
    ASSERT_TRUE(service->recordClassPinned("c1", "5A", true).isSuccess());
    EXPECT_EQ(storedLog().entries.at(0).title, "Class is pinned.");
    // The title is stored as finished text, so the switch to English leaves the Malay entry as it
    // was written.
    EXPECT_EQ(storedLog().entries.at(1).title, "Mengeluarkan Ali, Mei dan Siti daripada kelas.");
}

TEST_F(ActivityLogServiceTest, AFullLogKeepsFiveThousandWithTheNewEntryFirst) {
    ActivityLogState full;
    // Fills the log to its limit in stored order, newest first, ending with old4999.
    for (int index = 0; index < ActivityLogState::kMaxEntries; ++index) full.entries.push_back(oldEntry(index, clock.now()));
    // Saving through the repository avoids thousands of recordings and puts nothing in the outbox.
    ASSERT_TRUE(repository->save(full).isSuccess());

    ASSERT_TRUE(service->recordClassDeleted("c9", "9Z").isSuccess());
    const ActivityLogState log = storedLog();
    ASSERT_EQ(log.entries.size(), 5000u);
    EXPECT_EQ(log.entries.front().classGroupId, "c9");
    // The new entry would make 5001, so the oldest, old4999, falls off and old4998 becomes the
    // last.
    EXPECT_EQ(log.entries.back().id, "old4998");
}

TEST_F(ActivityLogServiceTest, ABoxThatRefusesTheLogLeavesLogAndOutboxUnchanged) {
    ASSERT_TRUE(service->recordClassCreated("c1", "5A").isSuccess());
    // Taken before the restart, so the comparison at the end also covers what the reopened store
    // holds.
    const QStringList queued = test::storedOutbox(*settings, "u1");

    restartWithAFailingSettingsWrite();
    reopenService();
    // Read after the restart, so that the comparison covers the recording alone.
    const std::vector<std::uint8_t> before = borv::test::readBytes(settingsFile());
    // A log write that is refused is not reported to the caller; the change to the class itself
    // should not appear to fail because of it.
    EXPECT_TRUE(service->recordClassDeleted("c1", "5A").isSuccess());
    EXPECT_EQ(borv::test::readBytes(settingsFile()), before);
    EXPECT_EQ(test::storedOutbox(*settings, "u1"), queued);
    // The state the service hands out must not hold the refused entry either.
    EXPECT_EQ(service->getState().entries.size(), 1u);
}

// A failed read is never taken for an empty log that the next entry would store over the history.
TEST_F(ActivityLogServiceTest, ALogThatCannotBeReadIsNeitherAddedToNorWrittenOver) {
    ASSERT_TRUE(service->recordClassCreated("c1", "5A").isSuccess());
    ASSERT_TRUE(service->recordClassPinned("c1", "5A", true).isSuccess());
    restartWithFailingSettingsReads();
    reopenService();
    const std::vector<std::uint8_t> before = borv::test::readBytes(settingsFile());

    // Capturing starts after the two good recordings and the restart, so the count covers the ten
    // attempts alone.
    test::LogCapture logs;
    for (int change = 0; change < 10; ++change) EXPECT_TRUE(service->recordClassUpdated("c1", "5A").isSuccess());
    EXPECT_EQ(borv::test::readBytes(settingsFile()), before) << "the box file is byte for byte as it was";
    EXPECT_EQ(logs.withPrefix("ActivityLogService.recordEntry").size(), 1) << "said once, not ten times";

    // With reads working again, the two original entries prove that none of the ten attempts
    // replaced the history.
    restartSettings();
    reopenService();
    EXPECT_EQ(storedLog().entries.size(), 2u);
    EXPECT_EQ(storedLog().entries.front().title, "Class is pinned.");
}

TEST_F(ActivityLogServiceTest, AnOutboxThatFailsReachesTheCaller) {
    // Released from the outside in: the settings wrap the box, and the box came from the store.
    // The fixture's service was built over them, so the rest of the test uses local objects.
    settings.reset();
    settingsBox.reset();
    store.reset();
    auto files = std::make_shared<borv::test::FaultyFileSystem>();
    // Only the outbox file is set to fail, so the log, which lives in another box, can still be
    // written.
    files->failNextWriteTo = "outbox.borv";
    store = std::make_unique<borv::BorvImpl>(files);
    store->init(folder.path().string(), qtEventDispatcher());
    BorvAppSettingsStore refusingOutboxBox(open<borv::Value>("outbox"));
    OnlineSyncOutboxService refusingOutbox(refusingOutboxBox, session, ids, clock);
    AppSettingsActivityLogRepository logRepository(open<borv::Value>("app_settings"));
    ActivityLogService recorder(logRepository, refusingOutbox, ids, clock);

    // Unlike a refused log write, a refused outbox write is returned as an error, because the
    // stored log would otherwise go unqueued without notice.
    EXPECT_EQ(recorder.recordClassCreated("c1", "5A").error(), RepositoryError::storageError);
    EXPECT_EQ(logRepository.get().value().entries.size(), 1u) << "the log itself was stored";
}

TEST_F(ActivityLogServiceTest, TheWatchesOfAClassAndAStudentFollowTheLog) {
    std::vector<QStringList> classTitles, studentTitles;
    const auto titlesOf = [](const std::vector<ActivityLogEntry>& entries) {
        QStringList titles;
        for (const ActivityLogEntry& entry : entries) titles << entry.title;
        return titles;
    };
    // The callbacks write into the two vectors, which are declared before the subscriptions and so
    // outlive them.
    const auto forClass = service->watchEntriesForClass("c1").listen(
        [&](const std::vector<ActivityLogEntry>& entries) { classTitles.push_back(titlesOf(entries)); });
    const auto forStudent = service->watchEntriesForStudent("s1").listen(
        [&](const std::vector<ActivityLogEntry>& entries) { studentTitles.push_back(titlesOf(entries)); });
    // Delivers the state before any recording, which is why the first list of both watches is
    // empty.
    test::deliverChanges();

    ASSERT_TRUE(service->recordClassCreated("c1", "5A").isSuccess());
    clock.advanceMilliseconds(1);
    ASSERT_TRUE(service->recordStudentsAdded("c1", {{"s1", "Ali"}}).isSuccess());
    clock.advanceMilliseconds(1);
    ASSERT_TRUE(service->recordClassCreated("c2", "5B").isSuccess());
    test::deliverChanges();

    ASSERT_FALSE(classTitles.empty());
    EXPECT_EQ(classTitles.front(), QStringList());
    // Newest first, and without the creation of c2, which belongs to another class.
    EXPECT_EQ(classTitles.back(), (QStringList{"Added Ali to the class.", "Created class."}));
    EXPECT_EQ(studentTitles.front(), QStringList());
    // The creation of c1 lists no students, so a student's watch leaves it out even though the
    // student is in that class.
    EXPECT_EQ(studentTitles.back(), (QStringList{"Added Ali to the class."}));
}

}  // namespace
}  // namespace activity_log_service_test
}  // namespace sk
