/*
 * Checks the sync service's pushes, pulls, status loading and telemetry, together with the lenient
 * reading of the server's JSON. Tests that reach the server sign in first, fill the outbox or the
 * server's log, wait for the call to end, and then compare its result with the request bodies and
 * records the backend kept. To reach stop conditions and fallbacks, some replace a backend
 * function with a scripted answer or make a route fail. The parsing tests need no backend and work
 * on literal texts.
 */
#include "application/sync/online_sync_service.h"

#include "application/sync/online_sync_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sk {
namespace online_sync_service_test {
namespace {

using test::SyncRoutes;
using testbackend::FunctionCall;
using testbackend::HttpResponse;

// Keys come in the object's own order. The expected lists are not alphabetical, so comparing with
// them checks the order in which the keys were written as well as their names.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (const auto& [key, value] : object.items()) keys << QString::fromStdString(key);
    return keys;
}

// The push function's answer to its n-th request (0 first), given the mutations it was sent.
using PushAnswer = std::function<Json(const Json& mutations, int call)>;

// Accepts the first `count` mutations in the order sent; a larger count is cut to the batch size
// and zero gives an empty list. The ids are wrapped in objects because a list of bare texts does
// not count as an acknowledgement.
Json acknowledging(const Json& mutations, std::size_t count) {
    Json accepted = Json::array();
    for (std::size_t i = 0; i < std::min(count, mutations.size()); ++i)
        accepted.push_back({{"clientMutationId", mutations[i]["clientMutationId"]}});
    return {{"accepted", accepted}};
}

// One queue and the outcome of pushing it. In each row `pushed` and `remaining` add up to
// `queued`: an entry leaves the outbox exactly when it is counted as pushed.
struct PushCase {
    const char* name;
    int queued;
    PushAnswer answer;  // none: the backend's own push
    std::int64_t pushed;
    int requests;
    int remaining;
};
// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const PushCase& row, std::ostream* out) { *out << row.name; }

class OnlineSyncServiceTest : public test::OnlineSyncFixture {
protected:
    // Replaces the backend's push with a scripted one that answers with status 200. The script
    // runs while the push is still waiting, so it can change the outbox in the middle of a batch.
    void answerPushWith(PushAnswer answer) {
        // The counter is shared because the handler is stored as a function object that may be
        // copied; the copies must go on with one count. Holding a pointer also lets the lambda
        // change the number without being mutable.
        auto calls = std::make_shared<int>(0);
        backend.addFunction(
            QStringLiteral("online-sync-delta-push"), [answer, calls](const FunctionCall& call) {
                const Json body = testbackend::jsonObjectBody(call.request).value_or(Json::object());
                return HttpResponse::json(200, testbackend::jsonText(answer(body["mutations"], (*calls)++)));
            });
    }
    void answerStatusWith(const char* json) {
        const QByteArray body(json);
        backend.addFunction(QStringLiteral("online-sync-delta-status"),
                            [body](const FunctionCall&) { return HttpResponse::json(200, body); });
    }
};

// The fixture already brings in GoogleTest's Test class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class PushTest : public OnlineSyncServiceTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, PushesInBatchesUntilTheServerStopsAcknowledging) {
    const PushCase& row = GetParam();
    signIn();
    queueStudents(row.queued);
    // A row without an answer holds an empty function, which tests as false and leaves the
    // backend's own push in place.
    if (row.answer) answerPushWith(row.answer);

    const std::int64_t pushed = test::awaitOrThrow(sync->pushPendingMutations(device, access()));

    EXPECT_EQ(pushed, row.pushed);
    const QList<Json> bodies = bodiesTo(SyncRoutes::pushFunction);
    // The number of requests shows where the push stopped: after the queue ran empty, or after the
    // first answer that acknowledged nothing.
    ASSERT_EQ(bodies.size(), row.requests);
    for (const Json& body : bodies) {
        EXPECT_EQ(keysOf(body),
                  QStringList({"deviceId", "deviceLabel", "appVersion", "platform", "mutations"}));
        // No batch may exceed 200, which is why 450 entries need three requests of 200, 200 and
        // 50.
        EXPECT_LE(body["mutations"].size(), 200u);
    }
    EXPECT_EQ(sync->loadPendingMutationCount(), row.remaining);
}

// In the partial case the first request carries 200 entries and 150 are acknowledged. The 50 left
// over go in the second request, none of them is acknowledged, and the push ends with 150 pushed
// and 50 still queued.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushTest,
    ::testing::Values(PushCase{"FourHundredFiftyEntriesGoInThreeRequests", 450, {}, 450, 3, 0},
                      PushCase{"AnEmptyQueueSendsNothing", 0, {}, 0, 0, 0},
                      PushCase{"APartialAcknowledgementLeadsTheNextBatchUntilNoneIsAcknowledged", 200,
                               [](const Json& mutations, int call) {
                                   return acknowledging(mutations, call == 0 ? 150 : 0);
                               },
                               150, 2, 50},
                      PushCase{"BareTextsAreNoAcknowledgement", 3,
                               [](const Json& mutations, int) {
                                   return Json{{"accepted", Json::array({mutations[0]["clientMutationId"]})}};
                               },
                               0, 1, 3},
                      PushCase{"AnAnswerWithoutAcceptedListEndsThePush", 3,
                               [](const Json&, int) {
                                   // An absent list is taken as zero acknowledgements, not as a
                                   // failure: the call still returns 0 and the three entries stay
                                   // queued.
                                   return Json{{"ok", true}};
                               },
                               0, 1, 3},
                      PushCase{
                          "AnAcknowledgementOfNoSentEntryEndsThePush", 3,
                          [](const Json&, int) {
                              // An id outside the batch must not be counted. If it were, the push
                              // would take it for progress and send the same three entries again.
                              return Json{{"accepted", Json::array({{{"clientMutationId", "elsewhere"}}})}};
                          },
                          0, 1, 3}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(OnlineSyncServiceTest, ThePushSendsTheQueueAsQueuedAndTheServerLogsIt) {
    signIn();
    queueStudents(2);
    // Read before the push, because acknowledged entries leave the outbox and nothing would be
    // left to compare with.
    const std::vector<DeltaSyncQueuedMutation> queued = syncOutbox.loadPending();

    test::awaitOrThrow(sync->pushPendingMutations(device, access()));

    const Json body = bodiesTo(SyncRoutes::pushFunction).first();
    EXPECT_EQ(body["deviceId"], "device-a");
    EXPECT_EQ(body["mutations"][0], deltaSyncQueuedMutationToJson(queued[0]));
    const auto log = backend.onlineSync().log(teacherId);
    ASSERT_EQ(log.size(), 2);
    // Revisions start at 1 and follow the order of the queue, so the second entry has revision 2.
    EXPECT_EQ(log[1].revision, 2);
    EXPECT_EQ(log[1].mutation["entityId"], "s2");
}

TEST_F(OnlineSyncServiceTest, EntriesQueuedDuringThePushGoInTheSameCall) {
    signIn();
    queueStudents(2);
    answerPushWith([this](const Json& mutations, int call) {
        // Adds an entry while the first batch is under way. The check on `call` keeps the second
        // answer from adding another one, which would give the push still more to send.
        if (call == 0) queueStudents(1, 3);
        return acknowledging(mutations, mutations.size());
    });

    // Two entries from the first batch and one from the second: the outbox is read again after
    // each acknowledgement, not just once at the start.
    EXPECT_EQ(test::awaitOrThrow(sync->pushPendingMutations(device, access())), 3);
    EXPECT_EQ(bodiesTo(SyncRoutes::pushFunction).size(), 2);
}

TEST_F(OnlineSyncServiceTest, AnEntryReplacedDuringThePushStaysAndGoesInTheNextBatch) {
    signIn();
    queueStudents(2);
    // Remembered before the push so that the id sent for "s1" in the second batch can be shown to
    // differ.
    const QString firstId = syncOutbox.loadPending().front().clientMutationId;
    answerPushWith([this](const Json& mutations, int call) {
        if (call == 0) queueStudents(1);  // "s1" again, under a new client mutation id
        return acknowledging(mutations, mutations.size());
    });

    // The first answer names the old id of "s1", which the outbox no longer holds, so it removes
    // and counts just "s2". The new "s1" follows in the second batch, giving 1 + 1 = 2 rather than
    // 3. Matching by entity instead of client mutation id would drop the newer change unsent.
    EXPECT_EQ(test::awaitOrThrow(sync->pushPendingMutations(device, access())), 2);
    const QList<Json> bodies = bodiesTo(SyncRoutes::pushFunction);
    ASSERT_EQ(bodies.size(), 2);
    ASSERT_EQ(bodies[1]["mutations"].size(), 1u);
    EXPECT_EQ(bodies[1]["mutations"][0]["entityId"], "s1");
    EXPECT_NE(bodies[1]["mutations"][0]["clientMutationId"], firstId.toStdString());
    EXPECT_TRUE(syncOutbox.loadPending().empty());
}

TEST_F(OnlineSyncServiceTest, PullsPagesOf250WithTheSecondSinceTheFirstsLatestRevision) {
    signIn();
    seedServerLog(teacherId, 290);

    const DeltaSyncPullResult first = test::awaitOrThrow(sync->pullChanges(device, 0, access()));
    // The latest revision of one page is the starting point of the next, and it is exclusive:
    // since 250 the page begins at 251, so no entry is read twice or skipped.
    const DeltaSyncPullResult second =
        test::awaitOrThrow(sync->pullChanges(device, first.latestRevision, access()));

    EXPECT_EQ(first.mutations.size(), 250u);
    EXPECT_TRUE(first.hasMore);
    EXPECT_EQ(first.latestRevision, 250);
    // 290 entries less the 250 of the first page leave 40, fewer than the limit, and `hasMore`
    // turns false.
    EXPECT_EQ(second.mutations.size(), 40u);
    EXPECT_FALSE(second.hasMore);
    EXPECT_EQ(second.latestRevision, 290);
    EXPECT_EQ(second.mutations.front().revision, 251);
    EXPECT_EQ(second.mutations.front().entityKind, "student");
    const QList<Json> bodies = bodiesTo(SyncRoutes::pullFunction);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(keysOf(bodies[0]),
              QStringList({"sinceRevision", "deviceId", "deviceLabel", "appVersion", "platform", "limit"}));
    EXPECT_EQ(bodies[0]["limit"], 250);
    EXPECT_EQ(bodies[1]["sinceRevision"], 250);
}

// The worker's page (when the function fails) is read from its text as the function's is.
TEST_F(OnlineSyncServiceTest, APageFromTheWorkerReadsAsThePageFromTheFunction) {
    signIn();
    // The fixed client time becomes the creation time of each entry, so that field cannot differ
    // between the two pulls. The mixed list in the payload shows that nested values keep their
    // types on both ways.
    for (const char* id : {"s-1", "s-2", "s-3"})
        backend.onlineSync().append(teacherId, QStringLiteral("device-b"),
                                    Json{{"clientMutationId", id},
                                         {"entityKind", "student"},
                                         {"entityId", id},
                                         {"mutationKind", "upsert"},
                                         {"payload", {{"id", id}, {"tags", {"a", 5}}}},
                                         {"clientUpdatedAt", "2024-05-01T08:30:00.000Z"}});

    const DeltaSyncPullResult fromFunction = test::awaitOrThrow(sync->pullChanges(device, 0, access()));
    // Switched to failing after the first pull, so the same request from revision 0 now has to be
    // answered by the worker.
    backend.routes().failRequests(SyncRoutes::pullFunction, 500);
    const DeltaSyncPullResult fromWorker = test::awaitOrThrow(sync->pullChanges(device, 0, access()));

    // Without this count the comparison below could pass with both pages coming from the function.
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::pullWorker), 1);
    ASSERT_EQ(fromWorker.mutations.size(), 3u);
    EXPECT_EQ(fromWorker.mutations[2].entityId, "s-3");
    EXPECT_EQ(fromWorker.mutations[2].payload, Json::parse(R"({"id":"s-3","tags":["a",5]})"));
    EXPECT_EQ(fromWorker, fromFunction);
}

TEST_F(OnlineSyncServiceTest, PulledEntriesCarryTheServersRevisionAndTheirClientTimeOrThePullsTime) {
    signIn();
    const auto entry = [](const char* id, Json extra) {
        Json mutation{{"clientMutationId", id},
                      {"entityKind", "student"},
                      {"entityId", id},
                      {"mutationKind", "upsert"},
                      {"payload", {{"id", id}, {"name", "Nur \"Aisyah\" é"}}}};
        // Runs after the defaults are set, so an extra key can add a field or replace one, and a
        // null is carried over as a null.
        for (const auto& [key, value] : extra.items()) mutation[key] = value;
        return mutation;
    };
    auto& log = backend.onlineSync();
    log.append(teacherId, QStringLiteral("device-b"), entry("plain", Json::object()));
    log.append(teacherId, QStringLiteral("device-b"),
               entry("timed", {{"clientUpdatedAt", "2024-05-01T08:30:00.000Z"}}));
    // The entry brings its own revision 99, but the server's numbering must win: it is the third
    // one appended and comes back as 3.
    log.append(teacherId, QStringLiteral("device-b"), entry("numbered", {{"revision", 99}}));
    log.append(teacherId, QStringLiteral("device-b"),
               entry("stamped", {{"createdAt", "2020-01-01T00:00:00.000Z"}, {"clientUpdatedAt", nullptr}}));

    const DeltaSyncPullResult page = test::awaitOrThrow(sync->pullChanges(device, 0, access()));

    ASSERT_EQ(page.mutations.size(), 4u);
    EXPECT_EQ(page.latestRevision, 4);
    for (std::size_t index = 0; index < page.mutations.size(); ++index) {
        EXPECT_EQ(page.mutations[index].revision, std::int64_t(index + 1));
        EXPECT_EQ(page.mutations[index].payload.json()["name"], "Nur \"Aisyah\" é");
    }
    // An entry without a client time still gets a creation time. Its exact value depends on when
    // the test runs, so just its presence is checked.
    EXPECT_TRUE(page.mutations[0].createdAt.has_value());
    EXPECT_EQ(page.mutations[1].createdAt,
              Timestamp::parseIso8601(QStringLiteral("2024-05-01T08:30:00.000Z")));
    EXPECT_TRUE(page.mutations[2].createdAt.has_value());
    // A null client time replaces the entry's own creation time.
    EXPECT_EQ(page.mutations[3].createdAt, std::nullopt);
}

// Values of the wrong type turn into defaults instead of failing the page, so one odd entry does
// not hold up the others.
TEST(DeltaSyncPullResultTest, ReadsAPageLeniently) {
    const DeltaSyncPullResult page = DeltaSyncPullResult::fromJson(Json::parse(R"({
        "sinceRevision": "3", "latestRevision": 9.7, "hasMore": "true", "repairReason": "gap",
        "mutations": [
            {"revision": "7", "entityKind": "student", "entityId": 12, "payload": [1], "createdAt": "soon"},
            "not a mutation",
            {"mutationKind": "delete", "createdAt": "2025-03-04T14:05:00.000Z", "payload": {"id": "g1"}}
        ]})"));

    // The text "3" is read as a number and 9.7 is cut to 9, but the text "true" is not taken for a
    // boolean, so `hasMore` is false.
    EXPECT_EQ(page.sinceRevision, 3);
    EXPECT_EQ(page.latestRevision, 9);
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.bootstrapSource, std::nullopt);
    EXPECT_EQ(page.repairReason, "gap");
    // The bare text between the two objects is dropped, which makes the delete the second mutation
    // and not the third.
    ASSERT_EQ(page.mutations.size(), 2u);
    EXPECT_EQ(page.mutations[0].revision, 7);
    // An absent kind means an upsert. In the same entry the number 12 becomes the text "12", the
    // list given as payload becomes an empty object, and the unreadable time is left out.
    EXPECT_EQ(page.mutations[0].mutationKind, "upsert");
    EXPECT_EQ(page.mutations[0].entityId, "12");
    EXPECT_EQ(page.mutations[0].payload, Json::object());
    EXPECT_EQ(page.mutations[0].createdAt, std::nullopt);
    EXPECT_EQ(page.mutations[1].revision, 0);
    EXPECT_EQ(page.mutations[1].mutationKind, "delete");
    EXPECT_EQ(page.mutations[1].entityKind, "");
    EXPECT_EQ(page.mutations[1].payload, Json::parse(R"({"id":"g1"})"));
    EXPECT_EQ(page.mutations[1].createdAt, Timestamp::parseIso8601(u"2025-03-04T14:05:00.000Z"));
}

// A page read from its text as it goes is the page read from its map; a text it does not read so
// is left to be read whole.
TEST(DeltaSyncPullResultTest, ReadsAPageFromItsTextAsFromItsMap) {
    // Texts the direct reader must manage by itself, among them outer blanks, escapes and unknown
    // nested keys. In the one with repeated keys the second list replaces the first and revision 3
    // replaces 2, so a single mutation remains and `hasMore` ends as false.
    const std::vector<std::string> pages = {
        R"({"sinceRevision": "3", "latestRevision": 9.7, "hasMore": "true", "repairReason": "gap",
            "mutations": [
              {"revision": "7", "entityKind": "student", "entityId": 12, "payload": [1], "createdAt": "soon"},
              "not a mutation", [], null,
              {"mutationKind": "delete", "createdAt": "2025-03-04T14:05:00.000Z", "payload": {"id": "g1"}}]})",
        R"( {"mutations":[{"clientMutationId":"b-1","entityKind":"student","entityId":"s-1","mutationKind":"upsert",
            "payload":{"id":"s-1","tags":["a",{"b":[1,2.5]}],"name":"Nur \"Aisyah\" \u00e9 é"},"revision":1,
            "createdAt":" 2024-05-01T08:30:00.000Z "}],"sinceRevision":0,"latestRevision":1,"hasMore":true,
            "bootstrapSource":null,"unknown":{"deep":[[{}]]}} )",
        // The last of a repeated key counts, in the page and in its mutations.
        R"({"mutations":[{"revision":1}],"hasMore":true,"mutations":[{"revision":2,"revision":3,"payload":{"a":1},
            "payload":7,"entityKind":"group","entityKind":null,"mutationKind":null,"entityId":null}],"hasMore":false})",
        R"({"mutations":[{"revision":1}],"mutations":"none"})",
        R"({"mutations":[]})",
        R"({})",
    };
    for (const std::string& text : pages) {
        SCOPED_TRACE(text);
        const std::optional<DeltaSyncPullResult> read = DeltaSyncPullResult::fromJsonText(text);
        // Checked first because the next line reads through the optional, and an empty one may not
        // be dereferenced.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, DeltaSyncPullResult::fromJson(Json::parse(text)));
    }
    // No value here means that the direct reader gives the text up, not that it is invalid JSON.
    // An object with an `error` key is given up even though its mutations are readable. So are
    // other top-level values, trailing text, a stray comma, an unclosed list, and a revision of
    // 2^64, one past the largest unsigned 64-bit number. The byte 0xff cannot occur in UTF-8; it
    // stands in an ordinary literal because a raw one would keep the backslash.
    const std::vector<std::string> leftToBeReadWhole = {
        "",
        "[]",
        R"("page")",
        R"({"mutations":[{"revision":1}],"error":"Try again later."})",
        R"({"mutations":[{"revision":1}]} trailing)",
        R"({"mutations":[{"revision":1},]})",
        R"({"mutations":[{"revision":1})",
        R"({"mutations":[{"revision":18446744073709551616}]})",
        "{\"mutations\":[{\"entityId\":\"\xff\"}]}",
    };
    for (const std::string& text : leftToBeReadWhole) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DeltaSyncPullResult::fromJsonText(text), std::nullopt);
    }
}

struct StatusCase {
    const char* name;
    const char* answer;
    std::int64_t latestRevision;
    // Budget less used bytes, with zero as the lowest value.
    std::int64_t remainingBytes;
};
void PrintTo(const StatusCase& row, std::ostream* out) { *out << row.name; }

class StatusTest : public OnlineSyncServiceTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, ReadsTheStatusObjectOrTheWholeAnswer) {
    signIn();
    answerStatusWith(GetParam().answer);

    const OnlineSyncStatus status = test::awaitOrThrow(sync->loadStatus());

    EXPECT_EQ(status.latestRevision, GetParam().latestRevision);
    EXPECT_EQ(status.storageRemainingBytes(), GetParam().remainingBytes);
    // Loading also stores the status, and reading it back from the cache must lose nothing.
    EXPECT_EQ(sync->loadCachedStatus(), status);
}

// A `status` object wins over the keys around it, so 9 is read and not 1; a null one is ignored.
// Null under one spelling lets the other count, which gives revision 5 from the text "5". The used
// 40.9 bytes are cut to 40, leaving 100 - 40 = 60, and 10 - 25 is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusTest,
    ::testing::Values(
        StatusCase{"ANullStatusReadsTheWholeAnswer", R"({"status":null,"latestRevision":7})", 7, 0},
        StatusCase{"AStatusObjectIsRead", R"({"status":{"latestRevision":9},"latestRevision":1})", 9, 0},
        StatusCase{
            "SnakeCaseKeysCountWhenCamelCaseIsNull",
            R"({"latestRevision":null,"latest_revision":"5","storage_budget_bytes":100,"storageUsedBytes":40.9})",
            5, 60},
        StatusCase{"UsedAboveBudgetLeavesNothing", R"({"storageBudgetBytes":10,"storageUsedBytes":25})", 0,
                   0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OnlineSyncStatusTest, ReadsDevicesAndTheSnapshotWithTheirDefaults) {
    const OnlineSyncStatus status = OnlineSyncStatus::fromJson(Json::parse(R"({
        "lastPushAt": "2025-03-04T22:05:00+08:00",
        "devices": [{"device_id": "d1", "deviceLabel": "  ", "lastPulledRevision": "12"}, 5],
        "latest_snapshot": {"id": "snap", "entity_counts": {"a": 1, "b": "2", "c": null, "d": "x", "e": 2.9}}})"));

    // The offset is applied: 22:05 at +08:00 is the same instant as 14:05 UTC.
    EXPECT_EQ(status.lastPushAt, Timestamp::parseIso8601(u"2025-03-04T14:05:00Z"));
    // The 5 in the list is not an object and is left out, while a device with a blank label is
    // kept under a default name.
    ASSERT_EQ(status.devices.size(), 1u);
    EXPECT_EQ(status.devices[0].deviceId, "d1");
    EXPECT_EQ(status.devices[0].deviceLabel, "Unknown device");
    EXPECT_EQ(status.devices[0].lastPulledRevision, 12);
    EXPECT_EQ(status.devices[0].appVersion, std::nullopt);
    ASSERT_TRUE(status.latestSnapshot);
    EXPECT_EQ(status.latestSnapshot->filename, "online-sync.kall");
    EXPECT_EQ(status.latestSnapshot->createdAt, Timestamp());
    // Counts that cannot be read are dropped, not set to zero: null and "x" disappear, "2" is read
    // as 2 and 2.9 is cut to 2.
    EXPECT_EQ(status.latestSnapshot->entityCounts,
              (QMap<QString, std::int64_t>{{"a", 1}, {"b", 2}, {"e", 2}}));
    EXPECT_EQ(OnlineSyncStatus::fromJson(status.toJson()), status);
    // The remaining bytes are written out too, although they follow from budget and use, and times
    // that are not set may not remove their keys.
    EXPECT_EQ(keysOf(status.toJson()),
              QStringList({"storageBudgetBytes", "storageUsedBytes", "storageRemainingBytes", "lastPushAt",
                           "lastPullAt", "latestRevision", "devices", "latestSnapshot"}));
}

TEST_F(OnlineSyncServiceTest, TheStatusListsTheDevicesThatPushed) {
    signIn();
    queueStudents(2);
    test::awaitOrThrow(sync->pushPendingMutations(device, access()));

    const OnlineSyncStatus status = test::awaitOrThrow(sync->loadStatus());

    EXPECT_EQ(status.latestRevision, 2);
    ASSERT_EQ(status.devices.size(), 1u);
    EXPECT_EQ(status.devices[0].deviceLabel, "Linux device");
    EXPECT_EQ(status.devices[0].lastPushedRevision, 2);
    // The size depends on how the backend measures its entries, so the test asks just for more
    // than zero.
    EXPECT_GT(status.storageUsedBytes, 0);
}

TEST_F(OnlineSyncServiceTest, TheFallbackGivesTheCachedStatusAndWithoutOneTheServersError) {
    signIn();
    backend.routes().failRequests(SyncRoutes::statusFunction, 500, R"({"error":"Function crashed"})");
    backend.routes().failRequests(SyncRoutes::statusWorker, 500, R"({"error":"Worker crashed"})");

    // With both routes failing and nothing cached yet there is nothing to fall back to, and the
    // failure comes through in the form of the function's exception.
    const QString error = messageOf(failureOf(sync->loadStatusWithFallback()));
    EXPECT_TRUE(error.startsWith("FunctionException(status: 500")) << error.toStdString();

    // Brings back the function alone; the worker keeps failing. The load that follows therefore
    // succeeds through the function and fills the cache.
    backend.routes().clearSwitch(SyncRoutes::statusFunction);
    const OnlineSyncStatus live = test::awaitOrThrow(sync->loadStatus());
    backend.routes().failRequests(SyncRoutes::statusFunction, 500, R"({"error":"Function crashed"})");
    // Both routes fail again at this point, so an equal status can come just from the cache.
    EXPECT_EQ(test::awaitOrThrow(sync->loadStatusWithFallback()), live);
}

TEST_F(OnlineSyncServiceTest, AnUnreadableCacheIsNone) {
    // No text, blanks, broken JSON, and valid JSON that is not an object. They must read as no
    // status instead of raising an error.
    for (const QString& text :
         {QString(), QStringLiteral("  "), QStringLiteral("{broken"), QStringLiteral("[1]")}) {
        // The write has to succeed, or the check would be made against the text of the previous
        // round.
        ASSERT_TRUE(
            layer->appSettings().write(OnlineSyncStatus::kCacheKey, SettingValue::ofText(text)).isSuccess());
        EXPECT_EQ(sync->loadCachedStatus(), std::nullopt) << text.toStdString();
    }
}

TEST_F(OnlineSyncServiceTest, TelemetryLeavesOutWhatIsUnknownAndKeepsItsOrder) {
    signIn();
    OnlineSyncCycleTelemetry brief{device, QStringLiteral("success"), 3, 0};
    // A blank source counts as unknown, so its key must be absent from the first record just like
    // the fields that were not set.
    brief.bootstrapSource = QStringLiteral("  ");
    OnlineSyncCycleTelemetry full = brief;
    full.latestPulledRevision = 12;
    full.bootstrapSource = QStringLiteral("snapshot");
    full.repairReason = QStringLiteral("gap");
    full.failureCategory = QStringLiteral("server_error");
    full.metadata = Json{{"pushFailed", false}};

    test::awaitOrThrow(sync->recordSyncCycleTelemetry(brief, access()));
    test::awaitOrThrow(sync->recordSyncCycleTelemetry(full, access()));

    const QList<Json> kept = backend.onlineSync().telemetry(teacherId);
    ASSERT_EQ(kept.size(), 2);
    // The two durations appear although the test does not set them: they are plain numbers, and
    // zero is a value, not an unknown.
    EXPECT_EQ(keysOf(kept[0]),
              QStringList({"deviceId", "deviceLabel", "appVersion", "platform", "outcome", "pushBatchSize",
                           "pullBatchSize", "pullDurationMs", "applyDurationMs"}));
    // The optional keys take fixed places between the others instead of being added at the end, so
    // filling them in must not change the order of the rest.
    EXPECT_EQ(keysOf(kept[1]),
              QStringList({"deviceId", "deviceLabel", "appVersion", "platform", "outcome", "pushBatchSize",
                           "pullBatchSize", "latestPulledRevision", "bootstrapSource", "repairReason",
                           "failureCategory", "pullDurationMs", "applyDurationMs", "metadata"}));
}

}  // namespace
}  // namespace online_sync_service_test
}  // namespace sk
