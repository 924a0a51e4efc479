#pragma once

#include "application/sync/online_sync_outbox_service.h"
#include "state/providers/infrastructure_providers.h"

#include <memory>

namespace sk {

// A service built over an outbox of its own, which it holds for its life. The outbox keeps no
// queue of its own (the queue is text in the settings box under the user's key), so an upsert
// queued through it is in the shared outbox's pending list at once. `make` gets the outbox and
// answers the service by value: `[&](OnlineSyncOutboxService& outbox) { return Service(..., outbox); }`.
// Both are built in place, so the service need not be movable. The settings box is watched here,
// after whatever the caller watched first.
template <class Service, class Make>
std::shared_ptr<Service> withPrivateOutbox(Ref& ref, Make make) {
    struct Owned {
        Owned(Ref& ref, Make& make)
            : outbox(ref.watch(appSettingsBoxProvider), ref.watch(accountSessionProvider),
                     ref.watch(uuidSourceProvider), ref.watch(clockProvider)),
              service(make(outbox)) {}
        OnlineSyncOutboxService outbox;
        Service service;  // destroyed before the outbox it uses
    };
    auto owned = std::make_shared<Owned>(ref, make);
    return std::shared_ptr<Service>(owned, &owned->service);
}

}  // namespace sk
