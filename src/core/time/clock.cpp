/*
 * Reads the operating system's wall clock and hands it on as a UTC Timestamp, cut to whole
 * microseconds.
 */
#include "core/time/clock.h"

#include <chrono>

namespace sk {

Timestamp SystemClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

}  // namespace sk
