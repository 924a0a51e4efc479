#pragma once

#include <qcoro/qcorotask.h>

namespace sk {

// Resumes after the event loop has run once: what was queued before the call (change events of
// earlier writes, the start of a network request just made) has been delivered by then. The
// program's "after the frame", as a coroutine.
QCoro::Task<void> nextEventLoopTurn();

}  // namespace sk
