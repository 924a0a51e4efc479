#pragma once

#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace sk {

// A filled date, time or date-time as the value rules keep it: microseconds on the wall clock
// since 1970-01-01T00:00, either of UTC or of the local zone.
struct FieldDateTime {
    std::int64_t wallMicros = 0;
    bool utc = false;

    bool operator==(const FieldDateTime&) const = default;
};

// Reads the ISO 8601 texts users and older stores write: an optional sign and a year of four to
// six digits, a two-digit month and day (dashes optional); then optionally "T" or a blank and
// two-digit hours, optional minutes and seconds (colons optional) and a fraction after "." or
// "," (digits beyond the sixth ignored); then, only after a time, optionally "Z"/"z" or an offset
// of hours and optional minutes, one blank allowed before it. An offset gives a UTC value; no
// zone gives local time, resolved through the local zone so a time in a daylight-saving gap
// moves on as the zone does. Components beyond their range roll over (2024-02-30 is 1 March).
std::optional<FieldDateTime> readFieldDateTimeText(QStringView text, const QTimeZone& localZone);

// "yyyy-MM-dd"; a year outside 0..9999 with a sign and six digits.
QString fieldDateText(const FieldDateTime& value);

// The date, "T", "HH:mm:ss.mmm", three more digits when the microseconds are not zero, and
// "Z" for UTC.
QString fieldDateTimeText(const FieldDateTime& value);

}  // namespace sk
