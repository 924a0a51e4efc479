#include "state/sync/automatic_sync_cycle_gate.h"

#include "state/sync/automatic_online_sync_controller.h"

namespace sk {

QCoro::Task<> AutomaticSyncCycleGate::stopCyclesAndWaitUntilIdle() { co_await controller_.pauseAndWaitForIdle(); }

// The resume runs on by itself: nothing after a reset waits for the first cycle.
void AutomaticSyncCycleGate::startCyclesAgain() { controller_.resumeAfterReset(); }

}  // namespace sk
