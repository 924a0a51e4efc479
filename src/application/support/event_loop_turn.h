#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace sk {

// One turn of the event loop for long work on the main thread (a restore of a full backup), so
// that the window repaints and shows its progress meanwhile: the work awaits it where a step
// ends. A turn is "after the frame", no time: a zero-delay Qt timer resumes the work, in tests
// as in the program, whatever timers a test steps by hand. A coroutine destroyed meanwhile takes
// its timer with it; work whose `owner` went meanwhile (a service torn down mid-restore) is never
// resumed. Never processEvents. Main thread only.
QCoro::Task<void> nextEventLoopTurn(const QObject& owner);

}  // namespace sk
