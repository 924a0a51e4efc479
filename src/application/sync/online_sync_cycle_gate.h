#pragma once

#include <qcoro/qcorotask.h>

namespace sk {

// How work that must not overlap an automatic online sync cycle (deleting everything, which also
// removes the revisions a cycle writes back) keeps cycles out: it stops them and waits for the one
// that runs, does its work, and lets them start again. The automatic sync controller is the real
// form. Main thread only.
class OnlineSyncCycleGate {
public:
    virtual ~OnlineSyncCycleGate() = default;

    // Keeps new cycles from starting, and answers once no cycle runs any more (at once when none
    // runs). Never fails.
    virtual QCoro::Task<> stopCyclesAndWaitUntilIdle() = 0;
    // Lets cycles start again and starts the first one as after start-up. Called once after each
    // stopCyclesAndWaitUntilIdle, also when the work between them failed.
    virtual void startCyclesAgain() = 0;
};

// The gate for a program with no automatic sync cycles: nothing to stop, nothing to start.
class NoOnlineSyncCycleGate final : public OnlineSyncCycleGate {
public:
    QCoro::Task<> stopCyclesAndWaitUntilIdle() override { co_return; }
    void startCyclesAgain() override {}
};

}  // namespace sk
