/*
 * Runs Local Sync between two complete devices in one process, each with its own store, providers
 * and controller, joined by a loopback network and a shared datagram bus. SetUp() saves the forms,
 * starts sharing on one device, lets the other hear the announcement and leaves it with sender and
 * pairing code ready. The tests then start or review the sync and check the receiver's forms,
 * plan, notifications and leftover files. The devices' clocks and timers are moved by hand, but
 * the transfer and import take real time, so the tests wait with spinUntil().
 */
#include "state/localsync/local_sync_screen_controller.h"

#include "application/archive/forms_archive_fixture.h"
#include "application/export/scripted_export_platform.h"
#include "application/localsync/local_sync_test_network.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/localsync/local_sync_screen_services.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/local_sync_providers.h"
#include "state/providers/settings_providers.h"
#include "support/fake_platform_directories.h"
#include "support/fixed_uuid_source.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_two_devices_test {
namespace {

// Turns of the event loop until `done` holds or 20 s have passed: the backup is built, sent over
// loopback and imported for real meanwhile.
template <class Done>
bool spinUntil(Done done) {
    // Real time, independent of the devices' manual clocks, so a flow that hangs ends the wait
    // instead of blocking the test run.
    const QDeadlineTimer deadline(20'000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // Asked once more, so that a result arriving just at the deadline still counts.
    return done();
}

constexpr std::int64_t kAnnouncementGap = 1000;
// The sender's forms carry this time and the receiver's older copy carries kThen. That difference
// makes the plan suggest the incoming copy.
const Timestamp kLater = Timestamp::fromMicrosecondsSinceEpoch(1'700'003'600'000'000);

// One computer of the same teacher: its own store in its own home folder, on the shared loopback
// network and datagram bus, with the Local Sync switch overridden on.
struct Device {
    Device(test::DatagramBus& bus, const QString& deviceId) {
        // The order follows the dependencies: the container is given the data layer, and the
        // controller takes its services from the container.
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            timerSourceProvider.overrideWith(timers), exportSaveDialogProvider.overrideWith(dialog),
            exportShareSheetProvider.overrideWith(shareSheet), appDirectoriesProvider.overrideWith(directories),
            localSyncEnabledProvider.overrideWith(std::make_shared<const bool>(true)),
            localSyncPlatformProvider.overrideWith(std::make_shared<LocalSyncPlatform>(LocalSyncPlatform{
                borrowed(interfaces), std::make_shared<const test::LoopbackLanHostPolicy>(), borrowed(bus),
                borrowed(random), borrowed(support), nullptr}))});
        controller = std::make_unique<LocalSyncScreenController>(LocalSyncScreenSeams{
            makeLocalSyncScreenServices(*container), clock, timers, QueuedPostFrameScheduler::instance(),
            AppNotificationService(notifications),
            [this](const LocalSyncQuestion& question) {
                asked << question;
                return answers.isEmpty() ? false : answers.takeFirst();
            },
            [] { return false; }, deviceId, true});
        controller->setAccount(QStringLiteral("teacher-1"));
    }
    // The controller goes first, as its services come from the container, which in turn refers to
    // the data layer. Left to member order, `asked` and `answers` would be destroyed before the
    // controller whose question callback uses them.
    ~Device() {
        controller.reset();
        container.reset();
    }

    // A failed assertion here only leaves this function. The caller goes on, though the test is
    // marked as failed.
    void saveForm(const QString& id, const QString& title, Timestamp updatedAt) {
        FormTemplate form = test::FormsArchiveFixture::templateNamed(id, title);
        form.updatedAt = updatedAt;
        ASSERT_TRUE(layer->formTemplates().create(form).isSuccess());
    }
    // Deleted forms are found too, so a returned title proves that the form is stored, not that it
    // is still in use.
    QString formTitle(const QString& id) {
        const auto found = layer->formTemplates().getByIdIncludingDeleted(id);
        return found.isSuccess() ? found.value().title : QStringLiteral("<missing>");
    }
    // Covers both a flow with the sender and the apply of a review, so the same wait serves for
    // starting, for reviewing and for the card's apply.
    bool flowRunning() const { return controller->state().remoteFlowRunning() || controller->state().isApplyingReview; }
    // Every notification shown, in order; each dismissed so that the next one comes.
    QStringList shownNotifications() {
        QStringList shown;
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            if (!notifications.state().active) break;
            shown << notifications.state().active->request.message;
            notifications.dismiss(notifications.state().active->id);
        }
        return shown;
    }
    // Searches this device's own temporary folder, so files of the other device do not count. An
    // empty list after a flow means that the received backup was removed.
    QStringList receivedFiles() const {
        QStringList found;
        QDirIterator files(platform.temporary, {QStringLiteral("local-sync-*")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) found << files.next();
        return found;
    }

    // Declared first and so destroyed last: the folders of `platform` lie inside it and are used
    // by the members below.
    test::TempDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    // Each device has its own clock and timers, so the sender's can be advanced to make it
    // announce itself without moving the receiver's time.
    test::ManualClock clock;
    test::FixedUuidSource ids;
    test::ManualTimerSource timers{clock};
    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
    // This and the next two are only lent to the container, so they must be declared before it in
    // order to outlive it.
    test::ListedLanInterfaces interfaces;
    test::SeededSecureRandom random;
    test::CountingDiscoverySupport support;
    AppNotificationHostController notifications{timers};
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<LocalSyncScreenController> controller;
    QList<LocalSyncQuestion> asked;
    QList<bool> answers;  // given in order; a question past them is declined
};

// A sender sharing "Attendance" (newer than the receiver's copy) and "Marks" (new to the
// receiver), and a receiver whose copy of "f-1" is older, with the sender picked from the list
// and its pairing code typed in lower case.
class LocalSyncTwoDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sender.saveForm(QStringLiteral("f-1"), QStringLiteral("Attendance"), kLater);
        sender.saveForm(QStringLiteral("f-2"), QStringLiteral("Marks"), kLater);
        receiver.saveForm(QStringLiteral("f-1"), QStringLiteral("Attendance (old)"), test::FormsArchiveFixture::kThen);

        sender.controller->startSharing();
        // Also stops on an error, so that a failed start is reported with its message at once and
        // not after the full 20 s.
        ASSERT_TRUE(spinUntil([&] { return sender.controller->state().hostSession || sender.controller->state().hostErrorMessage; }));
        ASSERT_TRUE(sender.controller->state().hostSession) << sender.controller->state().hostErrorMessage->toStdString();
        const QString code = sender.controller->state().hostSession->pairingCode;

        receiver.controller->startReceiving();
        // The sender announces itself again on its timer; the receiver hears it over the bus.
        ASSERT_TRUE(spinUntil([&] {
            const auto& hosts = receiver.controller->state().discoveredHosts;
            if (hosts.hasData() && !hosts.data().isEmpty()) return true;
            // The condition moves the sender's time itself: each turn without a result advances it
            // by 1000 ms, so announcements go on until one reaches the receiver, which began
            // listening only after sharing had started.
            sender.timers.advanceMilliseconds(kAnnouncementGap);
            return false;
        })) << "the sender's announcement came over the bus";
        receiver.controller->selectSender(receiver.controller->state().discoveredHosts.data().first().sessionId);
        receiver.controller->setTypedPairingCode(code.toLower());
        // Shows that the lower-case code is accepted. The notifications so far are then thrown
        // away, so a test reads only those of its own flow.
        ASSERT_TRUE(receiver.controller->canUseSelectedSender());
        (void)receiver.shownNotifications();
    }

    // Declared before the devices because both use it until they are destroyed.
    test::DatagramBus bus;
    Device sender{bus, QStringLiteral("device-a")};
    Device receiver{bus, QStringLiteral("device-b")};
};

TEST_F(LocalSyncTwoDevicesTest, StartLocalSyncAsksBeforeReplacingThenImportsAndRefreshes) {
    // Edit mode is entered only as a marker: the refresh after the import is expected to end it,
    // which the check on isActive below makes visible.
    receiver.container->read(listEditModeProvider).enter(QStringLiteral("forms"), {QStringLiteral("f-1")});
    receiver.answers = {true};

    receiver.controller->startWithSelectedSender();
    // Waits for the flow to begin before waiting for its end. Otherwise the second condition could
    // hold at once, before anything had started.
    ASSERT_TRUE(spinUntil([&] { return receiver.controller->state().isStartingLocalSync; }));
    ASSERT_TRUE(spinUntil([&] { return !receiver.flowRunning(); }));

    EXPECT_EQ(receiver.controller->state().localSyncErrorMessage, std::nullopt);
    ASSERT_EQ(receiver.asked.size(), 1);
    EXPECT_EQ(receiver.asked.first().title, "Replace items on this device?");
    // The two items are "f-1" and the profile. "f-2" does not exist on the receiver, so it is
    // added and replaces nothing.
    EXPECT_EQ(receiver.asked.first().body, "Linux device will replace 2 item(s) on this device with its copies.")
        << "the older form and the profile, which comes in with every full backup";
    EXPECT_EQ(receiver.formTitle(QStringLiteral("f-1")), "Attendance");
    EXPECT_EQ(receiver.formTitle(QStringLiteral("f-2")), "Marks");
    EXPECT_EQ(receiver.controller->state().reviewPlan, std::nullopt);
    const QStringList shown = receiver.shownNotifications();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QStringLiteral("Forms"))) << shown.join(" / ").toStdString();
    EXPECT_FALSE(receiver.container->read(listEditModeProvider).state().isActive) << "what the program shows was refreshed";
    EXPECT_TRUE(receiver.receivedFiles().isEmpty()) << receiver.receivedFiles().join(", ").toStdString();
    EXPECT_FALSE(receiver.controller->receiving()) << "receiving ends with the download";
    EXPECT_EQ(sender.formTitle(QStringLiteral("f-1")), "Attendance") << "the sender keeps its data";
}

TEST_F(LocalSyncTwoDevicesTest, ReviewBeforeSyncKeepsThePlanForTheCardWhoseChoiceTheImportFollows) {
    receiver.answers = {false};  // "Let me review manually"

    receiver.controller->reviewSelectedSender();
    ASSERT_TRUE(spinUntil([&] { return receiver.controller->state().isPreparingReview; }));
    ASSERT_TRUE(spinUntil([&] { return !receiver.flowRunning(); }));

    ASSERT_EQ(receiver.asked.size(), 1);
    EXPECT_EQ(receiver.asked.first().title, "Choose how to continue");
    ASSERT_TRUE(receiver.controller->state().reviewPlan) << receiver.controller->state().localSyncErrorMessage.value_or("").toStdString();
    const LocalSyncReviewPlan& plan = *receiver.controller->state().reviewPlan;
    EXPECT_EQ(plan.sourceLabel, "Linux device");
    // Both forms are counted as incoming, but only "f-1" is also a conflict, since the receiver
    // has no "f-2".
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::forms), 2);
    QStringList keys;
    for (const LocalSyncConflictItem& item : plan.conflicts) keys << item.key();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("profile:profile"), QStringLiteral("forms:f-1")})) << keys.join(", ").toStdString();
    const auto conflict = std::find_if(plan.conflicts.begin(), plan.conflicts.end(),
                                       [](const LocalSyncConflictItem& item) { return item.id == QStringLiteral("f-1"); });
    ASSERT_NE(conflict, plan.conflicts.end());
    EXPECT_EQ(conflict->choice, LocalSyncConflictChoice::useIncoming) << "the newer copy is suggested";
    EXPECT_EQ(receiver.formTitle(QStringLiteral("f-1")), "Attendance (old)") << "nothing imported before the apply";
    EXPECT_EQ(receiver.receivedFiles().size(), 1) << "the review reads the received file again";

    // Goes against the suggestion on purpose: had the import followed the suggestion instead of
    // the card, the title of "f-1" would change.
    receiver.controller->setConflictChoice(conflict->key(), LocalSyncConflictChoice::keepLocal);
    receiver.controller->applyReview();
    // There is no wait for the beginning here, so this relies on applyReview() marking itself as
    // running before it returns.
    ASSERT_TRUE(spinUntil([&] { return !receiver.flowRunning(); }));

    EXPECT_EQ(receiver.asked.size(), 1) << "the card's apply is the answer";
    EXPECT_EQ(receiver.controller->state().localSyncErrorMessage, std::nullopt);
    EXPECT_EQ(receiver.controller->state().reviewPlan, std::nullopt);
    EXPECT_EQ(receiver.formTitle(QStringLiteral("f-1")), "Attendance (old)") << "the local copy was kept";
    // Keeping the local copy of one form does not hold back the rest: the form without a conflict
    // is still imported.
    EXPECT_EQ(receiver.formTitle(QStringLiteral("f-2")), "Marks");
    EXPECT_FALSE(receiver.shownNotifications().isEmpty());
    EXPECT_TRUE(receiver.receivedFiles().isEmpty());
}

}  // namespace
}  // namespace local_sync_two_devices_test
}  // namespace sk
