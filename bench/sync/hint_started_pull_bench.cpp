// A sync pull of 10,000 changes (students) from the local test backend into an empty store, the
// whole road: the realtime hint reaches the automatic sync controller over the backend's socket,
// which runs a cycle at once (push of an empty outbox, 40 pages of 250 pulled, each decoded and
// applied, the revision stored after each), until the store holds the hint's revision; beside
// writing the same 10,000 students through the repository alone, in the same run. Goal: at most 3
// times the repository alone. The backend runs on a thread of its own, as a hosted one answers from
// another machine.
//   ./build/bench/hint_started_pull_bench

#include "application/account/account_service.h"
#include "application/account/hosted_account_session.h"
#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "application/connections/http_client.h"
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/classes/class_sync_payloads.h"
#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/online_sync_function_invoker.h"
#include "application/sync/supabase_online_sync_realtime_hint_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/sync/automatic_online_sync_controller.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/fresh_fixture.h"
#include "test-backend/test_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr int kChanges = 10'000;
const QString kEmail = QStringLiteral("guru@sekolah.test");
const QString kPassword = QStringLiteral("kata-laluan-1");

Student pulledStudent(int index) {
    Student student{QStringLiteral("student-%1").arg(index), QStringLiteral("class-5-amanah"),
                    QStringLiteral("Nur Aisyah binti Ahmad %1").arg(index)};
    student.createdAt = student.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);
    return student;
}

// Runs the event loop until the condition holds.
template <class Condition>
void runEventsUntil(Condition condition) {
    while (!condition()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The backend, with the teacher's other computer having pushed 10,000 students.
struct Backend {
    Backend() {
        server.start();
        url = server.url();
        publishableKey = server.publishableKey();
        userId = server.auth().addUser({.email = kEmail, .password = kPassword});
        for (int index = 0; index < kChanges; ++index) {
            const Student student = pulledStudent(index);
            server.onlineSync().append(userId, QStringLiteral("device-b"),
                                       Json{{"clientMutationId", "b-" + std::to_string(index)},
                                            {"entityKind", "student"},
                                            {"entityId", student.id.toStdString()},
                                            {"mutationKind", "upsert"},
                                            {"payload", studentSyncPayload(student)}});
        }
    }
    testbackend::TestBackend server;
    // Set once when made, read from the program's thread.
    QString url;
    QString publishableKey;
    QString userId;
};

// A hosted backend answers from another machine: the test backend runs on a thread of its own,
// so that its work is not counted as the program's. Everything that touches it runs there.
class BackendThread {
public:
    BackendThread() {
        thread_.start();
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
        onBackend([this] { backend_ = std::make_unique<Backend>(); });
    }
    ~BackendThread() {
        onBackend([this] { backend_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    BackendThread(const BackendThread&) = delete;
    BackendThread& operator=(const BackendThread&) = delete;

    // Runs the call on the backend's thread and returns when it has run.
    template <class Call>
    void onBackend(Call call) {
        QMetaObject::invokeMethod(context_, std::move(call), Qt::BlockingQueuedConnection);
    }
    Backend& backend() { return *backend_; }

private:
    bench::SilentLog silent_;
    ScopedLogSink quiet_{&silent_};
    QThread thread_;
    QObject* context_ = nullptr;
    std::unique_ptr<Backend> backend_;
};

std::unique_ptr<BackendThread>& backendThread() {
    static std::unique_ptr<BackendThread> instance;
    if (!instance) instance = std::make_unique<BackendThread>();
    return instance;
}

Backend& backend() { return backendThread()->backend(); }

int joinedCount(const QString& channel) {
    int count = 0;
    backendThread()->onBackend([&] { count = backend().server.realtime().joinedCount(channel); });
    return count;
}

// An empty store of a signed-in computer, its automatic sync controller subscribed to the hints.
struct EmptyComputer {
    EmptyComputer() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        client.initialize({backend().url, backend().publishableKey});
        QCoro::waitFor(client.signInWithPassword(kEmail, kPassword));
        account = std::make_unique<AccountService>(client, layer->appSettings(), timers, ids, clock);
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        worker = std::make_unique<OnlineSyncWorkerClient>(
            client, *account, http, onlineSyncFunctionInvoker(client, timers, http),
            backend().url + testbackend::BackendOnlineSync::kWorkerPath, timers);
        sync = std::make_unique<OnlineSyncService>(*worker, layer->appSettings(), outbox.get());
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                          *references, layer->appDataDirectory(), ids, clock);
        applier = std::make_unique<DeltaSyncApplyService>(DeltaSyncApplyServiceParts{
            layer->classGroups(), layer->groups(), layer->students(), layer->formTemplates(), layer->recordEntries(),
            layer->savedRecords(), layer->accountProfilePhoto(), layer->schoolLogo(), layer->homeDashboard(),
            layer->activityLog(), layer->transitTables(), layer->transitSheets(), layer->appSettings(),
            layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(), *attachments, clock});
        coordinator = std::make_unique<AutomaticOnlineSyncCoordinator>(layer->appSettings(), *sync, *applier, clock);
        hints = std::make_unique<SupabaseOnlineSyncRealtimeHintService>(client, timers);
        AuthAccount signedIn;
        signedIn.userId = backend().userId;
        controller = std::make_unique<AutomaticOnlineSyncController>(AutomaticOnlineSyncControllerParts{
            .coordinator = *coordinator,
            .sync = *sync,
            .account = *account,
            .outbox = *outbox,
            .settings = layer->appSettings(),
            .hints = *hints,
            .timers = timers,
            .clock = clock,
            .authAccount = [signedIn] { return AsyncValue<AuthAccount>::data(signedIn); },
            .sessionBootstrapInProgress = [this] { return holdCycles; },
            .invalidate = [](const ProviderBase&) {},
            .boxChanges = [this](const QString& box) { return layer->boxChangesOf(box); },
            .settingChanges = [this](const QString& key) { return layer->appSettingChangesOf(key); },
            .usableConnection = [] { return std::optional<bool>(true); },
        });
        // Subscribed, with no attempt of its own planned: only the hint starts the cycle.
        QCoro::waitFor(controller->bootstrap());
        holdCycles = false;
        const QString channel = SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + backend().userId;
        runEventsUntil([&] { return joinedCount(channel) >= 1; });
        QCoreApplication::processEvents();
    }
    ~EmptyComputer() {
        controller.reset();
        // The joined channel leaves before the next computer joins.
        const QString channel = SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + backend().userId;
        const QDeadlineTimer patience(2000);
        runEventsUntil([&] { return joinedCount(channel) == 0 || patience.hasExpired(); });
    }

    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    SystemClock clock;
    EventLoopTimerSource timers;
    bench::CountingIds ids;
    InMemoryCredentialStore credentials;
    HttpHostedBackendClient client{credentials, clock, timers, {}};
    HostedAccountSession session{client};
    HttpClient http;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<AccountService> account;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<OnlineSyncWorkerClient> worker;
    std::unique_ptr<OnlineSyncService> sync;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<DeltaSyncApplyService> applier;
    std::unique_ptr<AutomaticOnlineSyncCoordinator> coordinator;
    std::unique_ptr<SupabaseOnlineSyncRealtimeHintService> hints;
    std::unique_ptr<AutomaticOnlineSyncController> controller;
    bool holdCycles = true;
};

void BM_HintStartedPullOfTenThousandChanges(benchmark::State& state) {
    const QString channel = SupabaseOnlineSyncRealtimeHintService::kChannelPrefix + backend().userId;
    bench::runOnFresh<EmptyComputer>(state, kChanges, [&](EmptyComputer& computer) {
        backendThread()->onBackend([&] {
            backend().server.realtime().broadcast(channel, SupabaseOnlineSyncRealtimeHintService::kHintEvent,
                                                  Json{{"userId", backend().userId.toStdString()},
                                                       {"latestRevision", kChanges},
                                                       {"sourceDeviceId", "device-b"}});
        });
        // Waits as the program's event loop does, without spinning: every step of the cycle is an
        // event of this thread.
        while (computer.controller->syncInProgress() ||
               computer.coordinator->lastAppliedRevision().value_or(0) < kChanges)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    });
}

// The yardstick: the same students, decoded beforehand, created through the repository.
struct EmptyStore {
    EmptyStore() { layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher()); }
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
};

void BM_WriteTheSameStudentsThroughTheRepository(benchmark::State& state) {
    std::vector<Student> students;
    for (int index = 0; index < kChanges; ++index) students.push_back(pulledStudent(index));
    bench::runOnFresh<EmptyStore>(state, kChanges, [&](EmptyStore& fixture) {
        for (const Student& student : students) benchmark::DoNotOptimize(fixture.layer->students().create(student));
    });
}

BENCHMARK(BM_WriteTheSameStudentsThroughTheRepository)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_HintStartedPullOfTenThousandChanges)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sk::backendThread().reset();
    return 0;
}
