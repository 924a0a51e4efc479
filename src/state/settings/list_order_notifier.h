#pragma once

#include "application/settings/list_order_storage.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "state/providers/kit/provider_state.h"
#include "state/settings/list_order.h"
#include "state/settings/settings_write_queue.h"

namespace sk {

// Holds every list's custom order. The state is empty when made; the stored orders replace it
// from the event loop (logging "Loaded all list orders" under "ListOrder"). Each change sets the
// state at once (`changed` only on a real change) and queues a write that stores the list's
// order and then queues the "list_orders" settings document with every order the state holds
// when the write runs; writes run in the order of the changes. Main thread only.
class ListOrderNotifier final : public ProviderState {
public:
    // `box` is the "list_orders" box; all three must outlive the notifier.
    ListOrderNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox, const Clock& clock);

    const ListOrderState& state() const { return state_; }
    const SettingsWriteQueue& writes() const { return writes_; }

    void setOrder(const QString& listKey, const QStringList& ids);
    // The stored order without the ids no longer shown, then the new ids in their given order.
    // Stores and queues also when that is the order already held.
    void syncWithItems(const QString& listKey, const QStringList& currentIds);
    // Forgets the list's order; queues the document of the orders that remain.
    void clearOrder(const QString& listKey);

private:
    void setState(ListOrderState next);
    void queueDocument();

    ListOrderStorage storage_;
    OnlineSyncOutboxService& outbox_;
    const Clock& clock_;
    ListOrderState state_;
    SettingsWriteQueue writes_;
};

}  // namespace sk
