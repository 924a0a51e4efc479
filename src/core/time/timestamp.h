#pragma once

#include <QDateTime>

#include <compare>
#include <cstdint>

namespace sk {

// A point in time with microsecond precision, marked as UTC or local time.
// Two timestamps compare by the instant they name; equality also compares the marking.
class Timestamp {
public:
    constexpr Timestamp() = default;
    static constexpr Timestamp fromMicrosecondsSinceEpoch(std::int64_t micros, bool utc = true) {
        return Timestamp(micros, utc);
    }
    static Timestamp fromDateTime(const QDateTime& dateTime);

    constexpr std::int64_t microsecondsSinceEpoch() const { return micros_; }
    constexpr std::int64_t millisecondsSinceEpoch() const {
        return micros_ >= 0 ? micros_ / 1000 : -((-micros_ + 999) / 1000);
    }
    constexpr bool isUtc() const { return utc_; }

    constexpr Timestamp toUtc() const { return Timestamp(micros_, true); }
    constexpr Timestamp toLocal() const { return Timestamp(micros_, false); }

    // Milliseconds only: QDateTime keeps no finer precision.
    QDateTime toDateTime() const;

    constexpr bool operator==(const Timestamp&) const = default;
    constexpr std::strong_ordering operator<=>(const Timestamp& other) const {
        return micros_ <=> other.micros_;
    }

private:
    constexpr Timestamp(std::int64_t micros, bool utc) : micros_(micros), utc_(utc) {}

    std::int64_t micros_ = 0;
    bool utc_ = true;
};

}  // namespace sk
