#pragma once

#include "borvstore/binary/object.h"

#include <cstdint>

namespace borv {

// A moment with microsecond precision, in UTC or in local time. Box files keep whole milliseconds.
class DateTime : public Object {
public:
    DateTime(std::int64_t microsecondsSinceEpoch, bool isUtc)
        : micros_(microsecondsSinceEpoch), utc_(isUtc) {}

    std::int64_t microsecondsSinceEpoch() const { return micros_; }
    // Rounded down, so 1 us before the epoch is -1 ms.
    std::int64_t millisecondsSinceEpoch() const {
        return micros_ >= 0 ? micros_ / 1000 : -((-micros_ + 999) / 1000);
    }
    bool isUtc() const { return utc_; }

    bool equals(const Object& other) const override;
    std::size_t hash() const override;
    std::string toString() const override;

private:
    std::int64_t micros_;
    bool utc_;
};

// A date-time in local time read from a frame that was written without a time zone. It keeps that
// form when written again; the program itself writes plain DateTime values.
class DateTimeWithoutTZ final : public DateTime {
public:
    explicit DateTimeWithoutTZ(std::int64_t microsecondsSinceEpoch)
        : DateTime(microsecondsSinceEpoch, false) {}
};

// A length of time with microsecond precision; box files keep whole milliseconds.
class Duration final : public Object {
public:
    explicit Duration(std::int64_t microseconds) : micros_(microseconds) {}
    std::int64_t microseconds() const { return micros_; }
    std::int64_t milliseconds() const { return micros_ / 1000; }  // toward zero

    bool equals(const Object& other) const override;
    std::size_t hash() const override;
    std::string toString() const override;

private:
    std::int64_t micros_;
};

}  // namespace borv
