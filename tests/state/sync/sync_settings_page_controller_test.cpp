/*
 * Checks the sync settings page controller against scripted inputs and a notification host driven
 * by manual timers. A test changes a field of the inputs and calls changed(), then reads the
 * controller's state; for the operations it waits for the returned task and looks at the active
 * notification through shown(). The counters in the inputs tell whether the status was asked for
 * again. The last test fills in the page state directly, since the button rules need no
 * controller.
 */
#include "state/sync/sync_settings_page_controller.h"

#include "state/notifications/app_notification_host_controller.h"
#include "state/sync/scripted_sync_settings_inputs.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace {

using test::PendingRun;

class SyncSettingsPageControllerTest : public ::testing::Test {
protected:
    // The controller works through lambdas bound to the fixture's inputs. Each test holds it in a
    // local variable, so it is gone before the fixture's members are.
    std::unique_ptr<SyncSettingsPageController> makeController() {
        return std::make_unique<SyncSettingsPageController>(inputs.make(), AppNotificationService(host));
    }
    std::optional<AppNotificationRequest> shown() const {
        if (!host.state().active) return std::nullopt;
        return host.state().active->request;
    }

    // Declared in dependency order: the timers take the clock and the host takes the timers, so
    // each is built before its user and destroyed after it.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    test::ScriptedSyncSettingsInputs inputs;
};

AuthAccount signedIn() {
    AuthAccount account;
    account.userId = QStringLiteral("teacher-1");
    return account;
}

TEST_F(SyncSettingsPageControllerTest, FollowsTheAccount) {
    auto controller = makeController();
    EXPECT_EQ(controller->state().access, SyncSettingsAccess::loading);
    // An account that has arrived but has no user id counts as signed out, which is not the same
    // as the loading state the inputs begin with.
    inputs.account = AsyncValue<AuthAccount>::data(AuthAccount{});
    inputs.changed();
    EXPECT_EQ(controller->state().access, SyncSettingsAccess::signedOut);
    inputs.account = AsyncValue<AuthAccount>::data(signedIn());
    inputs.changed();
    EXPECT_EQ(controller->state().access, SyncSettingsAccess::signedIn);
    EXPECT_FALSE(controller->state().localSyncEnabled);
    EXPECT_FALSE(controller->state().localSyncBusy);
}

TEST_F(SyncSettingsPageControllerTest, KeepsTheEarlierStatusThroughAReloadAndAFailure) {
    auto controller = makeController();
    EXPECT_TRUE(controller->state().status.loading);
    OnlineSyncStatus status;
    status.latestRevision = 4;
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::data(status);
    inputs.changed();
    EXPECT_EQ(controller->state().status.value, status);
    EXPECT_FALSE(controller->state().status.cachedAfterFailure);

    // Neither this loading input nor the error after it carries a value, so the status with
    // revision 4 seen from here on can only be the one the controller kept.
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::loading();
    inputs.changed();
    EXPECT_TRUE(controller->state().status.hasValue) << "a reload keeps showing the value";
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::error(QStringLiteral("connection refused"));
    inputs.changed();
    const SyncSettingsStatusView& view = controller->state().status;
    EXPECT_EQ(view.value, status);
    EXPECT_TRUE(view.cachedAfterFailure);
    EXPECT_EQ(view.errorMessage, std::nullopt) << "the inline error only without a value";
}

TEST_F(SyncSettingsPageControllerTest, AFailureWithoutAnyValueIsTheError) {
    // Set before the controller exists, so there is no earlier value that could be shown in place
    // of the error.
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::error(QStringLiteral("connection refused"));
    auto controller = makeController();
    EXPECT_FALSE(controller->state().status.hasValue);
    EXPECT_FALSE(controller->state().status.loading);
    EXPECT_EQ(controller->state().status.errorMessage, QStringLiteral("connection refused"));
}

TEST_F(SyncSettingsPageControllerTest, SyncNowTellsHowTheCycleEnded) {
    struct Case {
        AutomaticOnlineSyncRunDisposition disposition;
        AppNotificationType type;
        const char* english;
        const char* malay;
    };
    const Case cases[] = {
        {AutomaticOnlineSyncRunDisposition::noChanges, AppNotificationType::info,
         "Online Sync is already up to date on this device.", "Sinkronisasi Dalam Talian sudah terkini pada peranti ini."},
        {AutomaticOnlineSyncRunDisposition::pushed, AppNotificationType::success,
         "Uploaded local teaching-data changes to Online Sync.",
         "Perubahan data pengajaran tempatan telah dimuat naik ke Sinkronisasi Dalam Talian."},
        {AutomaticOnlineSyncRunDisposition::pulled, AppNotificationType::success,
         "Applied the latest Online Sync snapshot to this device.",
         "Salinan terbaharu Sinkronisasi Dalam Talian telah diterapkan pada peranti ini."},
        {AutomaticOnlineSyncRunDisposition::pushedAndPulled, AppNotificationType::success,
         "Merged the latest Online Sync snapshot and uploaded local changes.",
         "Salinan terbaharu Sinkronisasi Dalam Talian telah digabungkan dan perubahan tempatan telah dimuat naik."},
    };
    // Two languages by four endings give eight runs on one fixture, so whatever a run leaves
    // behind has to be reset inside the loop.
    for (const bool malay : {false, true}) {
        for (const Case& each : cases) {
            inputs.malay = malay;
            inputs.statusInvalidations = 0;
            // A PendingRun can finish only once, so each run needs a fresh one, in place before
            // syncOnlineNow starts the cycle. Without it the cycle would end at once and the check
            // before finish would prove nothing.
            inputs.pending = std::make_unique<PendingRun>();
            auto controller = makeController();
            auto running = controller->syncOnlineNow();
            EXPECT_FALSE(shown()) << "nothing is told before the cycle ends";
            // Finishing the promise lets the suspended cycle go on; waitFor then runs the event
            // loop until the task is done.
            inputs.pending->finish(each.disposition);
            QCoro::waitFor(std::move(running));
            ASSERT_TRUE(shown()) << each.english;
            EXPECT_EQ(shown()->type, each.type) << each.english;
            EXPECT_EQ(shown()->message, QString::fromUtf8(malay ? each.malay : each.english));
            EXPECT_EQ(inputs.statusInvalidations, 1);
            // Takes the notification away, so that the next run's check that nothing is shown yet
            // does not see this one.
            host.dismiss(host.state().active->id);
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(SyncSettingsPageControllerTest, AFailedSyncNowIsTheOneErrorTold) {
    auto controller = makeController();
    // The text of the exception must not be what the teacher reads: a plain sentence is expected
    // in its place, and a failed cycle does not ask for the status again.
    inputs.runFailure = QStringLiteral("FunctionException(status: 500, reasonPhrase: upload_failed)");
    QCoro::waitFor(controller->syncOnlineNow());
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->type, AppNotificationType::error);
    EXPECT_EQ(shown()->message, QStringLiteral("Unable to upload the Online Sync snapshot right now."));
    EXPECT_EQ(inputs.statusInvalidations, 0);
}

TEST_F(SyncSettingsPageControllerTest, NothingIsToldOnceThePageHasGone) {
    auto controller = makeController();
    inputs.pending = std::make_unique<PendingRun>();
    auto running = controller->syncOnlineNow();
    // The page goes while the cycle is still suspended. The task outlives the controller, so what
    // remains of it must touch neither the notifications nor the status.
    controller.reset();
    inputs.pending->finish(AutomaticOnlineSyncRunDisposition::pushed);
    QCoro::waitFor(std::move(running));
    EXPECT_FALSE(shown());
    EXPECT_EQ(inputs.statusInvalidations, 0);
}

TEST_F(SyncSettingsPageControllerTest, RefreshReadsTheStatusAgainAndTellsNothing) {
    auto controller = makeController();
    // One refresh counts once in both counters: the status is invalidated and refreshState runs.
    QCoro::waitFor(controller->refreshOnlineSyncState());
    EXPECT_EQ(inputs.statusInvalidations, 1);
    EXPECT_EQ(inputs.refreshes, 1);
    EXPECT_FALSE(shown());
}

TEST_F(SyncSettingsPageControllerTest, ARefusedSwitchSaysSoAndKeepsTheStoredValue) {
    inputs.sync.automaticSyncEnabled = true;
    auto controller = makeController();
    // The input throws before it stores anything, so the controller goes on showing true. The
    // second attempt below stores false, and the change callback brings that into the state.
    inputs.switchRefused = true;
    QCoro::waitFor(controller->setAutomaticOnlineSyncEnabled(false));
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->type, AppNotificationType::error);
    EXPECT_EQ(shown()->message, QStringLiteral("Unable to change automatic sync right now."));
    EXPECT_TRUE(controller->state().automaticSync.automaticSyncEnabled);

    inputs.switchRefused = false;
    QCoro::waitFor(controller->setAutomaticOnlineSyncEnabled(false));
    EXPECT_FALSE(controller->state().automaticSync.automaticSyncEnabled);
}

TEST_F(SyncSettingsPageControllerTest, ACycleRunningDisablesBothButtonsAndBusyLocalSyncOnlySyncNow) {
    SyncSettingsPageState state;
    for (const bool busy : {false, true}) {
        state.localSyncBusy = busy;
        // All four pairs of busy flag and running phase disable both buttons. In the idle phase
        // the busy flag decides about sync now and the switch, and refresh stays enabled either
        // way.
        for (const auto phase : {AutomaticOnlineSyncPhase::checkingAccess, AutomaticOnlineSyncPhase::syncing}) {
            state.automaticSync.phase = phase;
            EXPECT_FALSE(state.syncNowEnabled());
            EXPECT_FALSE(state.refreshEnabled());
        }
        state.automaticSync.phase = AutomaticOnlineSyncPhase::idle;
        EXPECT_EQ(state.syncNowEnabled(), !busy);
        EXPECT_TRUE(state.refreshEnabled());
        EXPECT_EQ(state.automaticSwitchEnabled(), !busy);
    }
}

}  // namespace
}  // namespace sk
