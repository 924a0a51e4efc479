#pragma once

#include "application/settings/item_overrides_storage.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "state/providers/kit/provider_state.h"
#include "state/settings/settings_write_queue.h"

#include <optional>

namespace sk {

// Holds the display overrides of list items. Empty when made; the stored overrides replace the
// state from the event loop (logging "Loaded item overrides" under "ItemOverrides"). Each change
// sets the state at once (`changed` only on a real change) and queues a write that stores the
// overrides the state holds when the write runs, then queues the "item_overrides" document of
// those same overrides; writes run in the order of the changes. Main thread only.
class ItemOverridesNotifier final : public ProviderState {
public:
    // `box` is the "item_overrides" box; all three must outlive the notifier.
    ItemOverridesNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox, const Clock& clock);

    const ItemOverrides& state() const { return state_; }
    const SettingsWriteQueue& writes() const { return writes_; }

    // Puts each given avatar code and rename over the current one of its id, and hides the given
    // ids as well as those hidden already.
    void applyBatch(const OrderedMap<QString>& avatarCodes, const OrderedMap<QString>& renames,
                    const std::optional<QStringList>& softDeletedIds = std::nullopt);
    // Removes every override of the item; stores and queues also when it had none.
    void clearOverrides(const QString& itemId);
    void clearAll();

private:
    void setStateAndPersist(ItemOverrides next);

    ItemOverridesStorage storage_;
    OnlineSyncOutboxService& outbox_;
    const Clock& clock_;
    ItemOverrides state_;
    SettingsWriteQueue writes_;
};

}  // namespace sk
