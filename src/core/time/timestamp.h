#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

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

    // ISO-8601 text of the wall-clock time in the timestamp's own marking:
    // "2025-03-04T14:05:00.000Z" for UTC, "2025-03-04T14:05:00.000" for local time, with six
    // fraction digits instead of three when the microseconds are not zero. Years outside
    // -9999..9999 take a sign and six digits ("+012025").
    QString toIso8601() const;

    // Reads ISO-8601 text: a date ("2025-03-04" or "20250304"), optionally followed by "T" or a
    // blank and a time of hours, minutes and seconds with an optional fraction, and optionally
    // "Z" or an offset ("+08:00", "+0800", "+08"). A text without zone designator counts as
    // local time. The result is always marked UTC. None when the text is not such a time or a
    // part is out of range (month 13, 31 April, minute 60).
    static std::optional<Timestamp> parseIso8601(QStringView text);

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
