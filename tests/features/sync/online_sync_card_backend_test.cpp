/*
 * Runs the online sync card against the real automatic sync controller, with the status loaded by
 * the sync service from the local test backend. The fixture class adapts both to the page
 * controller's inputs, and the test joins page and card by signals. One press of Sync now must
 * then upload, notify, and bring a newer revision and activity entry to the card.
 */
#include "features/sync/online_sync_card.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/sync/automatic_online_sync_controller_fixture.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk::test {
namespace {

// The card over the real automatic sync controller and the server's status as the sync service
// reads it from the local test backend.
class OnlineSyncCardBackendTest : public AutomaticOnlineSyncControllerFixture {
protected:
    SyncSettingsPageInputs inputs() {
        return SyncSettingsPageInputs{
            .account = [this] { return authAccount; },
            .automaticSync = [this] { return controller->state(); },
            .status = [this] { return status; },
            .invalidateStatus = [this] {
                // The page sees loading at once, while reload finishes later and reports through
                // onChange.
                status = AsyncValue<std::optional<OnlineSyncStatus>>::loading();
                reload();
            },
            .runSyncNow = [this] { return controller->runSyncNow(); },
            .refreshState = [this] { return controller->refreshState(); },
            .setAutomaticSyncEnabled = [this](bool enabled) { return controller->setAutomaticSyncEnabled(enabled); },
            .clearRecentActivity = [this] { return controller->clearRecentActivity(); },
            .follow = [this](std::function<void()> change) -> std::shared_ptr<void> {
                // Two sources report through the same callback: the controller's signal and
                // reload, which uses this stored copy. There is one slot, so a further follower
                // would take over the reports from reload.
                onChange = change;
                auto link = std::make_shared<QMetaObject::Connection>(
                    QObject::connect(controller.get(), &AutomaticOnlineSyncController::changed, change));
                // The integer is only something for the handle to hold. The deleter does the work:
                // when the last copy of the handle goes, the signal is disconnected.
                return std::shared_ptr<void>(new int(0), [link](int* unused) {
                    QObject::disconnect(*link);
                    delete unused;
                });
            },
            .malayTexts = [] { return false; },
            .localSyncEnabled = false,
        };
    }
    QCoro::Task<void> reload() {
        const OnlineSyncStatus loaded = co_await sync->loadStatus();
        status = AsyncValue<std::optional<OnlineSyncStatus>>::data(loaded);
        if (onChange) onChange();
    }

    AsyncValue<std::optional<OnlineSyncStatus>> status = AsyncValue<std::optional<OnlineSyncStatus>>::loading();
    std::function<void()> onChange;
};

TEST_F(OnlineSyncCardBackendTest, SyncNowUploadsAndTheCardShowsTheNewStatusAndActivity) {
    startController();
    AppNotificationHostController host(timers);
    SyncSettingsPageController page(inputs(), AppNotificationService(host));
    // Started after the page exists, so that its callback is there to hear of the loaded status.
    reload();
    ASSERT_TRUE(processEventsUntil([&] { return page.state().status.hasValue; }));
    const std::int64_t before = page.state().status.value ? page.state().status.value->latestRevision : 0;

    OnlineSyncCard card;
    QObject::connect(&page, &SyncSettingsPageController::changed, &card, [&] { card.showState(page.state(), false); });
    QObject::connect(&card, &OnlineSyncCard::syncNowRequested, &card, [&] { page.syncOnlineNow(); });
    // The signal reports later changes only, so the first state is shown by hand.
    card.showState(page.state(), false);
    card.resize(700, 900);
    card.show();

    queueStudents(2);
    // Counted after queueing, so the difference belongs to the click: two queued students must go
    // up in one push.
    const int pushesBefore = pushes();
    QTest::mouseClick(card.syncNowButton(), Qt::LeftButton);
    settle();
    // The upload and the status reload finish at their own pace, so the test waits for a higher
    // revision instead of a set time.
    ASSERT_TRUE(processEventsUntil([&] {
        return page.state().status.value && page.state().status.value->latestRevision > before;
    }));
    ASSERT_TRUE(host.state().active);
    EXPECT_EQ(host.state().active->request.message, QStringLiteral("Uploaded local teaching-data changes to Online Sync."));
    EXPECT_EQ(pushes(), pushesBefore + 1);
    ASSERT_FALSE(card.activityTexts().isEmpty());
    EXPECT_EQ(card.activityTexts().front(), QStringLiteral("Uploaded queued local changes"));
    QApplication::processEvents();
    EXPECT_TRUE(card.shownTexts().contains(
        QStringLiteral("Revision: %1").arg(page.state().status.value->latestRevision)));
}

}  // namespace
}  // namespace sk::test
