/*
 * Runs automatic sync between two devices of one account against the test backend. The fixture is
 * one device; SecondDevice builds the other from its own store, credentials and services, and
 * shares the backend, the clock and the timers with the first. A form goes from the first device's
 * outbox to the backend's log, a realtime hint wakes the second device, and its cycle writes the
 * form into its own store. The second device has to be subscribed before the first one pushes. The
 * manual clock decides which timers may fire, which is how a cycle started by the hint is told
 * from one started by the poll.
 */
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/connections/http_client.h"
#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/supabase_online_sync_realtime_hint_service.h"
#include "application/templates/form_template_sync_payload.h"
#include "state/sync/automatic_online_sync_controller_fixture.h"

#include <QDir>

namespace sk::test {
namespace {

// A second computer of the same teacher: its own stored data, sign-in, online sync with the real
// apply service, realtime hints over the backend's socket, and its automatic sync controller.
class SecondDevice {
public:
    // Builds in dependency order: the data layer, the signed-in client, the services that take
    // references to these, and the controller at the end. Starting the sync with bootstrap() is
    // left to the test.
    SecondDevice(testbackend::TestBackend& backend, ManualClock& clock, ManualTimerSource& timers, const QString& email,
                 const QString& password) {
        // The paths have to be filled in before DataLayer::initialize receives directories_, which
        // was built on platform_ before this body began.
        platform_.support = QString::fromStdString((home_.path() / "support").string());
        platform_.documents = QString::fromStdString((home_.path() / "documents").string());
        platform_.temporary = QString::fromStdString((home_.path() / "tmp").string());
        QDir().mkpath(platform_.support);
        QDir().mkpath(platform_.documents);
        store_ = std::make_unique<borv::BorvImpl>();
        layer = DataLayer::initialize(*store_, directories_, clock, qtEventDispatcher());
        client_ = std::make_unique<HttpHostedBackendClient>(credentials_, clock, timers, [](const QUrl&) { return false; });
        // The spy is attached before initialize, so a restored signal sent during that call is
        // caught too. wait() reacts only to later signals and would then sit out its 5000 ms,
        // hence the isEmpty check.
        QSignalSpy restored(client_.get(), &HostedBackendClient::restored);
        client_->initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) restored.wait(5000);
        // The account handed to the controller below takes its user id from this session, so
        // signing in has to come first.
        awaitOrThrow(client_->signInWithPassword(email, password));
        account_ = std::make_unique<AccountService>(*client_, layer->appSettings(), timers, ids_, clock);
        session_ = std::make_unique<HostedAccountSession>(*client_);
        outbox_ = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), *session_, ids_, clock);
        worker_ = std::make_unique<OnlineSyncWorkerClient>(
            *client_, *account_, http_, onlineSyncFunctionInvoker(*client_, timers, http_),
            backend.url() + testbackend::BackendOnlineSync::kWorkerPath, timers);
        sync_ = std::make_unique<OnlineSyncService>(*worker_, layer->appSettings(), outbox_.get());
        references_ = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments_ = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox_,
                                                           *references_, layer->appDataDirectory(), ids_, clock);
        applier_ = std::make_unique<DeltaSyncApplyService>(DeltaSyncApplyServiceParts{
            layer->classGroups(), layer->groups(), layer->students(), layer->formTemplates(), layer->recordEntries(),
            layer->savedRecords(), layer->accountProfilePhoto(), layer->schoolLogo(), layer->homeDashboard(),
            layer->activityLog(), layer->transitTables(), layer->transitSheets(), layer->appSettings(),
            layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(), *attachments_, clock});
        coordinator_ = std::make_unique<AutomaticOnlineSyncCoordinator>(layer->appSettings(), *sync_, *applier_, clock);
        hints_ = std::make_unique<SupabaseOnlineSyncRealtimeHintService>(*client_, timers);
        AuthAccount signedIn;
        signedIn.userId = client_->currentSession()->user.id;
        // The lambda below copies this account, so the controller sees the same signed-in teacher
        // throughout and no loading state.
        const AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::data(signedIn);
        controller = std::make_unique<AutomaticOnlineSyncController>(AutomaticOnlineSyncControllerParts{
            .coordinator = *coordinator_,
            .sync = *sync_,
            .account = *account_,
            .outbox = *outbox_,
            .settings = layer->appSettings(),
            .hints = *hints_,
            .timers = timers,
            .clock = clock,
            .authAccount = [account] { return account; },
            .sessionBootstrapInProgress = [] { return false; },
            .invalidate = [](const ProviderBase&) {},
            .boxChanges = [this](const QString& box) { return layer->boxChangesOf(box); },
            .settingChanges = [this](const QString& key) { return layer->appSettingChangesOf(key); },
            .usableConnection = [] { return std::optional<bool>(); },
        });
    }
    // Members are destroyed in reverse order of declaration, and controller is declared above the
    // private services it was given references to. Without this reset it would outlive the
    // coordinator, the hints and the outbox.
    ~SecondDevice() { controller.reset(); }

    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<AutomaticOnlineSyncController> controller;

private:
    // platform_ has to stand before directories_, which is built from it.
    TempDir home_;
    FakePlatformDirectories platform_;
    AppDirectories directories_{platform_};
    FixedUuidSource ids_{{QStringLiteral("5b0c1d2e-0000-4000-8000-00000000000b")}};
    InMemoryCredentialStore credentials_;
    HttpClient http_;
    std::unique_ptr<borv::BorvImpl> store_;
    std::unique_ptr<HttpHostedBackendClient> client_;
    std::unique_ptr<AccountService> account_;
    std::unique_ptr<HostedAccountSession> session_;
    std::unique_ptr<OnlineSyncOutboxService> outbox_;
    std::unique_ptr<OnlineSyncWorkerClient> worker_;
    std::unique_ptr<OnlineSyncService> sync_;
    std::unique_ptr<BlobReferenceCheck> references_;
    std::unique_ptr<AttachmentService> attachments_;
    std::unique_ptr<DeltaSyncApplyService> applier_;
    std::unique_ptr<AutomaticOnlineSyncCoordinator> coordinator_;
    std::unique_ptr<SupabaseOnlineSyncRealtimeHintService> hints_;
};

class TwoDevicesSyncTest : public AutomaticOnlineSyncControllerFixture {};

TEST_F(TwoDevicesSyncTest, AFormSavedOnOneComputerReachesTheOtherInOneHintStartedCycle) {
    // Signs in with the same email and password as the fixture's teacher, which is what makes the
    // two devices share one log on the backend.
    SecondDevice other(backend, clock, timers, kEmail, kPassword);
    awaitOrThrow(other.controller->bootstrap());
    timers.advanceMilliseconds(150);
    // The second device must be idle and listening before anything is pushed: a first cycle still
    // running could fetch the form by itself, and a hint sent too early would find no listener.
    // The two waits after this one check the same subscription from the backend's side and in the
    // client's log.
    ASSERT_TRUE(processEventsUntil([&] { return !other.controller->syncInProgress() && other.controller->hasRealtimeHintSubscription(); }));
    // Exactly one joined channel is expected, because this computer's controller has not been
    // started yet.
    ASSERT_TRUE(processEventsUntil([&] {
        return backend.realtime().joinedCount(SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + teacherId) == 1;
    }));
    ASSERT_TRUE(processEventsUntil([&] { return logs.contains(QStringLiteral("watchHintsForUser: channel status=subscribed")); }));

    // This computer saves a form and its automatic sync pushes it 2 s later.
    startController();
    FormTemplate form = templateWith(QStringLiteral("form-1"), {});
    form.title = QStringLiteral("Kehadiran Mingguan");
    ASSERT_TRUE(layer->formTemplates().create(form).isSuccess());
    // Storing the form and queuing its payload are separate steps here; the outbox entry is what
    // the automatic sync has to push.
    ASSERT_TRUE(syncOutbox.enqueueUpsert(form.id, QStringLiteral("form_template"), formTemplateSyncPayload(form)).isSuccess());
    settle();
    runDueCycles(2000);
    // A single entry in the log goes with revision 1, the number the hint is looked up by below.
    // The comma in that text keeps a revision such as 10 or 11 from matching.
    ASSERT_EQ(backend.onlineSync().log(teacherId).size(), 1);

    // The other computer hears the hint and runs one cycle at once: 2.15 s in, its 8 s poll has not
    // come yet.
    ASSERT_TRUE(processEventsUntil([&] {
        return !logs.withPrefix(QStringLiteral("_handleRealtimeHint: processing hint latestRevision=1,")).isEmpty();
    }));
    // Fires the timers already due without moving the clock on. The time stays at 150 + 2000 =
    // 2150 ms, short of the 8000 ms poll, so the form can only arrive through the hint.
    timers.advanceMilliseconds(0);
    // A processed hint only starts the cycle; fetching and applying need further turns of the
    // event loop, so the store is asked until the form is there.
    ASSERT_TRUE(processEventsUntil([&] { return other.layer->formTemplates().getById(form.id).isSuccess(); }));
    EXPECT_EQ(other.layer->formTemplates().getById(form.id).value().title, form.title);
}

}  // namespace
}  // namespace sk::test
