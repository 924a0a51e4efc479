/*
 * Checks the settings sync page with local sync switched off: which cards show for each account
 * state, what the online card says, and how buttons and keys act on it. Scripted inputs stand
 * behind the page controller and hold the account, sync state and status that a test edits. Edits
 * made before makeScreen are picked up when the screen is built; later ones need inputs.changed()
 * to reach it. The last test compares pictures of the page in each look.
 */
#include "features/sync/settings_sync_screen.h"

#include "features/sync/online_sync_card.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "application/storage/storage_info.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/sync/scripted_sync_settings_inputs.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/switch_button.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace settings_sync_screen_test {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid ISO 8601 time.
Timestamp at(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

AuthAccount signedIn() {
    AuthAccount account;
    account.userId = QStringLiteral("teacher-1");
    return account;
}

// Upload and download times differ by a minute, so a mix-up of the two would show: the upload at
// 06:05 UTC reads 2:05 PM in the fixture's zone, the download 2:04 PM.
OnlineSyncStatus syncedStatus() {
    OnlineSyncStatus status;
    status.latestRevision = 12;
    status.lastPushAt = at("2025-03-04T06:05:00Z");
    status.lastPullAt = at("2025-03-04T06:04:00Z");
    OnlineSyncSnapshotSummary snapshot;
    snapshot.revision = 12;
    snapshot.deviceLabel = QStringLiteral("Staff room laptop");
    snapshot.createdAt = at("2025-03-04T06:05:00Z");
    snapshot.sizeBytes = 1536000;
    status.latestSnapshot = snapshot;
    return status;
}

// Newest first, and one entry more than the card shows, so the sync error at the end must drop
// out. Two details test the trimming: " 3 records " has to lose its outer spaces, and the blank
// one has to add nothing after the text.
std::vector<AutomaticOnlineSyncActivityEntry> sixEntries() {
    using Code = AutomaticOnlineSyncActivityCode;
    return {{Code::uploadedLocalChanges, at("2025-03-04T06:05:00Z"), std::nullopt},
            {Code::localChangesQueued, at("2025-03-04T06:03:00Z"), QStringLiteral(" 3 records ")},
            {Code::reviewRequired, at("2025-03-04T05:40:00Z"), std::nullopt},
            {Code::automaticSyncResumed, at("2025-03-04T05:30:00Z"), std::nullopt},
            {Code::automaticSyncPaused, at("2025-03-04T05:00:00Z"), QStringLiteral("  ")},
            {Code::syncError, at("2025-03-03T22:00:00Z"), QStringLiteral("network unreachable")}};
}

class SettingsSyncScreenTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsSyncScreen> makeScreen() {
        auto screen = std::make_unique<SettingsSyncScreen>(
            std::make_unique<SyncSettingsPageController>(inputs.make(), AppNotificationService(host)), router);
        screen->resize(760, 1180);
        screen->show();
        // Without an active window the focus calls in the key tests would have no effect.
        QApplication::setActiveWindow(screen.get());
        // The wrapped texts take their heights once the column has its width: a second turn.
        for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
        return screen;
    }
    // Changes the scripted inputs without telling anyone. Call it before makeScreen, or follow it
    // with inputs.changed() if a screen is already up.
    void signInIdle() {
        inputs.account = AsyncValue<AuthAccount>::data(signedIn());
        inputs.sync.phase = AutomaticOnlineSyncPhase::idle;
        inputs.sync.lastSuccessfulSyncAt = at("2025-03-04T06:05:00Z");
        inputs.sync.recentActivity = sixEntries();
        inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::data(syncedStatus());
    }

    // The zone is fixed so that time texts do not depend on the machine. The order below matters
    // as well: timers takes clock and host takes timers, so each must be built before the next and
    // outlive it.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    test::ScriptedSyncSettingsInputs inputs;
};

TEST_F(SettingsSyncScreenTest, TheComingSoonCardStandsWhateverTheAccountDoes) {
    // No account has been set yet, so the page starts with the account check still loading.
    auto screen = makeScreen();
    EXPECT_TRUE(screen->comingSoonCard()->isVisible());
    EXPECT_FALSE(screen->localLoadingRow()->isVisible()) << "local sync is switched off";
    EXPECT_TRUE(screen->onlineLoadingRow()->isVisible());
    EXPECT_EQ(screen->onlineLoadingRow()->text(), QStringLiteral("Checking account access for Online Sync..."));
    EXPECT_TRUE(screen->comingSoonCard()->findChildren<QAbstractButton*>().isEmpty()) << "the card has no controls";

    // The account is now loaded but has no user id, which swaps the loading row for the access
    // card.
    inputs.account = AsyncValue<AuthAccount>::data(AuthAccount{});
    inputs.changed();
    EXPECT_TRUE(screen->comingSoonCard()->isVisible());
    ASSERT_TRUE(screen->onlineAccessCard()->isVisible());
    EXPECT_FALSE(screen->onlineCard()->isVisible());
    EXPECT_EQ(screen->onlineAccessCard()->title(), QStringLiteral("Online Sync requires account access"));
    QTest::mouseClick(screen->onlineAccessCard()->button(), Qt::LeftButton);
    EXPECT_EQ(router.state().location.text(), QStringLiteral("/account/general"));

    signInIdle();
    inputs.changed();
    EXPECT_TRUE(screen->comingSoonCard()->isVisible());
    EXPECT_FALSE(screen->onlineAccessCard()->isVisible());
    EXPECT_TRUE(screen->onlineCard()->isVisible());
}

TEST_F(SettingsSyncScreenTest, TheCardShowsFiveEntriesAndClearActivityEmptiesThem) {
    signInIdle();
    auto screen = makeScreen();
    OnlineSyncCard& card = *screen->onlineCard();
    // Five of the six entries, in the given order. The second has its detail trimmed and joined
    // after a colon, while the fifth, whose detail is blank, ends without one.
    EXPECT_EQ(card.activityTexts(),
              (QStringList{QStringLiteral("Uploaded queued local changes"),
                           QStringLiteral("Queued local teaching-data changes: 3 records"),
                           QStringLiteral("Cloud changes need your review before they can be merged"),
                           QStringLiteral("Resumed automatic sync on this device"),
                           QStringLiteral("Paused automatic sync on this device")}));
    const QStringList texts = card.shownTexts();
    // The expected size comes from the same formatter as the rest of the application, so this
    // checks that the size is shown and leaves its wording to formatBytes.
    EXPECT_TRUE(texts.contains(QStringLiteral("Snapshot size: ") + StorageInfo::formatBytes(1536000)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Device: Staff room laptop")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Last upload 4 Mar 2025, 2:05 PM")));
    EXPECT_FALSE(texts.contains(QStringLiteral("No recent automatic sync activity yet.")));

    QTest::mouseClick(card.clearActivityButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(card.activityTexts().isEmpty());
    EXPECT_TRUE(card.shownTexts().contains(QStringLiteral("No recent automatic sync activity yet.")));
    EXPECT_FALSE(card.clearActivityButton()->isVisible());
}

TEST_F(SettingsSyncScreenTest, ACycleRunningDisablesBothButtons) {
    signInIdle();
    // A running cycle blocks a second sync and a refresh, but the automatic switch stays usable,
    // so a user can turn syncing off in the meantime.
    inputs.sync.phase = AutomaticOnlineSyncPhase::syncing;
    auto screen = makeScreen();
    EXPECT_FALSE(screen->onlineCard()->syncNowButton()->isEnabled());
    EXPECT_FALSE(screen->onlineCard()->refreshButton()->isEnabled());
    EXPECT_TRUE(screen->onlineCard()->automaticSwitch()->isEnabled());
    inputs.sync.phase = AutomaticOnlineSyncPhase::idle;
    inputs.changed();
    EXPECT_TRUE(screen->onlineCard()->syncNowButton()->isEnabled());
    EXPECT_TRUE(screen->onlineCard()->refreshButton()->isEnabled());
}

TEST_F(SettingsSyncScreenTest, AnEarlierStatusStaysWithTheCachedNoteAndAStatusOfNoneShowsNothing) {
    signInIdle();
    auto screen = makeScreen();
    // The screen was built with a good status first, and that order is the point. This error value
    // carries no status itself, so revision 12 can only come from what the page kept earlier.
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::error(QStringLiteral("connection refused"));
    inputs.changed();
    QApplication::processEvents();
    QStringList texts = screen->onlineCard()->shownTexts();
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Showing the last cached Online Sync status because the latest refresh failed.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Revision: 12")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Unable to load Online Sync status right now.")));

    // A successful load that found no status is a third case beside loading and failed. It has to
    // clear the kept status, so neither the old upload time nor the loading text may remain.
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::data(std::nullopt);
    inputs.changed();
    QApplication::processEvents();
    texts = screen->onlineCard()->shownTexts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Latest synced state")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Loading Online Sync status...")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Last upload 4 Mar 2025, 2:05 PM")));
}

TEST_F(SettingsSyncScreenTest, ARefusedSwitchShowsTheStoredValueAgain) {
    signInIdle();
    // Set before the key press, so that the request to change the setting fails.
    inputs.switchRefused = true;
    auto screen = makeScreen();
    SwitchButton* toggle = screen->onlineCard()->automaticSwitch();
    ASSERT_TRUE(toggle->isChecked());
    toggle->setFocus();
    // The key would normally flip the switch to off. As the stored setting has not changed, the
    // card must set it back to on and the page must explain this in a notification.
    QTest::keyClick(toggle, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_TRUE(host.state().active);
    EXPECT_EQ(host.state().active->request.message, QStringLiteral("Unable to change automatic sync right now."));
}

TEST_F(SettingsSyncScreenTest, KeysReachTheSwitchAndSyncNowAndGoBackToTheGeneralPage) {
    signInIdle();
    auto screen = makeScreen();
    OnlineSyncCard& card = *screen->onlineCard();
    card.automaticSwitch()->setFocus();
    // Sent to whichever widget has the focus, as a real keyboard would do, so a switch that cannot
    // take focus makes the test fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(inputs.sync.automaticSyncEnabled);
    EXPECT_FALSE(card.automaticSwitch()->isChecked());
    EXPECT_EQ(card.chip()->text(), QStringLiteral("Disabled"));

    QWidget* reached = nullptr;
    // The number of stops between the two controls is left open, but ten steps are the limit. A
    // button that Tab cannot reach then ends in a failed check and not in an endless loop.
    for (int step = 0; step < 10 && reached != card.syncNowButton(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget();
    }
    ASSERT_EQ(reached, card.syncNowButton()) << "Tab goes on from the switch to Sync now";
    QTest::keyClick(reached, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(host.state().active);
    EXPECT_EQ(host.state().active->request.message, QStringLiteral("Online Sync is already up to date on this device."));

    // Going to the sync route first gives the back request a place to leave; otherwise the router
    // would still be at its initial location.
    router.go(QStringLiteral("/settings/sync"));
    screen->handleBackRequest();
    EXPECT_EQ(router.state().location.text(), QStringLiteral("/settings/general"));
}

// The page in its four looks, for each of its main situations.
class SettingsSyncScreenLookTest : public SettingsSyncScreenTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(SettingsSyncScreenLookTest, EachSituationLooksAsDesigned) {
    const test::Look look = GetParam();
    test::InstalledTheme theme(look.dark);
    inputs.malay = look.malay;
    const auto check = [&](const char* name) {
        // Every picture gets a newly built screen, so edits to the inputs between calls need no
        // inputs.changed(). The edits do add up, however: the pending changes set for the idle
        // picture and the emptied activity list carry on into the later ones.
        auto screen = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), QString::fromLatin1(name), look.dark, look.malay));
    };
    inputs.account = AsyncValue<AuthAccount>::data(AuthAccount{});
    check("sync_settings_signed_out");
    signInIdle();
    inputs.sync.pendingLocalChanges = true;
    check("sync_settings_idle");
    inputs.sync.phase = AutomaticOnlineSyncPhase::syncing;
    inputs.sync.recentActivity.clear();
    check("sync_settings_syncing");
    inputs.sync.phase = AutomaticOnlineSyncPhase::error;
    inputs.sync.lastErrorMessage = QStringLiteral("The Online Sync server could not be reached.");
    // The new screen has never held a good status, so this shows the plain failure and not the
    // note about a cached one.
    inputs.status = AsyncValue<std::optional<OnlineSyncStatus>>::error(
        QStringLiteral("FunctionException(status: 503, reasonPhrase: online-sync-status)"));
    check("sync_settings_status_failed");
}

// Makes one test case for each entry of kAllLooks, named by lookCaseName, so a failure names the
// look it happened in.
INSTANTIATE_TEST_SUITE_P(Looks, SettingsSyncScreenLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace settings_sync_screen_test
}  // namespace sk
