/*
 * Gathers the mutation ids of the pending entries into a set and removes them in a single call.
 */
#include "support/outbox_delivery.h"

#include <QSet>

namespace sk::bench {

bool acknowledgeEverything(OnlineSyncOutboxService& outbox) {
    QSet<QString> delivered;
    for (const DeltaSyncQueuedMutation& entry : outbox.loadPending()) delivered.insert(entry.clientMutationId);
    return outbox.removeAcknowledged(delivered).isSuccess();
}

}  // namespace sk::bench
