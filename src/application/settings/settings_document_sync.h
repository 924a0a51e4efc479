#pragma once

#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "domain/common/json.h"

#include <QString>

namespace sk {

// The entity id under which a personal settings document is sent whole.
inline const QString kSettingsDocumentEntityId = QStringLiteral("singleton");

// Queues the upsert of a personal settings document: {"updatedAt": now as ISO-8601 UTC text}
// followed by the members of `body`, in their order. A failure of the outbox is logged under the
// component, at level 1000, as "Failed to queue <kind> for sync: …", and goes no further: the
// setting itself is already stored.
void enqueueSettingsDocument(OnlineSyncOutboxService& outbox, const Clock& clock, const QString& entityId,
                             const QString& kind, const Json& body, const QString& component);
// The same stamped with `updatedAt` (as ISO-8601 UTC text) in place of the present time.
void enqueueSettingsDocumentStamped(OnlineSyncOutboxService& outbox, Timestamp updatedAt, const QString& entityId,
                                    const QString& kind, const Json& body, const QString& component);

}  // namespace sk
