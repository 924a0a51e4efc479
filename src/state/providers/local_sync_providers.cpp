/*
 * Wires up Local Sync: the review of received backups, the network facilities, the sync service
 * itself and two streams that report its findings. The sync service draws its sockets, random
 * source and policies from the platform provider, so overriding that one provider swaps the whole
 * network side. Both stream providers watch the service, so listening to either one brings it up
 * and holds it. The switch is tested only where the service is made, and the streams meet it
 * there.
 */
#include "state/providers/local_sync_providers.h"

#include "state/providers/automatic_sync_providers.h"
#include "state/providers/backup_providers.h"
#include "state/providers/import_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {

namespace {

// The service's own end: what it holds is closed (and the discovery hook released) before it goes.
QCoro::Task<> disposeThenDelete(std::unique_ptr<LocalNetworkSyncService> service) { co_await service->dispose(); }

}  // namespace

const Provider<LocalSyncReviewService> localSyncReviewServiceProvider =
    serviceProvider<LocalSyncReviewService>("localSyncReviewServiceProvider", [](Ref& ref) {
        // Values bind to the struct's members by position, and braces evaluate left to right, so
        // this list is also the watch order. The last member stays empty until the next statement
        // fills it.
        LocalSyncReviewServiceParts parts{
            ref.watch(sectionArchiveServiceProvider),  ref.watch(importServiceProvider),
            ref.watch(formTemplateRepositoryProvider), ref.watch(classGroupRepositoryProvider),
            ref.watch(groupRepositoryProvider),        ref.watch(savedRecordRepositoryProvider),
            ref.watch(appProfileServiceProvider),      {}};
        // Captures the directories and not a path, so the folder is looked up at each call.
        parts.temporaryDirectory = [&directories = ref.watch(appDirectoriesProvider)] {
            return directories.getAppTemporaryDirectory();
        };
        return std::make_shared<LocalSyncReviewService>(std::move(parts));
    });

// Positional as well: the closing nullptr is the transport, which the sync service receives as a
// null pointer.
const Provider<LocalSyncPlatform> localSyncPlatformProvider("localSyncPlatformProvider", [](Ref&) {
    return std::make_shared<LocalSyncPlatform>(LocalSyncPlatform{
        std::make_shared<SystemLanInterfaceSource>(), std::make_shared<const LanHostPolicy>(),
        std::make_shared<UdpDatagramTransport>(), std::make_shared<SystemSecureRandom>(),
        std::make_shared<NoOpLocalSyncDiscoverySupport>(), nullptr});
});

const Provider<LocalNetworkSyncService> localNetworkSyncServiceProvider(
    "localNetworkSyncServiceProvider",
    [](Ref& ref) {
        // Tested before the other watches, so while the switch is off this body asks for neither
        // the platform nor the archive.
        if (!ref.watch(localSyncEnabledProvider)) throw StateError(QStringLiteral("Local sync is switched off."));
        LocalSyncPlatform& platform = ref.watch(localSyncPlatformProvider);
        SectionArchiveService& archive = ref.watch(sectionArchiveServiceProvider);
        // A plain new, because make_shared cannot take the custom deleter below. The platform's
        // parts are passed dereferenced, so the service gets no share in their ownership.
        auto* service = new LocalNetworkSyncService(LocalNetworkSyncServiceParts{
            [&archive] { return archive.buildMasterArchive(true); }, ref.watch(clockProvider), ref.watch(timerSourceProvider),
            *platform.random, *platform.interfaces, *platform.hostPolicy, *platform.datagrams, *platform.discoverySupport,
            [&directories = ref.watch(appDirectoriesProvider)] { return directories.getAppTemporaryDirectory(); },
            platform.transport.get()});
        // Releasing the last pointer only starts the end: the coroutine's frame owns the service
        // until dispose() finishes, then deletes it.
        return std::shared_ptr<LocalNetworkSyncService>(service, [](LocalNetworkSyncService* disposed) {
            (void)disposeThenDelete(std::unique_ptr<LocalNetworkSyncService>(disposed));
        });
    },
    {.creationLog = kDataProvidersLog, .autoDispose = true});

const ProviderFamily<LocalSyncDiscoveryRequest, StreamProvider<QList<LocalSyncDiscoveredHost>>>
    localSyncDiscoveredHostsProvider(
        "localSyncDiscoveredHostsProvider",
        [](Ref& ref, const LocalSyncDiscoveryRequest& request) -> StreamSource<QList<LocalSyncDiscoveredHost>> {
            LocalNetworkSyncService& service = ref.watch(localNetworkSyncServiceProvider);
            // The request is copied because StreamProvider::run calls this source after the body
            // has returned.
            return [&service, request](WatchHandlers<QList<LocalSyncDiscoveredHost>> handlers) {
                return service.watchDiscoveredHosts(request.currentDeviceId, request.userId, std::move(handlers));
            };
        },
        {.autoDispose = true});

const StreamProvider<LocalSyncReceiveState> localSyncReceiveStateProvider(
    "localSyncReceiveStateProvider",
    [](Ref& ref) -> StreamSource<LocalSyncReceiveState> {
        LocalNetworkSyncService& service = ref.watch(localNetworkSyncServiceProvider);
        return [&service](WatchHandlers<LocalSyncReceiveState> handlers) {
            return service.watchReceiveState(std::move(handlers));
        };
    },
    {.autoDispose = true});

// Fingerprint "ab12" and device "tablet" give "ab12, tablet"; a failed fingerprint leaves its part
// empty. The text only labels a member, since the family finds it by the request.
QString familyKeyText(const LocalSyncDiscoveryRequest& request) {
    const auto fingerprint = createLocalSyncAccountFingerprint(request.userId);
    return (fingerprint.isSuccess() ? fingerprint.value() : QString()) + ", " + request.currentDeviceId.value_or(QString());
}

}  // namespace sk
