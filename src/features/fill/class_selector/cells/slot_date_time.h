#pragma once

#include "domain/common/json.h"
#include "ui/fields/date_time_input_values.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace sk {

// The date and time values of a legacy slot cell: where its picker starts, what a pick writes,
// and what a pasted text stands for.

// The days a slot's date picker offers.
inline const QDate kSlotFirstDate{2000, 1, 1};
inline const QDate kSlotLastDate{2100, 1, 1};

// Where the picker starts for the stored text, `now` standing in for what does not read:
// - time: "hour:minute" read as whole numbers (a part that is no number counts 0), on today's
//   date; an hour outside 0..23 or a minute outside 0..59, or a text without ":", is no stored
//   time;
// - date and date-time: the text read as an ISO 8601 date or date-time (local; one with a zone
//   shown on the local clock), held to kSlotFirstDate..kSlotLastDate.
QDateTime slotPickerStart(DateTimePickerKind kind, const QString& stored, const QDateTime& now);

// What a pick writes: "2025-03-07" for a date, "09:05" for a time, the local date-time
// "2025-03-07T09:05:00.000" (no zone, seconds and milliseconds 0) for both.
Json slotPickedValue(DateTimePickerKind kind, const QDateTime& picked);

// A pasted text as the cell's value: a date or date-time that reads (held to the picker's days)
// or "hour:minute" within the day, written as a pick writes it; none for anything else.
std::optional<Json> slotDateTimeFromText(DateTimePickerKind kind, const QString& text);

}  // namespace sk
