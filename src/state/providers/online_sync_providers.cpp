/*
 * Builds the online sync chain: an HTTP client feeds the worker client, the sync service stands on
 * that client, and the coordinator joins the service with the applier of incoming changes. The
 * status provider sits at the end and chooses its answer from the account's state: wait, fail, no
 * status, or ask the service. Its body is no coroutine itself; it makes its watches directly and
 * returns a task from one of the helpers.
 */
#include "state/providers/online_sync_providers.h"

#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/online_sync_function_invoker.h"
#include "state/providers/account_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/value_notifier.h"
#include "state/providers/service_providers.h"

#include <qcoro/qcorosignal.h>

namespace sk {
namespace {

// While the account is still loading: waits, through a notifier of its own, for the account's
// next state, which runs the provider again (this run's answer is then discarded).
QCoro::Task<std::optional<OnlineSyncStatus>> statusOnceTheAccountIsKnown(AsyncState<AuthAccount>& account) {
    // Lives in the coroutine's frame, so the awaited object lasts as long as the wait.
    ValueNotifier<int> changes;
    // The notifier is the connection's context, so Qt drops the connection when the frame goes.
    // Counting up from 0 to 1 makes each set a real change; setting an equal value would emit
    // nothing.
    QObject::connect(&account, &ProviderState::changed, &changes,
                     [&changes] { changes.set(changes.state() + 1); });
    // One change is enough, with no loop: if the account is still loading then, the new run simply
    // comes back to this wait.
    co_await qCoro(&changes, &ProviderState::changed);
    co_return std::nullopt;
}

QCoro::Task<std::optional<OnlineSyncStatus>> noStatusWhileSignedOut() { co_return std::nullopt; }

// Turns the service's plain status into the optional that the provider publishes. An exception
// from the load passes on through this task.
QCoro::Task<std::optional<OnlineSyncStatus>> liveOrCachedStatus(OnlineSyncService& sync) {
    QCoro::Task<OnlineSyncStatus> status = sync.loadStatusWithFallback();
    co_return co_await std::move(status);
}

}  // namespace

// The worker client and its function invoker both use this one client, so a single override
// replaces it for both.
const Provider<HttpClient> onlineSyncHttpClientProvider("onlineSyncHttpClientProvider", [](Ref&) {
    return std::make_shared<HttpClient>();
});

const Provider<OnlineSyncWorkerClient> onlineSyncWorkerClientProvider(
    "onlineSyncWorkerClientProvider", [](Ref& ref) {
        // Watched in separate statements because C++ leaves the evaluation order of call arguments
        // open; inside make_shared the creation order would not be fixed.
        HostedBackendClient& backend = ref.watch(supabaseClientProvider);
        HttpClient& http = ref.watch(onlineSyncHttpClientProvider);
        AccountService& account = ref.watch(accountServiceProvider);
        TimerSource& timers = ref.watch(timerSourceProvider);
        const RuntimeAppConfig& config = ref.watch(runtimeAppConfigProvider);
        return std::make_shared<OnlineSyncWorkerClient>(backend, account, http,
                                                        onlineSyncFunctionInvoker(backend, timers, http),
                                                        config.onlineSyncWorkerUrl, timers);
    });

const Provider<OnlineSyncService> onlineSyncServiceProvider("onlineSyncServiceProvider", [](Ref& ref) {
    OnlineSyncWorkerClient& client = ref.watch(onlineSyncWorkerClientProvider);
    AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
    OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
    // The outbox is passed as a pointer, taken from a reference, and is the same object other
    // watchers of its provider get.
    return std::make_shared<OnlineSyncService>(client, settings, &outbox);
});

const Provider<DeltaSyncApplier> deltaSyncApplyServiceProvider("deltaSyncApplyServiceProvider", [](Ref& ref) {
    // Members bind by position, so this list must follow the declaration order of
    // DeltaSyncApplyServiceParts.
    return std::make_shared<DeltaSyncApplyService>(DeltaSyncApplyServiceParts{
        ref.watch(classGroupRepositoryProvider), ref.watch(groupRepositoryProvider),
        ref.watch(studentRepositoryProvider), ref.watch(formTemplateRepositoryProvider),
        ref.watch(recordEntryRepositoryProvider), ref.watch(savedRecordRepositoryProvider),
        ref.watch(accountProfilePhotoRepositoryProvider), ref.watch(schoolLogoRepositoryProvider),
        ref.watch(homeDashboardRepositoryProvider), ref.watch(activityLogRepositoryProvider),
        ref.watch(transitTableRepositoryProvider), ref.watch(transitSheetRepositoryProvider),
        ref.watch(appSettingsBoxProvider), ref.watch(pageViewSettingsBoxProvider), ref.watch(listOrdersBoxProvider),
        ref.watch(itemOverridesBoxProvider), ref.watch(attachmentServiceProvider), ref.watch(clockProvider)});
});

const Provider<AutomaticOnlineSyncCoordinator> automaticOnlineSyncCoordinatorProvider(
    "automaticOnlineSyncCoordinatorProvider", [](Ref& ref) {
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        OnlineSyncService& sync = ref.watch(onlineSyncServiceProvider);
        DeltaSyncApplier& applier = ref.watch(deltaSyncApplyServiceProvider);
        return std::make_shared<AutomaticOnlineSyncCoordinator>(settings, sync, applier,
                                                                ref.watch(clockProvider));
    });

const FutureProvider<std::optional<OnlineSyncStatus>> onlineSyncStatusProvider(
    "onlineSyncStatusProvider", [](Ref& ref) -> QCoro::Task<std::optional<OnlineSyncStatus>> {
        AsyncState<AuthAccount>& account = ref.watch(authAccountProvider);
        const AsyncValue<AuthAccount>& value = account.value();
        // Loading and error are ruled out first, so data() below is read only once the account has
        // a value.
        if (value.isLoading()) return statusOnceTheAccountIsKnown(account);
        // Thrown from the body itself, before any task exists.
        if (value.hasError()) throw std::runtime_error(value.errorMessage().toStdString());
        const std::optional<QString>& userId = value.data().userId;
        // A blank id counts as signed out: "  " trims to nothing and gives no status.
        if (!userId || userId->trimmed().isEmpty()) return noStatusWhileSignedOut();
        // Watched only on this branch, so a signed-out account does not bring up the sync service
        // from here.
        return liveOrCachedStatus(ref.watch(onlineSyncServiceProvider));
    });

}  // namespace sk
