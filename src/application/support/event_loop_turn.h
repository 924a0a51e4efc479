#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace sk {

// Resumes after the event loop has run once: what was queued before the call (change events of
// earlier writes, the start of a network request just made) has been delivered by then, and the
// window has repainted. The program's "after the frame", as a coroutine: no time, so a zero-delay
// Qt timer resumes it, in tests as in the program, whatever timers a test steps by hand. Never
// processEvents. Main thread only.
QCoro::Task<void> nextEventLoopTurn();

// The same for long work on the main thread (a restore of a full backup), awaited where a step
// ends: a coroutine destroyed meanwhile takes its timer with it, and work whose `owner` went
// meanwhile (a service torn down mid-restore) is never resumed.
QCoro::Task<void> nextEventLoopTurn(const QObject& owner);

}  // namespace sk
