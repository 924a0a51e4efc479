#pragma once

// What a successful sync push does to the outbox, for benchmarks that save as sync cycles run.

#include "application/sync/online_sync_outbox_service.h"

namespace sk::bench {

// Acknowledges every queued entry of the signed-in user; false when the outbox could not be
// changed.
bool acknowledgeEverything(OnlineSyncOutboxService& outbox);

}  // namespace sk::bench
