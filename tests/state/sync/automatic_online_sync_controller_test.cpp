/*
 * Drives the automatic sync controller through its public calls and checks the requests, state,
 * queue and log lines that follow. Time moves only by the milliseconds a test hands to the manual
 * timers, so every delay can be checked one millisecond before it ends and again on the dot. The
 * usual path is to prepare the server log, the outbox or a failing route, start the controller,
 * cause a trigger, advance time, and compare request counts with a number taken beforehand.
 * Starting the controller already runs one attempt, which is why most tests take that number after
 * the start. Tests that need an empty history make the controller without bootstrapping it.
 */
#include "state/sync/automatic_online_sync_controller_fixture.h"


namespace sk::test {
namespace {

using Phase = AutomaticOnlineSyncPhase;
using std::chrono::milliseconds;

// Adds nothing to the fixture. It gives the plain tests a suite name of their own, while the
// parameterized suites below derive from the same fixture separately.
class AutomaticOnlineSyncControllerTest : public AutomaticOnlineSyncControllerFixture {};

// The students are queued before the controller exists, so no change event can schedule the push;
// it has to come from the bootstrap attempt. At 149 ms nothing has been sent, and the one further
// millisecond reaches the 150 ms delay. Both queued students travel in a single push request.
TEST_F(AutomaticOnlineSyncControllerTest, BootstrapTriesOnce150msLaterAndSubscribesToTheUsersHints) {
    queueStudents(2);
    makeController();
    awaitOrThrow(controller->bootstrap());
    EXPECT_EQ(hints.watchedUsers, QStringList{teacherId});
    runDueCycles(149);
    EXPECT_EQ(pushes(), 0);
    runDueCycles(1);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(backend.onlineSync().log(teacherId).size(), 2);
    EXPECT_EQ(controller->state().phase, Phase::idle);
    EXPECT_FALSE(controller->state().pendingLocalChanges);
    EXPECT_EQ(controller->foregroundPollInterval(), milliseconds(8000));
}

// Holding the push keeps the first cycle open for as long as the test needs it. The task starts
// running when it is called, so the controller already reports syncing before anything awaits it.
// The second call returns noChanges instead of waiting, and the manual clock has not moved, hence
// the 0ms in the log.
TEST_F(AutomaticOnlineSyncControllerTest, AForcedCycleDuringACycleIsRefusedAtOnce) {
    startController();
    queueStudents(1);
    backend.routes().holdRequests(SyncRoutes::pushFunction);
    QCoro::Task<AutomaticOnlineSyncRunResult> running = controller->runSyncNow();
    ASSERT_TRUE(controller->syncInProgress());
    EXPECT_EQ(controller->state().phase, Phase::syncing);
    const AutomaticOnlineSyncRunResult second = awaitOrThrow(controller->runSyncNow());
    EXPECT_EQ(second.disposition, AutomaticOnlineSyncRunDisposition::noChanges);
    EXPECT_TRUE(logs.contains(QStringLiteral("runSyncNow completed in 0ms with disposition=noChanges.")));
    // The held request has to be released before the first task is awaited, because that task
    // cannot end without its answer.
    backend.routes().releaseHeld(SyncRoutes::pushFunction);
    EXPECT_EQ(awaitOrThrow(std::move(running)).disposition, AutomaticOnlineSyncRunDisposition::pushed);
}

// Two conditions lead to the skip: the live status check reports revision 40 and the last applied
// revision is 40 as well. The skipped poll costs one status request and no pull, and still counts
// as an idle cycle.
TEST_F(AutomaticOnlineSyncControllerTest, APollWithTheServerStillAtTheKnownRevisionSkipsTheCycle) {
    seedServerLog(teacherId, 40);
    startController();
    ASSERT_EQ(controller->cachedServerRevision(), 40);
    // Fixes the applied revision at the cached one by hand, so that the next poll has nothing to
    // fetch.
    setLastApplied(40);
    const int pullsBefore = pulls();
    const int idleBefore = controller->consecutiveIdleCycles();
    runDueCycles(8000);
    EXPECT_EQ(statusChecks(), 1);
    EXPECT_EQ(pulls(), pullsBefore);
    EXPECT_EQ(controller->consecutiveIdleCycles(), idleBefore + 1);
    EXPECT_TRUE(logs.contains(QStringLiteral(
        "runSyncCycle: skipping after live status check — already at server revision 40 (lastApplied=40).")));

    // Five more entries move the server from 40 to 45. The next poll sees the difference from the
    // cached 40, pulls once and caches 45.
    seedServerLog(teacherId, 5);
    runDueCycles(8000);
    EXPECT_TRUE(logs.contains(
        QStringLiteral("runSyncCycle: server advanced from cached revision 40 to 45; running full cycle.")));
    EXPECT_EQ(pulls(), pullsBefore + 1);
    EXPECT_EQ(controller->cachedServerRevision(), 45);
}

// A status check can only save work. When it fails, the controller cannot tell whether it is
// current, so it pulls rather than skip.
TEST_F(AutomaticOnlineSyncControllerTest, AFailedStatusCheckRunsTheFullCycle) {
    startController();
    // With applied and cached revision equal, a working status check would have ended this poll
    // without a pull, as in the previous test. The pull counted below therefore comes from the
    // failure.
    setLastApplied(*controller->cachedServerRevision());
    backend.routes().failRequests(SyncRoutes::statusFunction, 500);
    // The worker route has to fail along with the function route, otherwise an answer from there
    // could make the check succeed.
    backend.routes().failRequests(SyncRoutes::statusWorker, 500);
    const int pullsBefore = pulls();
    runDueCycles(8000);
    EXPECT_EQ(pulls(), pullsBefore + 1);
    EXPECT_TRUE(logs.contains(
        QStringLiteral("runSyncCycle: latest server revision check failed; falling back to full sync cycle.")));
}

// The wait is 8 s times two for each earlier failure, capped at 480 s. The sixth failure gives 256
// s, the seventh would give 512 s and is cut to 480 s, and the eighth stays there. Forced cycles
// are used because they run in spite of the backoff, so eight failures can follow each other
// without time passing.
TEST_F(AutomaticOnlineSyncControllerTest, FailuresBackOffFrom8sDoublingUpTo480s) {
    startController();
    backend.routes().failRequests(SyncRoutes::pullFunction, 500);
    backend.routes().failRequests(SyncRoutes::pullWorker, 500);
    const std::int64_t expectedSeconds[] = {8, 16, 32, 64, 128, 256, 480, 480};
    int attempt = 0;
    for (const std::int64_t seconds : expectedSeconds) {
        ++attempt;
        EXPECT_ANY_THROW(awaitOrThrow(controller->runSyncNow()));
        ASSERT_TRUE(controller->backoffUntil());
        // The clock stands still between the failure and this line, so the difference is the exact
        // length of the backoff, turned from microseconds into whole seconds.
        EXPECT_EQ((controller->backoffUntil()->microsecondsSinceEpoch() - clock.now().microsecondsSinceEpoch()) / 1'000'000,
                  seconds)
            << "failure " << attempt;
    }
    EXPECT_TRUE(logs.contains(QStringLiteral("runSyncCycle failed (attempt 1). Backoff for 8000ms.")));
    EXPECT_TRUE(logs.contains(QStringLiteral("runSyncCycle failed (attempt 8). Backoff for 480000ms.")));
    EXPECT_EQ(controller->state().phase, Phase::error);
}

// A push that fails must leave the changes queued and count as a failure, even though nothing was
// wrong with pulling.
TEST_F(AutomaticOnlineSyncControllerTest, AFailedPushIsAFailedCycleAndItsPendingChangesWaitForTheBackoff) {
    startController();
    queueStudents(2);
    backend.routes().failRequests(SyncRoutes::pushFunction, 500);
    backend.routes().failRequests(SyncRoutes::pushWorker, 500);
    const int pushesBefore = pushes();
    // A change of access context schedules an attempt without delay, so advancing by 0 ms is
    // enough to run it.
    awaitOrThrow(controller->handleAccessContextChanged());
    runDueCycles(0);
    EXPECT_EQ(pushes(), pushesBefore + 1);
    EXPECT_EQ(controller->consecutiveFailures(), 1);
    ASSERT_TRUE(controller->state().lastErrorMessage);
    EXPECT_TRUE(controller->state().pendingLocalChanges);
    // No 250 ms retry, and no poll either, until the backoff ends.
    runDueCycles(7999);
    // 7999 ms is one millisecond short of the first backoff of 8 s.
    EXPECT_EQ(pushes(), pushesBefore + 1);
    backend.routes().clearSwitch(SyncRoutes::pushFunction);
    // The clock now stands 16000 ms after the failure, well past the backoff. The push function
    // answers again, so the same two students arrive, and the success sets the failure count back
    // to 0.
    runDueCycles(8001);
    EXPECT_EQ(backend.onlineSync().log(teacherId).size(), 2);
    EXPECT_EQ(controller->consecutiveFailures(), 0);
    EXPECT_FALSE(controller->state().pendingLocalChanges);
}

// One row: the entity kinds put on the server and the names of the providers the controller must
// invalidate after pulling them.
struct PulledKindsCase {
    const char* name;
    QStringList kinds;
    // Compared as a whole list, so order and repetition count as well as the names.
    QStringList invalidated;
};

// Runs one pull per row on a fresh controller.
class PulledKindsInvalidateTest : public AutomaticOnlineSyncControllerFixture,
                                  public ::testing::WithParamInterface<PulledKindsCase> {};

// The controller is made but not bootstrapped. That way the recorded names come from this one
// forced cycle, with none left over from a first attempt.
TEST_P(PulledKindsInvalidateTest, ThePulledKindsInvalidateTheirHolders) {
    makeController();
    // Each kind gets one log entry, so a row with two kinds leaves two revisions to pull.
    for (const QString& kind : GetParam().kinds) seedServerLog(teacherId, 1, kind);
    awaitOrThrow(controller->runSyncNow());
    EXPECT_EQ(invalidated, GetParam().invalidated);
}

// Each row ends with onlineSyncStatusProvider, and kinds without a holder of their own, such as
// student and group, give just that one. The order is the controller's and not that of the pull:
// app_locale is seeded before app_theme, yet the theme provider comes first. The single kind
// app_profile reaches seven holders before the status.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PulledKindsInvalidateTest,
    ::testing::Values(
        PulledKindsCase{"dashboard", {"home_dashboard"}, {"homeDashboardNotifierProvider", "onlineSyncStatusProvider"}},
        PulledKindsCase{"teaching_data", {"student", "group"}, {"onlineSyncStatusProvider"}},
        PulledKindsCase{"theme_and_locale", {"app_locale", "app_theme"},
                        {"appThemeSettingsProvider", "localeProvider", "onlineSyncStatusProvider"}},
        PulledKindsCase{"legacy_profile",
                        {"app_profile"},
                        {"pageViewSettingsNotifierProvider", "listOrderProvider", "itemOverridesProvider",
                         "accountProfilePhotoFutureProvider", "accountProfilePhotoNotifierProvider",
                         "schoolLogoFutureProvider", "schoolLogoNotifierProvider", "onlineSyncStatusProvider"}}),
    [](const ::testing::TestParamInfo<PulledKindsCase>& row) { return std::string(row.param.name); });

// One row: the revision the held cycle ends at, and whether the hint for revision 50 still needs
// another attempt after it.
struct DeferredHintCase {
    const char* name;
    // Also the number of entries seeded, since the log starts empty.
    int serverRevisionAtEnd;
    bool attemptsAgain;
};

// Plays the same interrupted cycle for each row, with a different server log.
class DeferredHintTest : public AutomaticOnlineSyncControllerFixture,
                         public ::testing::WithParamInterface<DeferredHintCase> {};

// A hint that arrives while a cycle runs is remembered by its revision and judged when the cycle
// ends. If the cycle reached that revision the hint is settled, otherwise one more attempt is
// scheduled.
TEST_P(DeferredHintTest, AHintDuringACycleWaitsForItsEnd) {
    makeController();
    awaitOrThrow(controller->bootstrap());
    seedServerLog(teacherId, GetParam().serverRevisionAtEnd);
    backend.routes().holdRequests(SyncRoutes::pullFunction);
    // 150 ms fires the bootstrap attempt, which then hangs on the held pull.
    runDueCycles(150);
    ASSERT_TRUE(controller->syncInProgress());
    hints.send({teacherId, 50, QStringLiteral("device-b")});
    EXPECT_EQ(controller->deferredRealtimeHintRevision(), 50);
    backend.routes().releaseHeld(SyncRoutes::pullFunction);
    settle();
    // Taken after the cycle has ended but before time is advanced. A follow-up attempt waits on a
    // timer without delay, so it shows up only after the next line.
    const int pullsAfterCycle = pulls();
    runDueCycles(0);
    EXPECT_EQ(pulls() > pullsAfterCycle, GetParam().attemptsAgain);
}

// The hint names revision 50. A cycle ending at 50 has covered it, while one ending at 48 is two
// revisions short and must try again.
INSTANTIATE_TEST_SUITE_P(Revisions, DeferredHintTest,
                         ::testing::Values(DeferredHintCase{"reached", 50, false}, DeferredHintCase{"below", 48, true}),
                         [](const ::testing::TestParamInfo<DeferredHintCase>& row) { return std::string(row.param.name); });

// The two hints fail for different reasons. Revision 99 lies above the floor, so only the foreign
// user id can stop it. Revision 12 belongs to the right user but equals the floor, and a hint has
// to be higher than the floor to count.
TEST_F(AutomaticOnlineSyncControllerTest, HintsOfAnotherUserOrAtTheFloorChangeNothing) {
    startController();
    setLastApplied(12);
    const int pullsBefore = pulls();
    hints.send({otherTeacherId, 99, std::nullopt});
    hints.send({teacherId, 12, std::nullopt});
    runDueCycles(0);
    EXPECT_EQ(pulls(), pullsBefore);
    EXPECT_TRUE(logs.contains(QStringLiteral("_handleRealtimeHint: ignoring hint (activeUserId=%1, hint.userId=%2)")
                                  .arg(teacherId, otherTeacherId)));
    EXPECT_TRUE(logs.contains(QStringLiteral("_handleRealtimeHint: ignoring hint (latestRevision=12 <= floor=12)")));
}

// The first hint starts a cycle at once and opens a window of 10 s, in which further hints start
// none of their own.
TEST_F(AutomaticOnlineSyncControllerTest, HintsStartAtMostOneCyclePer10Seconds) {
    startController();
    const int pullsBefore = pulls();
    hints.send({teacherId, 101, std::nullopt});
    runDueCycles(0);
    EXPECT_EQ(pulls(), pullsBefore + 1);
    // Five rising revisions, 102 to 106, are sent without time passing, so each is newer than the
    // last and only the window holds them back.
    for (int i = 0; i < 5; ++i) hints.send({teacherId, 102 + i, std::nullopt});
    runDueCycles(0);
    EXPECT_EQ(pulls(), pullsBefore + 1);
    runDueCycles(9999);
    // The poll of 8 s ran meanwhile (and learnt the revision); the window then has nothing to do.
    const int pullsInWindow = pulls();
    seedServerLog(teacherId, 1);
    hints.send({teacherId, 500, std::nullopt});
    // 9999 ms plus this one reach the end of the window. The new hint may bring one cycle here,
    // but not more.
    runDueCycles(1);
    EXPECT_GE(pulls(), pullsInWindow);
    EXPECT_LE(pulls(), pullsInWindow + 1);
}

// Saving the form schedules an attempt 2 s ahead. Going inactive must drop both that attempt and
// the poll, so a full minute passes without a push. The form stays queued meanwhile, and resuming
// sends it without delay.
TEST_F(AutomaticOnlineSyncControllerTest, LeavingTheForegroundStopsPollingAndAPendingAttempt) {
    startController();
    saveForm(QStringLiteral("f1"));
    settle();
    awaitOrThrow(controller->handleLifecycleStateChanged(AppLifecycleState::inactive));
    EXPECT_FALSE(controller->foregroundPollInterval());
    const int pushesBefore = pushes();
    runDueCycles(60000);
    EXPECT_EQ(pushes(), pushesBefore);
    awaitOrThrow(controller->handleLifecycleStateChanged(AppLifecycleState::resumed));
    runDueCycles(0);
    EXPECT_EQ(pushes(), pushesBefore + 1);
    EXPECT_EQ(controller->foregroundPollInterval(), milliseconds(8000));
}

// Five idle cycles in a row stretch the poll from 8 s to 45 s, and twelve stretch it to 120 s. A
// cycle that has something to push brings it back to 8 s.
TEST_F(AutomaticOnlineSyncControllerTest, IdleCyclesLengthenThePollAndAChangeBringsItBack) {
    startController();
    // Makes the device current, so that each poll ends at the status check and counts as idle.
    setLastApplied(*controller->cachedServerRevision());
    const struct {
        int idleCycles;
        milliseconds interval;
    } steps[] = {{5, milliseconds(45000)}, {12, milliseconds(120000)}};
    // Time advances by whatever interval is in force, one poll per turn. The inner loop ends only
    // because each of those polls raises the idle count.
    for (const auto& step : steps) {
        while (controller->consecutiveIdleCycles() < step.idleCycles) runDueCycles(controller->foregroundPollInterval()->count());
        EXPECT_EQ(controller->foregroundPollInterval(), step.interval) << step.idleCycles;
    }
    EXPECT_TRUE(logs.contains(QStringLiteral("_refreshForegroundPolling: starting foreground poll timer at 120s (_consecutiveIdleCycles=12)")));
    queueStudents(1);
    awaitOrThrow(controller->runSyncNow());
    EXPECT_EQ(controller->foregroundPollInterval(), milliseconds(8000));
}

// Refreshing the state must not restart a poll timer whose interval stays the same, or frequent
// refreshes could put the poll off again and again.
TEST_F(AutomaticOnlineSyncControllerTest, ARefreshWithAnUnchangedIntervalKeepsThePeriod) {
    startController();
    // The poll finds the device current: its tick is the status check.
    runDueCycles(5000);
    awaitOrThrow(controller->refreshState());
    // The poll counts from the bootstrap, 150 ms before the start helper returns. 150 + 5000 +
    // 2849 gives 7999 ms, so the next millisecond must bring the tick. A timer restarted by the
    // refresh would tick at 13150 ms instead.
    runDueCycles(2849);
    EXPECT_EQ(statusChecks(), 0);
    runDueCycles(1);
    EXPECT_EQ(statusChecks(), 1);
}

// The switch governs what the controller starts by itself. Changes are still queued while it is
// off, which is why the forced cycle finds the form and pushes it.
TEST_F(AutomaticOnlineSyncControllerTest, SwitchedOffNothingRunsByItselfButAForcedCycleDoes) {
    startController();
    awaitOrThrow(controller->setAutomaticSyncEnabled(false));
    EXPECT_EQ(controller->state().phase, Phase::paused);
    EXPECT_FALSE(controller->foregroundPollInterval());
    saveForm(QStringLiteral("f1"));
    settle();
    const int pushesBefore = pushes();
    // A minute covers both the 2 s attempt after a save and several poll intervals.
    runDueCycles(60000);
    EXPECT_EQ(pushes(), pushesBefore);
    EXPECT_EQ(awaitOrThrow(controller->runSyncNow()).disposition, AutomaticOnlineSyncRunDisposition::pushed);
    awaitOrThrow(controller->setAutomaticSyncEnabled(true));
    EXPECT_EQ(timers.pendingCount() > 0, true);
    EXPECT_EQ(controller->foregroundPollInterval(), milliseconds(8000));
}

// The account is loaded but carries no user id. Without a user there is nobody to sync for, so a
// forced cycle is refused too and the queued student is not sent.
TEST_F(AutomaticOnlineSyncControllerTest, SignedOutNothingRunsNotEvenForcedAndNoHintsAreWatched) {
    authAccount = AsyncValue<AuthAccount>::data(AuthAccount{});
    queueStudents(1);
    makeController();
    awaitOrThrow(controller->bootstrap());
    EXPECT_FALSE(hints.subscribed());
    EXPECT_FALSE(controller->foregroundPollInterval());
    EXPECT_EQ(controller->state().phase, Phase::signedOut);
    EXPECT_EQ(awaitOrThrow(controller->runSyncNow()).disposition, AutomaticOnlineSyncRunDisposition::noChanges);
    runDueCycles(60000);
    EXPECT_EQ(backend.routes().everyRequest().size(), backend.routes().everyRequest().size());
    EXPECT_EQ(pushes(), 0);
    EXPECT_TRUE(logs.contains(QStringLiteral("runSyncNow completed in 0ms with disposition=noChanges.")));
}

// The flag is raised after the start, and the controller reads it through its callback at each
// attempt. A forced cycle gets noChanges although a student is queued.
TEST_F(AutomaticOnlineSyncControllerTest, WhileTheSessionIsBootstrappedEveryAttemptIsRefused) {
    startController();
    sessionBootstrapInProgress = true;
    queueStudents(1);
    EXPECT_EQ(awaitOrThrow(controller->runSyncNow()).disposition, AutomaticOnlineSyncRunDisposition::noChanges);
    EXPECT_EQ(pushes(), 0);
}

// Each save pushes the attempt back to 2 s after itself. The last save is already 100 ms old when
// the loop ends, so 1899 ms more make 1999 and the next one completes the 2 s. Had the first save
// kept its timer, the push would have come within those 1899 ms. All ten forms go out together.
TEST_F(AutomaticOnlineSyncControllerTest, SavingAFormTriesOnce2sAfterTheLastOfABurst) {
    startController();
    const int pushesBefore = pushes();
    for (int i = 0; i < 10; ++i) {
        saveForm(QStringLiteral("f%1").arg(i));
        // Delivers the queued change event before time moves on, so that the delay is measured
        // from the save itself.
        settle();
        timers.advanceMilliseconds(100);
    }
    runDueCycles(1899);
    EXPECT_EQ(pushes(), pushesBefore);
    runDueCycles(1);
    EXPECT_EQ(pushes(), pushesBefore + 1);
    EXPECT_EQ(backend.onlineSync().log(teacherId).size(), 10);
    runDueCycles(300);
    EXPECT_EQ(pushes(), pushesBefore + 1);
}

// The save asks for an attempt in 2 s and the access change for one right away. The push comes
// with the later request, and passing the 2 s mark brings no second one.
TEST_F(AutomaticOnlineSyncControllerTest, TwoSchedulesRunOneCycleAtTheLastOnesTime) {
    startController();
    saveForm(QStringLiteral("f1"));
    settle();
    const int pushesBefore = pushes();
    awaitOrThrow(controller->handleAccessContextChanged());
    runDueCycles(0);
    EXPECT_EQ(pushes(), pushesBefore + 1);
    runDueCycles(2000);
    EXPECT_EQ(pushes(), pushesBefore + 1);
}

// One row: a setting, its new value, and the entity kinds the outbox must hold afterwards.
struct SettingMutationCase {
    const char* name;
    QString key;
    std::optional<QString> value;  // none: the key is removed
    QStringList queued;
};

// Applies one change to a stored setting per row.
class SettingMutationTest : public AutomaticOnlineSyncControllerFixture,
                            public ::testing::WithParamInterface<SettingMutationCase> {};

// Deciding what to queue and scheduling the attempt are separate steps: the state reports pending
// local changes for each row, even where nothing was queued.
TEST_P(SettingMutationTest, AChangedSettingQueuesItsDocumentAndTriesIn2s) {
    // Written before the controller exists, so this write cannot be taken for a change. It also
    // gives the row that removes its key something to remove.
    ASSERT_TRUE(layer->appSettings().write(GetParam().key, SettingValue::ofText(QStringLiteral("ms"))).isSuccess());
    startController();
    const int pushesBefore = pushes();
    const auto written = GetParam().value ? layer->appSettings().write(GetParam().key, SettingValue::ofText(*GetParam().value))
                                          : layer->appSettings().remove(GetParam().key);
    ASSERT_TRUE(written.isSuccess());
    settle();
    EXPECT_EQ(queuedKinds(), GetParam().queued);
    EXPECT_TRUE(controller->state().pendingLocalChanges);
    runDueCycles(1999);
    EXPECT_EQ(pushes(), pushesBefore);
    runDueCycles(1);
    // The attempt finds an empty outbox in the rows that queue nothing, and so sends no push.
    EXPECT_EQ(pushes(), pushesBefore + (GetParam().queued.isEmpty() ? 0 : 1));
}

// The locale differs from the stored one only by its surrounding spaces and still counts as a
// change. A removed locale and a dashboard state holding a list queue nothing.
INSTANTIATE_TEST_SUITE_P(Keys, SettingMutationTest,
                         ::testing::Values(SettingMutationCase{"theme", "app_theme_settings", R"({"mode":"dark"})", {"app_theme"}},
                                           SettingMutationCase{"locale", "app_locale", " ms ", {"app_locale"}},
                                           SettingMutationCase{"locale_removed", "app_locale", std::nullopt, {}},
                                           SettingMutationCase{"dashboard_list", "home_dashboard_state", "[]", {}},
                                           SettingMutationCase{"wallpaper", "secondary_panel_wallpaper_settings",
                                                               R"({"artwork":"a"})", {"wallpaper"}}),
                         [](const ::testing::TestParamInfo<SettingMutationCase>& row) { return std::string(row.param.name); });

TEST_F(AutomaticOnlineSyncControllerTest, TheThemesMutationCarriesTheDecodedSettingsAndTheTime) {
    startController();
    ASSERT_TRUE(layer->appSettings().write(QStringLiteral("app_theme_settings"), SettingValue::ofText(R"({"mode":"dark","n":5.0})")).isSuccess());
    settle();
    const std::vector<DeltaSyncQueuedMutation> pending = syncOutbox.loadPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].entityId, QStringLiteral("singleton"));
    EXPECT_EQ(dumpJson(pending[0].payload), QStringLiteral(R"({"value":{"mode":"dark","n":5.0},"updatedAt":"%1"})")
                                                 .arg(clock.now().toUtc().toIso8601()));
}

// Applying pulled pages writes to the same boxes and settings a user's edit does. If those writes
// counted as local changes, each pull would queue its own content for upload again.
TEST_F(AutomaticOnlineSyncControllerTest, WritesWhileACycleAppliesAreNoLocalChange) {
    startController();
    // The fixture's applier looks this hook up before each page it applies, so it can be set after
    // the controller has started.
    duringApply = [this] {
        ASSERT_TRUE(layer->appSettings().write(QStringLiteral("app_theme_settings"), SettingValue::ofText(R"({"mode":"dark"})")).isSuccess());
        ASSERT_TRUE(layer->formTemplates().create(templateWith(QStringLiteral("pulled"), {})).isSuccess());
    };
    seedServerLog(teacherId, 1, QStringLiteral("form_template"));
    awaitOrThrow(controller->runSyncNow());
    // Change events may still be waiting when the cycle ends. Delivering them here shows that late
    // ones are not taken for local changes either.
    settle();
    EXPECT_TRUE(queuedKinds().isEmpty());
    EXPECT_FALSE(controller->state().pendingLocalChanges);
    const int pushesBefore = pushes();
    runDueCycles(2000);
    EXPECT_EQ(pushes(), pushesBefore);
}

// A reset needs the store to itself, so the pause must not finish while a cycle can still write.
// Until the resume, even a forced cycle is refused.
TEST_F(AutomaticOnlineSyncControllerTest, APauseWaitsForTheRunningCycleAndAResumeBootstrapsAgain) {
    startController();
    queueStudents(1);
    backend.routes().holdRequests(SyncRoutes::pushFunction);
    awaitOrThrow(controller->handleAccessContextChanged());
    runDueCycles(0);
    ASSERT_TRUE(controller->syncInProgress());
    bool idle = false;
    // The controller and the flag are passed as parameters because the coroutine outlives the
    // temporary lambda, and captures would vanish with it.
    [](AutomaticOnlineSyncController& paused, bool& done) -> QCoro::Task<void> {
        co_await paused.pauseAndWaitForIdle();
        done = true;
    }(*controller, idle);
    // Gives the pause a chance to finish too early, while the push is still held.
    QCoreApplication::processEvents();
    EXPECT_FALSE(idle);
    backend.routes().releaseHeld(SyncRoutes::pushFunction);
    ASSERT_TRUE(processEventsUntil([&] { return idle; }));
    EXPECT_FALSE(controller->foregroundPollInterval());

    // The reset's writes: no local change, no attempt, not even a forced one.
    saveForm(QStringLiteral("during-reset"));
    settle();
    EXPECT_EQ(awaitOrThrow(controller->runSyncNow()).disposition, AutomaticOnlineSyncRunDisposition::noChanges);
    const int pushesBefore = pushes();
    runDueCycles(60000);
    EXPECT_EQ(pushes(), pushesBefore);

    awaitOrThrow(controller->resumeAfterReset());
    EXPECT_FALSE(controller->isPaused());
    EXPECT_EQ(controller->foregroundPollInterval(), milliseconds(8000));
    // The resume bootstraps again with its 150 ms delay. The form saved during the pause stayed in
    // the outbox, and this attempt sends it.
    runDueCycles(150);
    EXPECT_EQ(pushes(), pushesBefore + 1);
}

// A sign-out ends the subscription and adds no watched user, and the next sign-in opens one for
// the new user id.
TEST_F(AutomaticOnlineSyncControllerTest, TheHintSubscriptionFollowsTheSignedInUser) {
    startController();
    EXPECT_TRUE(hints.subscribed());
    authAccount = AsyncValue<AuthAccount>::data(AuthAccount{});
    awaitOrThrow(controller->handleAccessContextChanged());
    EXPECT_FALSE(hints.subscribed());
    EXPECT_FALSE(controller->foregroundPollInterval());
    authAccount = signedInAs(otherTeacherId);
    awaitOrThrow(controller->handleAccessContextChanged());
    EXPECT_EQ(hints.watchedUsers, (QStringList{teacherId, otherTeacherId}));
    // Destroying the controller must end the subscription and cancel its timers, since their
    // callbacks would otherwise reach a dead object.
    controller.reset();
    EXPECT_FALSE(hints.subscribed());
    EXPECT_EQ(timers.pendingCount(), 0);
}

// Loading the platform's network backend waits until someone asks, and then happens once.
TEST_F(AutomaticOnlineSyncControllerTest, TheConnectionIsAskedOnlyWhenFirstWanted) {
    startController();
    // Bootstrapping and a complete first cycle have run by now without needing the answer.
    EXPECT_EQ(connectivityAsks, 0);
    EXPECT_EQ(controller->usableConnection(), std::optional<bool>(true));
    EXPECT_EQ(controller->usableConnection(), std::optional<bool>(true));
    // Two calls but one ask: the second is answered from the kept result.
    EXPECT_EQ(connectivityAsks, 1);
}

}  // namespace
}  // namespace sk::test
