#pragma once

#include "core/time/timestamp.h"

namespace sk {

// The source of the current time. Services take a Clock so that tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;  // in UTC
};

class SystemClock final : public Clock {
public:
    Timestamp now() const override;
};

}  // namespace sk
