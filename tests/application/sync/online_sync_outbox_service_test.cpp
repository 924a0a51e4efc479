/*
 * Checks the queue of unsent changes that is kept in the settings store, one queue per user.
 * Enqueuing merges a change with those already queued for the same entity, writes the entry under
 * its own key and raises a dirty flag; acknowledged entries are removed by their mutation id. The
 * tests look at the result twice, as entries loaded by a fresh service and as raw stored text.
 * They also cover queues kept as a single JSON text, user switches in the middle of an operation,
 * and refused writes.
 */
#include "application/sync/online_sync_outbox_service.h"

#include "application/recording_account_session.h"
#include "application/sync/outbox_storage.h"
#include "data/settings_store_fixture.h"
#include "support/fixed_uuid_source.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace sk {
namespace online_sync_outbox_service_test {
namespace {

// Most tests act as "u1", whose queue lies under the key "delta_sync.queue.u1" and under keys that
// start with it.
class OnlineSyncOutboxServiceTest : public test::SettingsStoreFixture {
protected:
    OnlineSyncOutboxServiceTest() { session.signIn("u1"); }

    // Each call builds a new service, so whatever a later call sees must have come through the
    // settings store and not from an earlier object's memory.
    OnlineSyncOutboxService outbox() { return OnlineSyncOutboxService(*settings, session, ids, clock); }

    // Kind, id and mutation kind of each queued entry of the user, oldest first.
    std::vector<std::tuple<QString, QString, QString>> queued(const QString& userId = "u1") {
        // A session of its own lets the helper read any user's queue without changing who is
        // signed in, adding to the count of questions, or using up a switch armed on the shared
        // session.
        test::RecordingAccountSession reader;
        reader.signIn(userId);
        std::vector<std::tuple<QString, QString, QString>> entries;
        for (const auto& entry : OnlineSyncOutboxService(*settings, reader, ids, clock).loadPending())
            entries.emplace_back(entry.entityKind, entry.entityId, entry.mutationKind);
        return entries;
    }

    // Three outcomes matter: nullopt when the flag was never written or has been removed,
    // otherwise the stored true or false.
    std::optional<bool> dirtyFlag() const { return settings->read(OnlineSyncOutboxService::kDirtyFlagKey).value().flag(); }

    test::RecordingAccountSession session;
    // Shared by the services of a test, so the ids run on from one service to the next and can be
    // predicted.
    test::FixedUuidSource ids;
    test::ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000)};  // 2024-06-01T12:00Z
};

// One enqueue call. The kind "upsert" selects the upsert; the test treats other text as a delete.
struct Step {
    const char* mutationKind;
    const char* entityKind;
    const char* entityId;
};

// A run of steps on an empty queue and the entries that must remain, oldest first. The name is
// printed when a check fails.
struct MergeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::tuple<QString, QString, QString>> expected;
};

// An upsert replaces a queued upsert of its entity but leaves a queued delete in place, while a
// delete replaces both. So delete, upsert, upsert ends as two entries: the delete and the last
// upsert. An entity is the exact, case-sensitive pair of kind and id.
TEST_F(OnlineSyncOutboxServiceTest, EnqueuedChangesMergeToOneUpsertPerEntityAndKeepADeleteAheadOfALaterUpsert) {
    const std::vector<MergeCase> cases = {
        {"upsert then upsert", {{"upsert", "saved_record", "r1"}, {"upsert", "saved_record", "r1"}},
         {{"saved_record", "r1", "upsert"}}},
        {"upsert then delete", {{"upsert", "saved_record", "r1"}, {"delete", "saved_record", "r1"}},
         {{"saved_record", "r1", "delete"}}},
        {"delete then upsert", {{"delete", "saved_record", "r1"}, {"upsert", "saved_record", "r1"}},
         {{"saved_record", "r1", "delete"}, {"saved_record", "r1", "upsert"}}},
        {"delete, upsert, upsert",
         {{"delete", "student", "s1"}, {"upsert", "student", "s1"}, {"upsert", "student", "s1"}},
         {{"student", "s1", "delete"}, {"student", "s1", "upsert"}}},
        {"delete then delete", {{"delete", "group", "g1"}, {"delete", "group", "g1"}}, {{"group", "g1", "delete"}}},
        {"two kinds share an id", {{"upsert", "transit_table", "t1"}, {"upsert", "transit_sheet", "t1"}},
         {{"transit_table", "t1", "upsert"}, {"transit_sheet", "t1", "upsert"}}},
        {"kinds compare exactly", {{"upsert", "form_template", "f1"}, {"upsert", "Form_template", "f1"}},
         {{"form_template", "f1", "upsert"}, {"Form_template", "f1", "upsert"}}},
        {"a replaced upsert moves to the end",
         {{"upsert", "class_group", "a"}, {"upsert", "class_group", "b"}, {"upsert", "class_group", "a"}},
         {{"class_group", "b", "upsert"}, {"class_group", "a", "upsert"}}},
    };
    for (const MergeCase& mergeCase : cases) {
        // The cases share one user, so entries left by the case before would otherwise merge with
        // this one's.
        test::clearOutbox(*settings, "u1");
        auto service = outbox();
        for (const Step& step : mergeCase.steps) {
            // The payload is the same in every case, since only the kinds and ids are meant to
            // decide what merges.
            const auto queuedStep = QString::fromLatin1(step.mutationKind) == "upsert"
                                        ? service.enqueueUpsert(step.entityId, step.entityKind, {{"title", "T"}})
                                        : service.enqueueDelete(step.entityId, step.entityKind);
            ASSERT_TRUE(queuedStep.isSuccess()) << mergeCase.name;
        }
        EXPECT_EQ(queued(), mergeCase.expected) << mergeCase.name;
    }
}

// The replacing upsert is a new mutation, not an edit of the old one: it has the second id handed
// out, ending in 1, and the time 12:00:01.500, which is 1500 ms after the clock's start.
TEST_F(OnlineSyncOutboxServiceTest, ALaterUpsertCarriesItsOwnMutationIdTimeAndPayload) {
    auto service = outbox();
    ASSERT_TRUE(service.enqueueUpsert("r1", "saved_record", {{"title", "First"}}).isSuccess());
    clock.advanceMilliseconds(1500);
    ASSERT_TRUE(service.enqueueUpsert("r1", "saved_record", {{"title", "Second"}, {"n", 2}}).isSuccess());

    const auto pending = service.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].clientMutationId, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(pending[0].clientUpdatedAt, clock.now());
    EXPECT_EQ(pending[0].payload, (Json{{"title", "Second"}, {"n", 2}}));
    // Count is 1 because one entry is left, but position is 2 because two have been handed out.
    // The 12 in the entry's key is the length of "saved_record".
    EXPECT_EQ(test::storedOutbox(*settings, "u1"),
              (QStringList{"delta_sync.queue.u1#count=1", "delta_sync.queue.u1#position=2",
                           R"(delta_sync.queue.u1/upsert/12:saved_record/r1={"position":2,"mutation":)"
                           R"({"clientMutationId":"00000000-0000-4000-8000-000000000001","entityKind":"saved_record",)"
                           R"("entityId":"r1","mutationKind":"upsert","payload":{"title":"Second","n":2},)"
                           R"("clientUpdatedAt":"2024-06-01T12:00:01.500Z"}})"}));
}

// A source of stored payloads that answers for one entity, counting the questions.
class OneStoredPayload final : public SyncPayloadSource {
public:
    // Counts a question before deciding on the answer, so unknown entities count too. The payload
    // is looked up at the time of the call, which lets a test change it between two reads.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override {
        ++asked;
        if (entityKind != "activity_log" || entityId != "singleton") return std::nullopt;
        return payload;
    }
    std::optional<Json> payload = Json{{"state", Json{{"schemaVersion", 1}}}};
    // Mutable because storedPayload is const and still has to count.
    mutable int asked = 0;
};

TEST_F(OnlineSyncOutboxServiceTest, AnUpsertQueuedWithoutItsPayloadTakesTheStoredOneWhenTheQueueIsRead) {
    // Queued with a payload first, to show that the upsert without one replaces it and "old" does
    // not come back.
    ASSERT_TRUE(outbox().enqueueUpsert("singleton", "activity_log", Json{{"state", "old"}}).isSuccess());
    ASSERT_TRUE(outbox().enqueueUpsertOfStored("singleton", "activity_log").isSuccess());
    ASSERT_TRUE(outbox().enqueueUpsertOfStored("gone", "saved_record").isSuccess());
    const QStringList stored = test::storedOutbox(*settings, "u1");
    // Both remaining entries carry the marker in their stored text; the payload itself is only
    // filled in on reading.
    EXPECT_TRUE(stored.filter("payloadIsStored\":true").size() == 2) << stored.join("\n").toStdString();

    OneStoredPayload source;
    // The fifth argument is the source. The entity "singleton" was queued before "gone", so it is
    // read[0].
    const auto read = OnlineSyncOutboxService(*settings, session, ids, clock, &source).loadPending();
    ASSERT_EQ(read.size(), 2u) << "the later upsert replaced the one with its payload";
    EXPECT_EQ(read[0].payload, *source.payload);
    EXPECT_TRUE(read[1].payloadIsStored);
    EXPECT_EQ(read[1].payload, Json::object()) << "nothing stored: nothing made up";

    EXPECT_EQ(outbox().loadPending()[0].payload, Json::object()) << "an outbox without a source leaves it empty";
    // Only the source changes here, not the queue, so a payload kept from the first read would
    // show up as the old one.
    source.payload = Json{{"state", Json{{"schemaVersion", 1}, {"entries", Json::array()}}}};
    EXPECT_EQ(OnlineSyncOutboxService(*settings, session, ids, clock, &source).loadPending()[0].payload,
              *source.payload)
        << "taken anew at every read";
}

TEST_F(OnlineSyncOutboxServiceTest, TheDirtyFlagIsSetAfterEveryEnqueueAndLeftAloneByRemoval) {
    auto service = outbox();
    // Nothing has been enqueued yet, so the flag is absent, which differs from false.
    EXPECT_EQ(dirtyFlag(), std::nullopt);
    ASSERT_TRUE(service.enqueueUpsert("r1", "saved_record", Json::object()).isSuccess());
    EXPECT_EQ(dirtyFlag(), true);

    // Lowered by hand so that the next true can only come from the delete. The same is done before
    // the removal, where the flag has to stay false.
    ASSERT_TRUE(settings->write(OnlineSyncOutboxService::kDirtyFlagKey, SettingValue::ofFlag(false)).isSuccess());
    ASSERT_TRUE(service.enqueueDelete("r1", "saved_record").isSuccess());
    EXPECT_EQ(dirtyFlag(), true);

    ASSERT_TRUE(settings->write(OnlineSyncOutboxService::kDirtyFlagKey, SettingValue::ofFlag(false)).isSuccess());
    // The front entry is the delete, which has replaced the upsert, so acknowledging it empties
    // the queue.
    ASSERT_TRUE(service.removeAcknowledged({service.loadPending().front().clientMutationId}).isSuccess());
    EXPECT_EQ(dirtyFlag(), false);
    // The position stays at 2 with no entries left: removal does not rewind the counter.
    EXPECT_EQ(test::storedOutbox(*settings, "u1"),
              (QStringList{"delta_sync.queue.u1#count=0", "delta_sync.queue.u1#position=2"}));
}

// Text that is not a JSON array gives an empty queue, and array elements that are not objects are
// skipped one by one. In the fifth case 5 and null are dropped, while the object between them is
// kept, with its number 7 read as the id "7". A missing or null mutation kind counts as an upsert.
TEST_F(OnlineSyncOutboxServiceTest, StoredQueuesAreReadLeniently) {
    const struct {
        const char* stored;
        std::vector<std::tuple<QString, QString, QString>> expected;
    } cases[] = {
        {"{}", {}},
        {R"(["a","b"])", {}},
        {"   ", {}},
        {"[not json", {}},
        {R"([5,{"entityKind":"student","entityId":7},null])", {{"student", "7", "upsert"}}},
        {R"([{"entityKind":"group","entityId":"g1","mutationKind":"delete"}])", {{"group", "g1", "delete"}}},
        {R"([{"entityKind":"group","entityId":"g1","mutationKind":null}])", {{"group", "g1", "upsert"}}},
    };
    for (const auto& readCase : cases) {
        storeText("delta_sync.queue.u1", readCase.stored);
        EXPECT_EQ(queued(), readCase.expected) << readCase.stored;
        // Reading must not repair or move the text; that is left to the next change.
        EXPECT_EQ(storedText("delta_sync.queue.u1"), readCase.stored) << "reading leaves the text as it was";
    }
}

// A damaged value costs only that value, not its entry. The first entry's numeric id becomes "12",
// its array payload an empty object and its unreadable time the epoch in UTC. The second entry's
// 14:00 at +02:00 is 12:00 UTC, which is the clock's unmoved start.
TEST_F(OnlineSyncOutboxServiceTest, MissingOrDamagedEntryValuesTakeTheirDefaults) {
    storeText("delta_sync.queue.u1",
              R"([{"clientMutationId":12,"payload":[1],"clientUpdatedAt":"yesterday"},)"
              R"({"clientUpdatedAt":"2024-06-01T14:00:00+02:00","payload":{"a":{"b":1}}}])");
    const auto pending = outbox().loadPending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].clientMutationId, "12");
    EXPECT_EQ(pending[0].entityKind, "");
    EXPECT_EQ(pending[0].entityId, "");
    EXPECT_EQ(pending[0].mutationKind, "upsert");
    EXPECT_EQ(pending[0].payload, Json::object());
    EXPECT_EQ(pending[0].clientUpdatedAt, Timestamp::fromMicrosecondsSinceEpoch(0));
    EXPECT_TRUE(pending[0].clientUpdatedAt.isUtc());
    EXPECT_EQ(pending[1].clientUpdatedAt, clock.now());
    EXPECT_EQ(pending[1].payload, (Json{{"a", {{"b", 1}}}}));
}

// The enqueue itself has to read the old text, so the parse failure is logged then, once. It is no
// reason to refuse the change: the new entry is stored and the unreadable text no longer counts.
TEST_F(OnlineSyncOutboxServiceTest, AnUnreadableQueueIsLoggedAndTheNextEnqueueStartsItAfresh) {
    storeText("delta_sync.queue.u1", "[{");
    test::LogCapture logs;
    ASSERT_TRUE(outbox().enqueueDelete("s1", "student").isSuccess());
    const auto failures = logs.withPrefix("loadPending: failed to parse queue for userId=u1: ");
    // Checked before queued() is called, so that the helper's own read cannot add to the number.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].component, "DeltaSyncMutationQueueService");
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{{"student", "s1", "delete"}}));
}

TEST_F(OnlineSyncOutboxServiceTest, EachStepIsLoggedWithItsCounts) {
    // The entry keys contain the mutation kind, so an upsert and a delete of one entity can be
    // stored side by side.
    const QString upsertKey = "delta_sync.queue.u1/upsert/13:form_template/t1";
    const QString deleteKey = "delta_sync.queue.u1/delete/13:form_template/t1";
    test::LogCapture logs;
    auto service = outbox();
    ASSERT_TRUE(service.enqueueUpsert("t1", "form_template", {{"id", "t1"}, {"title", "Kehadiran"}}).isSuccess());
    // Has to be measured now, because the delete below removes this entry. The logged length is
    // that of the one entry's text, not of the whole queue.
    const QString firstLength = QString::number(storedText(upsertKey)->size());
    ASSERT_TRUE(service.enqueueDelete("t1", "form_template").isSuccess());
    const QString secondLength = QString::number(storedText(deleteKey)->size());
    // An id that matches nothing gives the log lines of a removal that retains 1 and removes 0.
    ASSERT_TRUE(service.removeAcknowledged({"nothing-matches"}).isSuccess());

    QStringList messages;
    for (const LogRecord& record : logs.records()) {
        EXPECT_EQ(record.component, "DeltaSyncMutationQueueService");
        messages << record.message;
    }
    // payloadSize counts the payload's fields, here id and title, which makes 2. The delete takes
    // out one upsert and adds itself, so the queue size is 1 before and after. Joining the lines
    // lets a failed check show the whole log.
    EXPECT_EQ(messages.join('\n').toStdString(), (QStringList{
                            "enqueueUpsert: entityKind=form_template, entityId=t1, payloadSize=2",
                            "_enqueue: mutationKind=upsert, entityKind=form_template, entityId=t1, "
                            "queueSizeBefore=0, queueSizeAfter=1, replaced=0",
                            "_save: userId=u1, key=" + upsertKey + ", encodedLength=" + firstLength,
                            "enqueueDelete: entityKind=form_template, entityId=t1",
                            "_enqueue: mutationKind=delete, entityKind=form_template, entityId=t1, "
                            "queueSizeBefore=1, queueSizeAfter=1, removedUpserts=1",
                            "_save: userId=u1, key=" + deleteKey + ", encodedLength=" + secondLength,
                            "removeAcknowledged: userId=u1, count=1",
                            "removeAcknowledged: retained=1, removed=0",
                        }).join('\n').toStdString());
}

TEST_F(OnlineSyncOutboxServiceTest, RemovingAnEmptySetWritesNothingAndAnUnmatchedIdStillSaves) {
    // The unusual spacing makes a rewrite visible: text written anew from the parsed entries would
    // not keep it.
    const QString spaced = R"( [ {"clientMutationId":"m1","entityKind":"group","entityId":"g1"} ] )";
    storeText("delta_sync.queue.u1", spaced);
    auto service = outbox();
    // An empty set returns before anything is logged or written, so the capture must start after
    // the setup.
    test::LogCapture logs;
    ASSERT_TRUE(service.removeAcknowledged({}).isSuccess());
    EXPECT_TRUE(logs.records().isEmpty());
    EXPECT_EQ(storedText("delta_sync.queue.u1"), spaced);

    // No entry has the id "m9", yet the call still saves: the text changes while its entry stays
    // in the queue.
    ASSERT_TRUE(service.removeAcknowledged({"m9"}).isSuccess());
    EXPECT_NE(storedText("delta_sync.queue.u1"), spaced);
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{{"group", "g1", "upsert"}}));

    // An unknown id beside a known one does no harm; "m1" is removed and no text is left under the
    // queue's key.
    ASSERT_TRUE(service.removeAcknowledged({"m1", "m9"}).isSuccess());
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(storedText("delta_sync.queue.u1"), std::nullopt);
}

TEST_F(OnlineSyncOutboxServiceTest, ChangesMadeSignedOutCollectUnderAnonymousAndStayThere) {
    // No user and a user with an empty id both lead to the "anonymous" queue. The two upserts of
    // "c1" therefore merge into the single entry expected below.
    for (const std::optional<QString>& signedOut : {std::optional<QString>(), std::optional<QString>("")}) {
        if (signedOut) session.signIn(*signedOut);
        else session.signOut();
        ASSERT_TRUE(outbox().enqueueUpsert("c1", "class_group", Json::object()).isSuccess());
    }
    // Signing in does not adopt the anonymous entries: "u1" gets only the change made from here
    // on.
    session.signIn("u1");
    ASSERT_TRUE(outbox().enqueueUpsert("c2", "class_group", Json::object()).isSuccess());

    EXPECT_EQ(queued("anonymous"), (std::vector<std::tuple<QString, QString, QString>>{{"class_group", "c1", "upsert"}}));
    EXPECT_EQ(queued("u1"), (std::vector<std::tuple<QString, QString, QString>>{{"class_group", "c2", "upsert"}}));
}

// An operation must ask for the user once and keep to that answer. If it asked again before
// writing, the queue read for "u1" could be written under "u2".
TEST_F(OnlineSyncOutboxServiceTest, ASignInDuringAnOperationNeverMovesEntriesToTheOtherUser) {
    ASSERT_TRUE(outbox().enqueueUpsert("r1", "saved_record", Json::object()).isSuccess());
    ASSERT_TRUE(outbox().enqueueUpsert("r2", "saved_record", Json::object()).isSuccess());
    session.signIn("u2");
    ASSERT_TRUE(outbox().enqueueUpsert("r9", "saved_record", Json::object()).isSuccess());
    // Taken after "u2" has an entry of its own, so that both a lost and an added entry would show.
    const QStringList u2Queue = test::storedOutbox(*settings, "u2");

    session.signIn("u1");
    // The enqueues above have asked the session too, so only the difference belongs to the delete.
    const int askedBefore = session.timesAsked();
    // The session answers "u1" once more and then becomes "u2", as if the sign-in fell in the
    // middle of the delete.
    session.switchAfterNextAnswer(QString("u2"));
    ASSERT_TRUE(outbox().enqueueDelete("r1", "saved_record").isSuccess());
    EXPECT_EQ(session.timesAsked() - askedBefore, 1);
    EXPECT_EQ(queued("u1"), (std::vector<std::tuple<QString, QString, QString>>{{"saved_record", "r2", "upsert"},
                                                                               {"saved_record", "r1", "delete"}}));
    EXPECT_EQ(test::storedOutbox(*settings, "u2"), u2Queue);

    // The switch has left the session at "u2", so "u1" has to sign in again before the second
    // half.
    session.signIn("u1");
    // Loaded before the next switch is armed, because loading asks the session as well and would
    // use up the one answer. After the delete of "r1" moved to the end, "r2" is at the front.
    const QString r2 = outbox().loadPending().front().clientMutationId;
    // This time the user signs out in the middle of the removal, so a second question would lead
    // to the anonymous queue, which must stay without any stored text.
    session.switchAfterNextAnswer(std::nullopt);
    ASSERT_TRUE(outbox().removeAcknowledged({r2}).isSuccess());
    EXPECT_EQ(queued("u1"), (std::vector<std::tuple<QString, QString, QString>>{{"saved_record", "r1", "delete"}}));
    EXPECT_EQ(test::storedOutbox(*settings, "anonymous"), QStringList{});
}

// Two services over the same store take turns. Had either kept its own copy of the queue, its next
// write would drop the other's entries or repeat their positions.
TEST_F(OnlineSyncOutboxServiceTest, TwoOutboxesEnqueuingInTheSameEventLoopTurnBothKeepTheirEntries) {
    OnlineSyncOutboxService records(*settings, session, ids, clock);
    OnlineSyncOutboxService classes(*settings, session, ids, clock);
    std::vector<bool> succeeded;
    for (int round = 0; round < 3; ++round) {
        // The call is posted, not run at once. The round is captured by value because the loop has
        // moved on by then; the other captures are references to locals that are still alive when
        // processEvents runs the calls.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&, round] {
                succeeded.push_back(
                    records.enqueueUpsert("r" + QString::number(round), "saved_record", Json::object()).isSuccess());
            },
            Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&, round] {
                succeeded.push_back(
                    classes.enqueueUpsert("c" + QString::number(round), "class_group", Json::object()).isSuccess());
            },
            Qt::QueuedConnection);
    }
    // Runs the six posted calls in the order they were posted, r0, c0, r1 and so on, which is the
    // order expected in the queue.
    QCoreApplication::processEvents();

    // Three rounds of two enqueues make six results.
    EXPECT_EQ(succeeded, std::vector<bool>(6, true));
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{
                            {"saved_record", "r0", "upsert"},
                            {"class_group", "c0", "upsert"},
                            {"saved_record", "r1", "upsert"},
                            {"class_group", "c1", "upsert"},
                            {"saved_record", "r2", "upsert"},
                            {"class_group", "c2", "upsert"},
                        }));
}

TEST_F(OnlineSyncOutboxServiceTest, ARefusedQueueWriteIsReturnedAndLeavesTheDirtyFlagUnset) {
    ASSERT_TRUE(outbox().enqueueUpsert("r1", "saved_record", Json::object()).isSuccess());
    // The first enqueue has set the flag. It is removed so that a flag set by the refused enqueue
    // would be seen.
    ASSERT_TRUE(settings->remove(OnlineSyncOutboxService::kDirtyFlagKey).isSuccess());
    const QStringList before = test::storedOutbox(*settings, "u1");

    restartWithAFailingSettingsWrite();
    // The storage error reaches the caller, the stored queue keeps its earlier entries unchanged,
    // and the flag is not set for a change that was not queued.
    EXPECT_EQ(outbox().enqueueUpsert("r2", "saved_record", Json::object()).error(), RepositoryError::storageError);
    EXPECT_EQ(test::storedOutbox(*settings, "u1"), before);
    EXPECT_EQ(dirtyFlag(), std::nullopt);
}

// A queue stored as one JSON array keeps its order, ids, payloads and times when it is moved into
// single entries, and the new change goes behind them. The first entry has no mutation kind and so
// becomes an upsert.
TEST_F(OnlineSyncOutboxServiceTest, AQueueKeptAsOneTextIsReadFirstAndMovedIntoEntriesByTheNextChange) {
    const QString earlier = R"([{"clientMutationId":"m1","entityKind":"saved_record","entityId":"r1",)"
                            R"("payload":{"title":"Old"},"clientUpdatedAt":"2024-05-01T08:00:00.000Z"},)"
                            R"({"clientMutationId":"m2","entityKind":"student","entityId":"s1","mutationKind":"delete"}])";
    storeText("delta_sync.queue.u1", earlier);
    auto service = outbox();
    ASSERT_TRUE(service.enqueueUpsert("c1", "class_group", Json::object()).isSuccess());
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{{"saved_record", "r1", "upsert"},
                                                                           {"student", "s1", "delete"},
                                                                           {"class_group", "c1", "upsert"}}));
    EXPECT_EQ(storedText("delta_sync.queue.u1"), std::nullopt) << "the text is gone once its entries are moved";
    const auto pending = service.loadPending();
    EXPECT_EQ(pending[0].clientMutationId, "m1");
    EXPECT_EQ(pending[0].payload, (Json{{"title", "Old"}}));
    // The same moment as the 2024-05-01T08:00:00.000Z in the text, so moving does not stamp the
    // entry with the time of the move.
    EXPECT_EQ(pending[0].clientUpdatedAt, Timestamp::fromMicrosecondsSinceEpoch(1'714'550'400'000'000));

    // Moved entries merge like others: this upsert replaces the old "r1" and takes its place at
    // the end, behind "c1".
    ASSERT_TRUE(service.enqueueUpsert("r1", "saved_record", {{"title", "New"}}).isSuccess());
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{{"student", "s1", "delete"},
                                                                           {"class_group", "c1", "upsert"},
                                                                           {"saved_record", "r1", "upsert"}}));
    // The id "m2" comes from the old text and still finds its entry after the move.
    ASSERT_TRUE(service.removeAcknowledged({"m2"}).isSuccess());
    EXPECT_EQ(queued(), (std::vector<std::tuple<QString, QString, QString>>{{"class_group", "c1", "upsert"},
                                                                           {"saved_record", "r1", "upsert"}}));
}

// The cost of an enqueue must not grow with the queue, so a change among 50 entries may touch only
// its own entry and the counters.
TEST_F(OnlineSyncOutboxServiceTest, AnEnqueueWritesItsOwnEntryAndLeavesEveryOtherQueuedEntryAsItWas) {
    auto service = outbox();
    for (int index = 0; index < 50; ++index)
        ASSERT_TRUE(service.enqueueUpsert("r" + QString::number(index), "saved_record", {{"n", index}}).isSuccess());
    const QStringList before = test::storedOutbox(*settings, "u1");

    // Replaces the upsert of "r7" under the same key, so the number of stored lines is unchanged
    // and the two lists can be compared by index.
    ASSERT_TRUE(service.enqueueUpsert("r7", "saved_record", {{"n", 700}}).isSuccess());
    const QStringList after = test::storedOutbox(*settings, "u1");
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    // Keeps the part before the first equals sign, which is the key of the line that changed.
    for (qsizetype index = 0; index < after.size(); ++index)
        if (after[index] != before[index]) changed << after[index].section('=', 0, 0);
    // The count is not among the changes because it stays at 50. The position has moved on, which
    // puts "r7" last when the queue is read, although its key is unchanged.
    EXPECT_EQ(changed, (QStringList{"delta_sync.queue.u1#position", "delta_sync.queue.u1/upsert/12:saved_record/r7"}));
    EXPECT_EQ(std::get<1>(queued().back()), "r7");
    EXPECT_EQ(service.loadPending().back().payload, (Json{{"n", 700}}));
}

}  // namespace
}  // namespace online_sync_outbox_service_test
}  // namespace sk
