#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/text/date_pattern_format.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace sk {

// The values behind the date, time and date-time input of a field. The date locale is the one
// resolveDateFieldFormatLocale gives for the field's options: "en" or "ms".
enum class DateTimePickerKind { date, time, dateAndTime };

// The kind for a date, time or date-time field; none for other types.
std::optional<DateTimePickerKind> pickerKindFor(FormFieldType type);

// The local date-time the picker starts with: the value, else the field's initial value. A time
// ("7:05") lands on 9 March 2026; a date or date-time is read as ISO 8601; none otherwise.
std::optional<QDateTime> dateTimeInitialValue(const FormField& field, const std::optional<Json>& value);

// The kind's own pattern: "yyyy-MM-dd", "HH:mm" or "yyyy-MM-dd HH:mm".
QString defaultDatePattern(DateTimePickerKind kind);

// "ms" stays Malay only for the date picker; the time dialogs are English.
QString pickerLocaleFor(DateTimePickerKind kind, const QString& dateLocale);

// The display format: "format" in the date locale, falling back to the kind's default pattern
// ("yyyy-MM-dd", "HH:mm", "yyyy-MM-dd HH:mm") when it cannot be built; none without "format".
std::optional<NormalizedDateFormat> dateFormatFor(const FormField& field, DateTimePickerKind kind,
                                                  const QString& dateLocale);

// "minDate" and "maxDate" read as ISO 8601 dates or date-times; none for a time field, absent
// or unreadable texts.
std::optional<QDateTime> firstDateFor(const FormField& field);
std::optional<QDateTime> lastDateFor(const FormField& field);

// What the input reports for a picked local date-time: "2025-03-07" for a date field, "09:05"
// for a time field, "2025-03-07T09:05:00.000" (microseconds when not zero) for a date-time.
std::optional<Json> dateTimeOutput(const FormField& field, const std::optional<Timestamp>& picked);

// The field's name and " is required", " is before the allowed minimum" or " is after the
// allowed maximum"; none when the date-time passes.
std::optional<QString> dateTimeRuleMessage(const FormField& field, const std::optional<QDateTime>& value);

}  // namespace sk
