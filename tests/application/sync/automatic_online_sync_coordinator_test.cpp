/*
 * Runs whole sync cycles against a scripted backend and checks what each leaves behind in the
 * result, the stored settings, the activity list, the outbox and the telemetry. A cycle pushes the
 * queued changes, then pulls pages from the last applied revision and hands them to the applier,
 * and telemetry carries the counts of both halves. Tests plant server data or failures before
 * starting a cycle, because the task talks to the backend as it runs. The later tests call the
 * coordinator's state methods directly, covering the activity list, the per-user state, the dirty
 * flag, lenient reading of stored values and the sorting of failures into categories.
 */
#include "application/sync/automatic_online_sync_coordinator.h"

#include "application/account/supabase_function_invoker.h"
#include "application/sync/online_sync_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace automatic_online_sync_coordinator_test {
namespace {

using test::SyncRoutes;
using Code = AutomaticOnlineSyncActivityCode;
using Disposition = AutomaticOnlineSyncRunDisposition;
using Coordinator = AutomaticOnlineSyncCoordinator;

class CoordinatorTest : public test::OnlineSyncFixture {
protected:
    // Scripts the same failure for the function and for its worker route. Both are needed to make
    // a call fail for certain, since a request answered on either one could still succeed.
    void failBothRoads(const QString& function, const QString& workerRoute, int status = 500,
                       const QByteArray& body = R"({"error":"Internal error"})") {
        backend.routes().failRequests(function, status, body);
        backend.routes().failRequests(workerRoute, status, body);
    }

    // Hands back the task rather than its result, so a test can await it, expect its error, or
    // keep it pending while requests are held.
    QCoro::Task<AutomaticOnlineSyncRunResult> cycle() { return coordinator->runSyncCycle(device); }

    // Reads what the backend received for the first teacher, so an empty list means no telemetry
    // arrived for that account.
    QList<Json> telemetry() { return backend.onlineSync().telemetry(teacherId); }

    // Goes through loadState, so the codes come from the stored list in its order, newest first.
    // The phase passed in has no bearing on the list.
    std::vector<Code> activityCodes() const {
        std::vector<Code> codes;
        for (const AutomaticOnlineSyncActivityEntry& entry :
             coordinator->loadState(AutomaticOnlineSyncPhase::idle).recentActivity)
            codes.push_back(entry.code);
        return codes;
    }

    // Writes raw text past the coordinator's own setters, which lets a test plant values those
    // setters would not produce. A failed ASSERT here leaves this helper but not the calling test.
    void storeText(const QString& key, const QString& text) {
        ASSERT_TRUE(layer->appSettings().write(key, SettingValue::ofText(text)).isSuccess());
    }
};

// A quiet cycle still counts as a good one: the error planted beforehand is cleared and the
// attempt time is written, yet no activity entry or telemetry record is made.
TEST_F(CoordinatorTest, AnEmptyOutboxAndAnEmptyPageChangeNothingAndSendNoTelemetry) {
    signIn();
    storeText(Coordinator::kLastErrorKey, QStringLiteral("Earlier failure"));

    const AutomaticOnlineSyncRunResult result = test::awaitOrThrow(cycle());

    EXPECT_EQ(result.disposition, Disposition::noChanges);
    EXPECT_EQ(result.latestRevision, 0);
    EXPECT_EQ(coordinator->lastErrorMessage(), std::nullopt);
    EXPECT_TRUE(telemetry().isEmpty());
    EXPECT_TRUE(activityCodes().empty());
    EXPECT_TRUE(layer->appSettings().read(Coordinator::kLastAttemptedAtKey).value().text());
}

// The pull's failure does not turn the cycle into an error once local changes have gone up. It
// shows in telemetry alone: the outcome is success, while pullFailed is true and the failure
// category is filled in.
TEST_F(CoordinatorTest, APushWithAFailingPullIsASuccessThatSaysThePullFailed) {
    signIn();
    queueStudents(3);
    failBothRoads(SyncRoutes::pullFunction, SyncRoutes::pullWorker);

    const AutomaticOnlineSyncRunResult result = test::awaitOrThrow(cycle());

    EXPECT_EQ(result.disposition, Disposition::pushed);
    EXPECT_EQ(activityCodes(), std::vector<Code>{Code::uploadedLocalChanges});
    // The three entries were acknowledged, so nothing is left to mark as pending even though the
    // pull failed.
    EXPECT_FALSE(coordinator->pendingLocalChanges());
    ASSERT_EQ(telemetry().size(), 1);
    const Json sent = telemetry().first();
    EXPECT_EQ(sent["outcome"], "success");
    EXPECT_EQ(sent["pushBatchSize"], 3);
    EXPECT_EQ(sent["failureCategory"], "unknown");
    EXPECT_EQ(sent["metadata"]["pullFailed"], true);
    EXPECT_EQ(sent["metadata"]["pushFailed"], false);
}

// The two halves fail with different statuses, 500 for the push and 401 for the pull, so the
// message proves which error reaches the caller. The category follows the same error and becomes
// auth_failed.
TEST_F(CoordinatorTest, AFailingPushAndAFailingPullThrowThePullsError) {
    signIn();
    queueStudents(2);
    failBothRoads(SyncRoutes::pushFunction, SyncRoutes::pushWorker);
    failBothRoads(SyncRoutes::pullFunction, SyncRoutes::pullWorker, 401,
                  R"({"error":"Invalid session token"})");

    const QString error = messageOf(failureOf(cycle()));

    EXPECT_TRUE(error.contains("status: 401")) << error.toStdString();
    ASSERT_EQ(telemetry().size(), 1);
    EXPECT_EQ(telemetry().first()["outcome"], "failure");
    // The batch size counts acknowledged entries, not queued ones: two were waiting, none got
    // through, so it is 0 and the changes stay pending.
    EXPECT_EQ(telemetry().first()["pushBatchSize"], 0);
    EXPECT_EQ(telemetry().first()["failureCategory"], "auth_failed");
    EXPECT_EQ(telemetry().first()["metadata"]["pushFailed"], true);
    EXPECT_TRUE(coordinator->pendingLocalChanges());
}

// The 290 mutations arrive as a full page of 250 and a rest of 40. The second request asks for
// what follows revision 250, and telemetry reports the sum of both pages rather than the last one.
TEST_F(CoordinatorTest, TwoPagesAreAppliedInTurnFromTheStoredRevision) {
    signIn();
    seedServerLog(teacherId, 290);

    const AutomaticOnlineSyncRunResult result = test::awaitOrThrow(cycle());

    EXPECT_EQ(result.disposition, Disposition::pulled);
    EXPECT_EQ(result.latestRevision, 290);
    EXPECT_EQ(result.pulledEntityKinds, QSet<QString>{"student"});
    ASSERT_EQ(applier.pages.size(), 2u);
    EXPECT_EQ(applier.pages[0].mutations.size(), 250u);
    EXPECT_EQ(applier.pages[1].mutations.size(), 40u);
    EXPECT_EQ(bodiesTo(SyncRoutes::pullFunction)[1]["sinceRevision"], 250);
    EXPECT_EQ(activityCodes(), std::vector<Code>{Code::appliedLatestSnapshot});
    ASSERT_EQ(telemetry().size(), 1);
    EXPECT_EQ(telemetry().first()["pullBatchSize"], 290);
    EXPECT_EQ(telemetry().first()["latestPulledRevision"], 290);
    EXPECT_EQ(telemetry().first()["metadata"]["largeAccountSample"], false);
    EXPECT_EQ(telemetry().first()["metadata"]["cycleStartedAt"], clock.now().toIso8601().toStdString());

    // A second cycle must resume from the stored revision 290. Starting from 0 again would bring
    // pages back and the disposition would not be noChanges.
    applier.pages.clear();
    EXPECT_EQ(test::awaitOrThrow(cycle()).disposition, Disposition::noChanges);
    EXPECT_EQ(bodiesTo(SyncRoutes::pullFunction).last()["sinceRevision"], 290);
}

// With nothing pushed there is no partial success to report, so the applier's own message reaches
// the caller and the revision stays at 0 for the next attempt.
TEST_F(CoordinatorTest, AFailingApplyWithNothingPushedThrowsAndAdvancesNothing) {
    signIn();
    seedServerLog(teacherId, 3);
    applier.failWith = QStringLiteral("The store refused the page.");

    EXPECT_EQ(messageOf(failureOf(cycle())), "The store refused the page.");
    EXPECT_EQ(applier.lastApplied, 0);
    EXPECT_EQ(telemetry().first()["outcome"], "failure");
}

// The next page is asked for while a page is applied: a page that fails leaves the page after it
// unapplied and uncounted, and the next cycle starts again after the last page applied.
TEST_F(CoordinatorTest, APageThatFailsToApplyStopsThePullAfterThePagesBeforeIt) {
    signIn();
    seedServerLog(teacherId, 600);
    // The hook runs before the applier decides whether to fail. With one page already recorded it
    // is the second page's turn, so the first 250 mutations go in and the second page is refused.
    applier.beforeApply = [this] {
        if (applier.pages.size() == 1) applier.failWith = QStringLiteral("The store refused the page.");
    };

    EXPECT_EQ(messageOf(failureOf(cycle())), "The store refused the page.");
    EXPECT_EQ(applier.lastApplied, 250);
    ASSERT_EQ(applier.pages.size(), 1u);
    ASSERT_EQ(telemetry().size(), 1);
    EXPECT_EQ(telemetry().first()["outcome"], "failure");
    // Page two had been fetched but was not applied, so its mutations are left out of the count.
    EXPECT_EQ(telemetry().first()["pullBatchSize"], 250);

    // Both must be reset, or the retry would be refused as well. The pages list is kept, so it
    // ends with three entries: the one from the failed cycle, then the retry's pages from 250 and
    // from 500, the last holding 600 - 500 = 100 mutations.
    applier.beforeApply = nullptr;
    applier.failWith.reset();
    const AutomaticOnlineSyncRunResult result = test::awaitOrThrow(cycle());
    EXPECT_EQ(result.latestRevision, 600);
    EXPECT_EQ(applier.lastApplied, 600);
    ASSERT_EQ(applier.pages.size(), 3u);
    EXPECT_EQ(applier.pages[1].sinceRevision, 250);
    EXPECT_EQ(applier.pages[1].mutations.size(), 250u);
    EXPECT_EQ(applier.pages[2].sinceRevision, 500);
    EXPECT_EQ(applier.pages[2].mutations.size(), 100u);
}

// The next page travels while the page in hand is applied: its request has been started when that
// page's apply begins, and the pages are still applied one after the other in the server's order.
TEST_F(CoordinatorTest, TheNextPagesRequestIsStartedBeforeThePageInHandIsApplied) {
    signIn();
    seedServerLog(teacherId, 600);
    const QString pullPath = QStringLiteral("/functions/v1/online-sync-delta-pull");
    std::vector<qsizetype> pullsStartedAtApply;
    // Records how many pull requests had started at the moment each page's apply begins; the count
    // itself does not need the requests to have finished.
    applier.beforeApply = [&] { pullsStartedAtApply.push_back(http.startedPaths().count(pullPath)); };

    const AutomaticOnlineSyncRunResult result = test::awaitOrThrow(cycle());

    EXPECT_EQ(result.latestRevision, 600);
    // When page one is applied, requests one and two have started; at page two, the third has too.
    // Page three is the last, so no fourth request is made and the count stays at 3. A strictly
    // sequential pull would give 1, 2, 3.
    EXPECT_EQ(pullsStartedAtApply, (std::vector<qsizetype>{2, 3, 3}));
    ASSERT_EQ(applier.pages.size(), 3u);
    for (std::size_t index = 0; index < applier.pages.size(); ++index)
        EXPECT_EQ(applier.pages[index].sinceRevision, std::int64_t(index) * 250) << index;
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::pullFunction), 3);
}

// The mended rule: a failed push is reported after the pull has been applied.
TEST_F(CoordinatorTest, AFailingPushWithASuccessfulPullThrowsThePushsErrorAfterApplying) {
    signIn();
    queueStudents(2);
    seedServerLog(teacherId, 5);
    failBothRoads(SyncRoutes::pushFunction, SyncRoutes::pushWorker);

    const QString error = messageOf(failureOf(cycle()));

    EXPECT_TRUE(error.startsWith("FunctionException(status: 500")) << error.toStdString();
    // The pull ran in full despite the failed push, so revision 5 is kept and need not be fetched
    // again. The activity list still stays empty, because the cycle as a whole ended in an error.
    ASSERT_EQ(applier.pages.size(), 1u);
    EXPECT_EQ(applier.lastApplied, 5);
    ASSERT_EQ(telemetry().size(), 1);
    EXPECT_EQ(telemetry().first()["outcome"], "failure");
    EXPECT_EQ(telemetry().first()["pullBatchSize"], 5);
    EXPECT_EQ(telemetry().first()["metadata"]["pushFailed"], true);
    EXPECT_EQ(telemetry().first()["metadata"]["pullFailed"], false);
    EXPECT_TRUE(activityCodes().empty());
}

TEST_F(CoordinatorTest, APushThatLeavesEntriesUnacknowledgedFailsTheCycle) {
    signIn();
    queueStudents(3);
    // Replaces the push function with one that answers 200 but acknowledges nothing. A good status
    // is not enough: entries leave the outbox when the server names them as accepted, so all three
    // stay queued and the push counts as failed.
    backend.addFunction(QStringLiteral("online-sync-delta-push"), [](const testbackend::FunctionCall&) {
        return testbackend::HttpResponse::json(200, R"({"accepted":[]})");
    });

    EXPECT_EQ(messageOf(failureOf(cycle())),
              "Online Sync did not accept 3 local changes; they wait for the next sync.");
    EXPECT_EQ(telemetry().first()["metadata"]["pushFailed"], true);
    EXPECT_EQ(sync->loadPendingMutationCount(), 3);
}

// The mended rule: the cycle keeps the user it began with.
TEST_F(CoordinatorTest, ASignInOfAnotherUserDuringThePushSendsNothingWithTheNewToken) {
    signIn();
    // One more than a push batch of 200, so a second batch is still due when the first returns.
    // That second batch is where a token of the wrong user could be sent.
    queueStudents(201);
    // The hold has to be in place before the cycle starts, and the wait below makes sure the first
    // batch has left under the first user before the other one signs in.
    backend.routes().holdRequests(SyncRoutes::pushFunction);
    QCoro::Task<AutomaticOnlineSyncRunResult> running = cycle();
    ASSERT_TRUE(waitForRequests(SyncRoutes::pushFunction, 1));
    const HostedSession other = signInOther();
    queueStudents(1, 500);  // the other user's own queue
    backend.routes().releaseHeld(SyncRoutes::pushFunction);

    EXPECT_EQ(messageOf(failureOf(std::move(running))), OnlineSyncWorkerClient::kAccountChangedMessage);
    // Looks at the sync requests of the whole test and compares bearer tokens, so one stray push,
    // pull or telemetry call made with the other user's token fails it.
    for (const testbackend::HttpRequest& request : backend.routes().everyRequest()) {
        if (request.path.contains(u"online-sync")) {
            EXPECT_NE(request.bearerToken(), other.accessToken.toUtf8()) << request.path.toStdString();
        }
    }
    // The first batch's acknowledgement still went to the queue it came from.
    EXPECT_EQ(syncOutbox.loadPendingOf(teacherId).size(), 1u);
    // The other user's single entry is still queued: the running cycle neither sent it nor marked
    // it as done. The first user keeps 201 - 200 = 1.
    EXPECT_EQ(syncOutbox.loadPendingOf(otherTeacherId).size(), 1u);
    EXPECT_EQ(backend.onlineSync().log(teacherId).size(), 200);
    EXPECT_TRUE(backend.onlineSync().log(otherTeacherId).isEmpty());
    EXPECT_TRUE(applier.pages.empty());
}

// Here the account changes while the pull is in flight. The request was sent rightly, but its
// answer belongs to the first teacher, so the user is checked again before the page is applied.
TEST_F(CoordinatorTest, APageThatArrivesAfterAnotherUserSignedInIsNotApplied) {
    signIn();
    seedServerLog(teacherId, 3);
    backend.routes().holdRequests(SyncRoutes::pullFunction);
    QCoro::Task<AutomaticOnlineSyncRunResult> running = cycle();
    ASSERT_TRUE(waitForRequests(SyncRoutes::pullFunction, 1));
    signInOther();
    backend.routes().releaseHeld(SyncRoutes::pullFunction);

    EXPECT_EQ(messageOf(failureOf(std::move(running))), OnlineSyncWorkerClient::kAccountChangedMessage);
    EXPECT_TRUE(applier.pages.empty());
    EXPECT_EQ(applier.lastApplied, 0);
}

// No signIn call comes first, so the refusal happens locally, before a push, pull or telemetry
// request goes out.
TEST_F(CoordinatorTest, SignedOutACycleSendsNothing) {
    EXPECT_EQ(messageOf(failureOf(cycle())), "Sign in before continuing.");
    EXPECT_TRUE(backend.routes().everyRequest().isEmpty());
}

// A 404 with NOT_FOUND means the function does not exist, so asking again is pointless. The second
// cycle also pushes something and would normally report it, yet the request count stays at 1 and
// the notice is logged once.
TEST_F(CoordinatorTest, AMissingTelemetryFunctionSwitchesTelemetryOffForTheSession) {
    signIn();
    failBothRoads(SyncRoutes::telemetryFunction, SyncRoutes::telemetryWorker, 404,
                  R"({"code":"NOT_FOUND","message":"Requested function was not found"})");
    queueStudents(1);
    test::awaitOrThrow(cycle());
    queueStudents(1, 2);
    test::awaitOrThrow(cycle());

    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::telemetryFunction), 1);
    EXPECT_EQ(
        logs.withPrefix(
                "runSyncCycle: telemetry function is unavailable (404/NOT_FOUND). Disabling telemetry for "
                "this app session.")
            .size(),
        1);
}

// A 500 may pass, so unlike the missing function it does not switch telemetry off: two cycles make
// two attempts and two log lines, and the pushes succeed regardless.
TEST_F(CoordinatorTest, OtherTelemetryFailuresAreLoggedAndTheCycleSucceeds) {
    signIn();
    failBothRoads(SyncRoutes::telemetryFunction, SyncRoutes::telemetryWorker, 500);
    queueStudents(1);

    EXPECT_EQ(test::awaitOrThrow(cycle()).disposition, Disposition::pushed);
    queueStudents(1, 2);
    test::awaitOrThrow(cycle());
    EXPECT_EQ(backend.routes().requestCount(SyncRoutes::telemetryFunction), 2);
    EXPECT_EQ(logs.withPrefix("runSyncCycle: unable to record client telemetry (").size(), 2);
}

// The list holds twelve entries. Failures 0 to 11 fill it, the thirteenth goes to the front and
// failure 0 falls off, which leaves failure 1 at the back. A detail made of blanks is stored as no
// detail.
TEST_F(CoordinatorTest, TheThirteenthActivityEntryPushesOutTheOldest) {
    for (int i = 0; i < 12; ++i)
        coordinator->addActivity(Code::syncError, QStringLiteral("failure %1").arg(i));
    clock.advanceMilliseconds(1000);
    coordinator->addActivity(Code::uploadedLocalChanges, QStringLiteral("  "));

    const auto activity = coordinator->loadState(AutomaticOnlineSyncPhase::idle).recentActivity;
    ASSERT_EQ(activity.size(), 12u);
    EXPECT_EQ(activity.front().code, Code::uploadedLocalChanges);
    EXPECT_EQ(activity.front().detail, std::nullopt);
    EXPECT_EQ(activity.front().createdAt, clock.now());
    EXPECT_EQ(activity.back().detail, "failure 1");
}

// One bad field does not cost the whole list: an unknown code reads as syncError, an unreadable
// time as the default timestamp, the detail is trimmed, and the 7 is skipped as it is not an
// object. The second entry's 22:05 at +08:00 is 14:05 UTC.
TEST_F(CoordinatorTest, StoredActivityReadsLeniently) {
    storeText(Coordinator::kRecentActivityKey,
              QStringLiteral(R"([{"code":"calendar_synced","createdAt":"soon","detail":" x "},7,)"
                             R"({"code":"review_required","createdAt":"2025-03-04T22:05:00+08:00"}])"));

    const auto activity = coordinator->loadState(AutomaticOnlineSyncPhase::idle).recentActivity;

    ASSERT_EQ(activity.size(), 2u);
    EXPECT_EQ(activity[0].code, Code::syncError);
    EXPECT_EQ(activity[0].createdAt, Timestamp());
    EXPECT_EQ(activity[0].detail, "x");
    EXPECT_EQ(activity[1].code, Code::reviewRequired);
    EXPECT_EQ(activity[1].createdAt, Timestamp::parseIso8601(u"2025-03-04T14:05:00Z"));
    // Text that is no JSON list at all reads as an empty history instead of throwing.
    storeText(Coordinator::kRecentActivityKey, QStringLiteral("{not a list"));
    EXPECT_TRUE(activityCodes().empty());
}

// These strings are what stored history contains. Changing one would make entries already saved
// under the old string read back as syncError, which is the fallback for an absent value too.
TEST(ActivityCodeTest, EveryCodeHasItsStorageValue) {
    const std::vector<std::pair<Code, const char*>> table{
        {Code::localChangesQueued, "local_changes_queued"},
        {Code::automaticSyncPaused, "automatic_sync_paused"},
        {Code::automaticSyncResumed, "automatic_sync_resumed"},
        {Code::uploadedLocalChanges, "uploaded_local_changes"},
        {Code::seededRemoteSnapshot, "seeded_remote_snapshot"},
        {Code::appliedLatestSnapshot, "applied_latest_snapshot"},
        {Code::mergedAndUploaded, "merged_and_uploaded"},
        {Code::reviewRequired, "review_required"},
        {Code::syncError, "sync_error"}};
    for (const auto& [code, value] : table) {
        EXPECT_EQ(storageValue(code), value);
        EXPECT_EQ(activityCodeFromStorageValue(QString::fromLatin1(value)), code);
    }
    EXPECT_EQ(activityCodeFromStorageValue(std::nullopt), Code::syncError);
}

// The return value says whether the user changed. Surrounding blanks are trimmed before comparing,
// so the second call sees the same user and leaves the state alone.
TEST_F(CoordinatorTest, TheAccessContextIgnoresBlanksAndAnotherUserClearsTheScopedState) {
    EXPECT_TRUE(coordinator->syncAccessContextForUser(QStringLiteral("user-a")));
    EXPECT_FALSE(coordinator->syncAccessContextForUser(QStringLiteral("  user-a \t")));
    // From here to the error the test fills each scoped value with something other than its
    // default, so that the checks after the switch prove it was reset.
    coordinator->setAutomaticSyncEnabled(false);
    coordinator->markTeachingDataDirty();
    ASSERT_TRUE(layer->appSettings()
                    .write(Coordinator::kLastAppliedRevisionKey, SettingValue::ofInteger(40))
                    .isSuccess());
    storeText(Coordinator::kPendingReviewRevisionKey, QStringLiteral(" 41 "));
    coordinator->recordAttempt();
    coordinator->recordSuccess(Code::uploadedLocalChanges);
    coordinator->recordError(AnyError(QStringLiteral("Exception: SocketException: Connection refused")));
    EXPECT_EQ(coordinator->pendingReviewRevision(), 41);
    EXPECT_TRUE(coordinator->lastFailureWasNetworkRelated());

    EXPECT_TRUE(coordinator->syncAccessContextForUser(QStringLiteral("user-b")));

    EXPECT_TRUE(coordinator->automaticSyncEnabled());
    EXPECT_FALSE(coordinator->pendingLocalChanges());
    EXPECT_EQ(coordinator->lastAppliedRevision(), std::nullopt);
    EXPECT_EQ(coordinator->pendingReviewRevision(), std::nullopt);
    EXPECT_EQ(coordinator->lastErrorMessage(), std::nullopt);
    EXPECT_FALSE(coordinator->lastFailureWasNetworkRelated());
    const AutomaticOnlineSyncState state = coordinator->loadState(AutomaticOnlineSyncPhase::idle);
    EXPECT_EQ(state.lastSuccessfulSyncAt, std::nullopt);
    // The earlier entries are gone with the first user. The one that remains comes from automatic
    // sync being switched back on for the new user.
    EXPECT_EQ(activityCodes(), std::vector<Code>{Code::automaticSyncResumed});
    for (const QString& key : {Coordinator::kDirtyKey, Coordinator::kLastAttemptedAtKey})
        EXPECT_TRUE(layer->appSettings().read(key).value().isEmpty()) << key.toStdString();

    // A blank id after user-b is a change to nobody and removes the stored id. A missing id
    // afterwards means the same as blank, so it reports no change.
    EXPECT_TRUE(coordinator->syncAccessContextForUser(QStringLiteral(" ")));
    EXPECT_TRUE(layer->appSettings().read(Coordinator::kAccessContextUserIdKey).value().isEmpty());
    EXPECT_FALSE(coordinator->syncAccessContextForUser(std::nullopt));
}

// Marking twice adds a single activity entry, since the flag was already set the second time.
TEST_F(CoordinatorTest, TheDirtyFlagIsMarkedOnceAndReconciledWhenTheOutboxIsEmpty) {
    signIn();
    coordinator->markTeachingDataDirty();
    coordinator->markTeachingDataDirty();
    EXPECT_EQ(activityCodes(), std::vector<Code>{Code::localChangesQueued});

    queueStudents(1);
    // Reconciling returns true when it clears the flag. It refuses while an entry waits in the
    // outbox, and has nothing to clear on the last call.
    EXPECT_FALSE(coordinator->reconcilePendingLocalChanges());
    // Pushes through the sync service instead of a cycle, so the outbox empties while the
    // coordinator's flag stays set for the reconcile call to clear.
    test::awaitOrThrow(sync->pushPendingMutations(device, access()));
    EXPECT_TRUE(coordinator->reconcilePendingLocalChanges());
    EXPECT_FALSE(coordinator->pendingLocalChanges());
    EXPECT_FALSE(coordinator->reconcilePendingLocalChanges());
}

// Letter case does not matter for the enabled flag, "yes" is not taken as true, a revision that is
// no number counts as absent, and a blank error as no error. The phase is not stored; it is passed
// through as given.
TEST_F(CoordinatorTest, TheStoredValuesReadLeniently) {
    storeText(Coordinator::kEnabledKey, QStringLiteral("FALSE"));
    storeText(Coordinator::kDirtyKey, QStringLiteral("yes"));
    storeText(Coordinator::kLastAppliedRevisionKey, QStringLiteral("twelve"));
    storeText(Coordinator::kLastSuccessfulSyncAtKey, QStringLiteral("2025-03-04T22:05:00+08:00"));
    storeText(Coordinator::kLastErrorKey, QStringLiteral("   "));

    const AutomaticOnlineSyncState state = coordinator->loadState(AutomaticOnlineSyncPhase::paused);

    EXPECT_EQ(state.phase, AutomaticOnlineSyncPhase::paused);
    EXPECT_FALSE(state.automaticSyncEnabled);
    EXPECT_FALSE(state.pendingLocalChanges);
    EXPECT_EQ(state.lastAppliedRevision, std::nullopt);
    EXPECT_EQ(state.lastSuccessfulSyncAt, Timestamp::parseIso8601(u"2025-03-04T14:05:00Z"));
    EXPECT_EQ(state.lastErrorMessage, std::nullopt);
}

// A bare status 500 carries nothing a reader could use, so a general sentence is stored in place
// of the raw exception text. The error field and the activity detail get the same sentence.
TEST_F(CoordinatorTest, AnErrorIsStoredAsItsSentence) {
    coordinator->recordError(
        AnyError(std::make_exception_ptr(HostedFunctionError(500, QString(), std::nullopt))));

    EXPECT_EQ(coordinator->lastErrorMessage(), "Unable to sync Online Sync right now.");
    EXPECT_EQ(activityCodes(), std::vector<Code>{Code::syncError});
    EXPECT_EQ(coordinator->loadState(AutomaticOnlineSyncPhase::error).recentActivity.front().detail,
              "Unable to sync Online Sync right now.");
}

struct CategoryCase {
    const char* text;
    const char* category;
};

// Matching ignores case and the order of the rules matters. "INVALID SESSION TOKEN" contains
// "invalid" as well, so the session rule must come before the general one or it would be filed as
// invalid_request. In the same way a missing field outranks the status 500 around it.
TEST(SyncFailureCategoryTest, TakesTheFirstRuleThatMatches) {
    const std::vector<CategoryCase> table{
        {"FunctionException(status: 404, details: {\"code\":\"NOT_FOUND\"})", "backend_misconfigured"},
        {"Edge function returned status 404", "backend_misconfigured"},
        {"FunctionException(status: 500, details: Missing required field: outcome)", "invalid_request"},
        {"Invalid numeric field limit", "invalid_request"},
        {"INVALID SESSION TOKEN", "auth_failed"},
        {"Invalid Session Token (status 401)", "auth_failed"},
        {"The invalid input", "invalid_request"},
        {"Missing bearer token", "auth_failed"},
        {"Sign in before continuing.", "auth_failed"},
        {"Storage is full.", "access_denied"},
        {"The request timed out: TimeoutException", "server_error"},
        {"ClientException: Connection refused", "server_error"},
        {"Something odd", "unknown"},
    };
    for (const CategoryCase& row : table)
        EXPECT_EQ(Coordinator::categorizeSyncFailure(AnyError(QString::fromUtf8(row.text))), row.category)
            << row.text;
}

}  // namespace
}  // namespace automatic_online_sync_coordinator_test
}  // namespace sk
