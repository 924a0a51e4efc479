#pragma once

#include "application/sync/online_sync_cycle_gate.h"

namespace sk {

class AutomaticOnlineSyncController;

// The gate over the automatic sync controller: its cycles are paused, the running one awaited, and
// after the work the controller forgets what it knew and bootstraps again. The controller must
// outlive the gate.
class AutomaticSyncCycleGate final : public OnlineSyncCycleGate {
public:
    explicit AutomaticSyncCycleGate(AutomaticOnlineSyncController& controller) : controller_(controller) {}

    QCoro::Task<> stopCyclesAndWaitUntilIdle() override;
    void startCyclesAgain() override;

private:
    AutomaticOnlineSyncController& controller_;
};

}  // namespace sk
