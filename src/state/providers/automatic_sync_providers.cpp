/*
 * Wires the automatic online sync controller to the services, settings and signals it works with.
 * Fixed collaborators are passed as references, while values that change, such as the account, the
 * session bootstrap flag and the network state, are passed as functions the controller calls when
 * it needs them. After a pull, the controller reports stale providers through one invalidate
 * function, which decides whether each is dropped, reloaded in place or left alone. The small
 * providers above it supply the poll interval, the realtime hints and the connectivity question.
 */
#include "state/providers/automatic_sync_providers.h"

#include "application/connections/connections_module.h"
#include "application/connections/network_reachability.h"
#include "application/sync/supabase_online_sync_realtime_hint_service.h"
#include "state/providers/account_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/online_sync_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"

namespace sk {
namespace {

// Has three answers: reachable, not reachable, and none when it is not known. None also results
// when the connections module has no object under this name, so callers must not read it as
// offline.
std::optional<bool> askNetworkReachability() {
    // Looked up on each call, so no pointer to the object is kept between calls.
    const auto* reachability = connectionsModule().object<NetworkReachability>("sk_network_reachability");
    return reachability ? reachability->reachable() : std::nullopt;
}

// The settings holders that open screens keep by reference for their whole life: dropping one
// would leave those screens holding a destroyed object, so a pull leaves them in place until
// they can read the store again themselves (the theme's holder can: it is reloaded in place).
bool heldByOpenScreens(const ProviderBase& provider) {
    // Providers are compared by address, which works because each is a single global object. A
    // further settings holder that screens keep by reference has to be added here, or a pull would
    // drop it under them.
    return &provider == &localeProvider ||
           &provider == &pageViewSettingsNotifierProvider || &provider == &listOrderProvider ||
           &provider == &itemOverridesProvider || &provider == &secondaryPanelWallpaperProvider;
}

}  // namespace

// Starts as false. The flag lives in a notifier of its own, so code outside the controller can set
// it while the controller only asks for its state.
const NotifierProvider<ValueNotifier<bool>> accountSessionBootstrapInProgressProvider(
    "accountSessionBootstrapInProgressProvider", [](Ref&) { return std::make_unique<ValueNotifier<bool>>(false); });

// 8000 ms, so the base interval is 8 seconds.
const Provider<const std::chrono::milliseconds> automaticOnlineSyncForegroundPollIntervalProvider(
    "automaticOnlineSyncForegroundPollIntervalProvider",
    [](Ref&) { return std::make_shared<const std::chrono::milliseconds>(8000); });

const Provider<OnlineSyncRealtimeHintService> onlineSyncRealtimeHintServiceProvider(
    "onlineSyncRealtimeHintServiceProvider", [](Ref& ref) {
        return std::make_shared<SupabaseOnlineSyncRealtimeHintService>(ref.watch(supabaseClientProvider),
                                                                       ref.watch(timerSourceProvider));
    });

// Holds the function, not its answer, so the network state is asked afresh at each call.
const Provider<const std::function<std::optional<bool>()>> automaticOnlineSyncConnectivityProvider(
    "automaticOnlineSyncConnectivityProvider",
    [](Ref&) { return std::make_shared<const std::function<std::optional<bool>()>>(askNetworkReachability); });

const Provider<const bool> localSyncEnabledProvider("localSyncEnabledProvider",
                                                    [](Ref&) { return std::make_shared<const bool>(false); });

const NotifierProvider<AutomaticOnlineSyncController> automaticOnlineSyncControllerProvider(
    "automaticOnlineSyncControllerProvider", [](Ref& ref) {
        DataLayer& layer = ref.watch(dataLayerProvider);
        // Taken with read, not watch, so a new account value does not rebuild the controller; the
        // authAccount function below fetches the current value when called. The same goes for the
        // bootstrap flag and the theme. All three are captured by reference and must outlive the
        // controller.
        AsyncState<AuthAccount>& account = ref.read(authAccountProvider);
        ValueNotifier<bool>& sessionBootstrap = ref.read(accountSessionBootstrapInProgressProvider);
        // Copied into the function below, because invalidation happens long after this builder and
        // its ref argument are done.
        const std::function<void(const ProviderBase&)> invalidate = ref.invalidator();
        AppThemeSettingsNotifier& theme = ref.read(appThemeSettingsProvider);
        return std::make_unique<AutomaticOnlineSyncController>(AutomaticOnlineSyncControllerParts{
            .coordinator = ref.watch(automaticOnlineSyncCoordinatorProvider),
            .sync = ref.watch(onlineSyncServiceProvider),
            .account = ref.watch(accountServiceProvider),
            .outbox = ref.watch(deltaSyncMutationQueueServiceProvider),
            .settings = ref.watch(appSettingsBoxProvider),
            .hints = ref.watch(onlineSyncRealtimeHintServiceProvider),
            .timers = ref.watch(timerSourceProvider),
            .clock = ref.watch(clockProvider),
            .authAccount = [&account] { return account.value(); },
            .sessionBootstrapInProgress = [&sessionBootstrap] { return sessionBootstrap.state(); },
            .invalidate =
                [invalidate, &theme](const ProviderBase& provider) {
                    // The theme has to be caught here, as heldByOpenScreens does not list it:
                    // otherwise it would be invalidated and the reference captured by this
                    // function would outlive its object. Held providers fall through both branches
                    // and keep their present values; the rest are invalidated.
                    if (&provider == &appThemeSettingsProvider)
                        theme.reloadFromStore();
                    else if (!heldByOpenScreens(provider))
                        invalidate(provider);
                },
            .boxChanges = [&layer](const QString& box) { return layer.boxChangesOf(box); },
            .settingChanges = [&layer](const QString& key) { return layer.appSettingChangesOf(key); },
            .usableConnection = ref.watch(automaticOnlineSyncConnectivityProvider),
            .baseForegroundPollInterval = ref.watch(automaticOnlineSyncForegroundPollIntervalProvider),
            .mute = &ref.watch(localChangeSyncMuteProvider),
        });
    });

}  // namespace sk
