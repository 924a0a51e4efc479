#pragma once

#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_review_service.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"

#include <memory>

namespace sk {

// The review of a received full backup, over the program's one package service, record import,
// form template, class, group and saved record repositories, profile service and temporary
// folder; built once, logging "localSyncReviewServiceProvider created" under "DataProviders".
// Only Local Sync reads it, and nothing starts Local Sync while its switch is off.
extern const Provider<LocalSyncReviewService> localSyncReviewServiceProvider;

// The network facilities Local Sync runs on: this device's interfaces, the private ranges, UDP,
// the system's secure random source, a discovery hook that does nothing here, and no HTTP
// transport, so that each service sends through a client of its own. Tests put loopback and an
// in-process datagram bus in their place.
struct LocalSyncPlatform {
    std::shared_ptr<LanInterfaceSource> interfaces;
    std::shared_ptr<const LanHostPolicy> hostPolicy;
    std::shared_ptr<DatagramTransport> datagrams;
    std::shared_ptr<SecureRandom> random;
    std::shared_ptr<LocalSyncDiscoverySupport> discoverySupport;
    std::shared_ptr<LocalSyncHttpTransport> transport;
};
extern const Provider<LocalSyncPlatform> localSyncPlatformProvider;

// The Local Sync service over the package service (full backups with deleted items), the clock,
// the timers and the platform: made when first watched, disposed once nothing watches it. While
// the switch is off it is never made: reading it fails with "Local sync is switched off.".
extern const Provider<LocalNetworkSyncService> localNetworkSyncServiceProvider;

// The senders a receiving device lists for a request, as the service's watch gives them; the
// watch ends when nothing listens.
extern const ProviderFamily<LocalSyncDiscoveryRequest, StreamProvider<QList<LocalSyncDiscoveredHost>>>
    localSyncDiscoveredHostsProvider;

// The receiving side's session and pending offer, the current state first, as the service's watch
// gives them; the watch ends when nothing listens.
extern const StreamProvider<LocalSyncReceiveState> localSyncReceiveStateProvider;

// A request's text in its provider's name: the user id's account fingerprint, never the id.
QString familyKeyText(const LocalSyncDiscoveryRequest& request);

}  // namespace sk
