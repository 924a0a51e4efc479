#pragma once

#include "core/time/clock.h"

#include <cstdint>

namespace sk::test {

// A clock that stands still until the test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Timestamp start = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000))
        : now_(start) {}
    Timestamp now() const override { return now_; }
    void set(Timestamp time) { now_ = time.toUtc(); }
    void advanceMilliseconds(std::int64_t ms) {
        now_ = Timestamp::fromMicrosecondsSinceEpoch(now_.microsecondsSinceEpoch() + ms * 1000);
    }

private:
    Timestamp now_;
};

}  // namespace sk::test
