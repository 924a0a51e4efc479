#pragma once

#include "application/sync/online_sync_outbox_service.h"
#include "state/providers/infrastructure_providers.h"

#include <memory>
#include <optional>
#include <utility>

namespace sk {

// A service built over an outbox of its own, which it holds for its life. The outbox keeps no
// queue of its own (the queue is text in the settings box under the user's key), so an upsert
// queued through it is in the shared outbox's pending list at once. `make` gets the outbox and
// answers the service: `[&](OnlineSyncOutboxService& outbox) { return Service(..., outbox); }`.
template <class Service, class Make>
std::shared_ptr<Service> withPrivateOutbox(Ref& ref, Make make) {
    struct Owned {
        OnlineSyncOutboxService outbox;
        std::optional<Service> service;  // goes before the outbox it uses
    };
    auto owned = std::make_shared<Owned>(Owned{
        OnlineSyncOutboxService(ref.watch(appSettingsBoxProvider), ref.watch(accountSessionProvider),
                                ref.watch(uuidSourceProvider), ref.watch(clockProvider)),
        std::nullopt});
    owned->service.emplace(make(owned->outbox));
    return std::shared_ptr<Service>(owned, &*owned->service);
}

}  // namespace sk
