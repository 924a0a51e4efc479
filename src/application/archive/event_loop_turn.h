#pragma once

#include "core/time/timer_source.h"

#include <qcoro/qcorotask.h>

namespace sk {

// One turn of the event loop for long work on the main thread (a restore of a full backup), so
// that the window repaints and shows its progress meanwhile: the work awaits it where a step
// ends. A zero-delay call through the timer source resumes it; never processEvents. Main thread
// only.
QCoro::Task<void> nextEventLoopTurn(TimerSource& timers);

}  // namespace sk
