/*
 * Converts between a field's stored JSON and the local date-time a picker works on, and supplies
 * the display format, limits and rule messages that go with it. dateTimeInitialValue() is the way
 * in and dateTimeOutput() the way out. Both limits and initial dates pass through
 * readLocalDateTime(), so they can be compared directly. Text that can't be read gives none
 * instead of an error, which for a limit means that the limit does not apply.
 */
#include "ui/fields/date_time_input_values.h"

#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/field_value_normalization.h"

namespace sk {
namespace {

// Only the time of a time field is ever shown or reported; the date it stands on is fixed.
constexpr int timeFieldYear = 2026;
constexpr int timeFieldMonth = 3;
constexpr int timeFieldDay = 9;

std::optional<QDateTime> readLocalDateTime(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const std::optional<Timestamp> read = Timestamp::parseIso8601(*text);
    if (!read) return std::nullopt;
    // The instant goes through UTC into the machine's zone, so the result is in local time
    // whichever offset the timestamp carried.
    return read->toUtc().toDateTime().toLocalTime();
}

std::optional<QDateTime> boundFor(const FormField& field, const char* key) {
    // A time field's value stands on a fixed day, so comparing it with a real date would be
    // decided by the day and not by the time.
    if (field.type == FormFieldType::time) return std::nullopt;
    return readLocalDateTime(trimmedString(field.option(key)));
}

}  // namespace

QString defaultDatePattern(DateTimePickerKind kind) {
    switch (kind) {
    case DateTimePickerKind::date: return QStringLiteral("yyyy-MM-dd");
    case DateTimePickerKind::time: return QStringLiteral("HH:mm");
    case DateTimePickerKind::dateAndTime: return QStringLiteral("yyyy-MM-dd HH:mm");
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    return {};
}

std::optional<DateTimePickerKind> pickerKindFor(FormFieldType type) {
    switch (type) {
    case FormFieldType::date: return DateTimePickerKind::date;
    case FormFieldType::time: return DateTimePickerKind::time;
    case FormFieldType::dateTime: return DateTimePickerKind::dateAndTime;
    default: return std::nullopt;
    }
}

std::optional<QDateTime> dateTimeInitialValue(const FormField& field, const std::optional<Json>& value) {
    // A JSON null falls back to the configured initial value just as a missing value does.
    std::optional<Json> start = value && !value->is_null() ? value : configuredInitialValueForField(field);
    if (!start) return std::nullopt;
    const std::optional<Json> normalized = normalizeFieldValueForPersistence(field, *start);
    // A value that can't be normalized, or is not a string afterwards, leaves the text empty, and
    // each branch below then gives none.
    const std::optional<QString> text = normalized ? jsonString(*normalized) : std::nullopt;
    if (field.type == FormFieldType::time) {
        if (!text) return std::nullopt;
        const QStringList parts = text->split(QLatin1Char(':'));
        // Exactly hours and minutes are accepted: "7:05" splits into two parts, while "7:05:00"
        // splits into three and gives none.
        if (parts.size() != 2) return std::nullopt;
        const std::optional<std::int64_t> hour = readIntegerText(parts[0]);
        const std::optional<std::int64_t> minute = readIntegerText(parts[1]);
        if (!hour || !minute) return std::nullopt;
        const QTime time(static_cast<int>(*hour), static_cast<int>(*minute));
        // Two readable numbers may still be no time of day: "24:10" makes an invalid QTime and
        // gives none.
        if (!time.isValid()) return std::nullopt;
        return QDateTime(QDate(timeFieldYear, timeFieldMonth, timeFieldDay), time);
    }
    if (field.type == FormFieldType::date || field.type == FormFieldType::dateTime) return readLocalDateTime(text);
    return std::nullopt;
}

QString pickerLocaleFor(DateTimePickerKind kind, const QString& dateLocale) {
    // Only "ms" is ever replaced: for the time and the date-and-time kinds it becomes "en", and
    // any other locale passes through unchanged.
    if (kind != DateTimePickerKind::date && dateLocale == QStringLiteral("ms")) return QStringLiteral("en");
    return dateLocale;
}

std::optional<NormalizedDateFormat> dateFormatFor(const FormField& field, DateTimePickerKind kind,
                                                  const QString& dateLocale) {
    const std::optional<QString> pattern = trimmedString(field.option("format"));
    if (!pattern) return std::nullopt;
    if (std::optional<NormalizedDateFormat> format = buildNormalizedDateFormat(*pattern, dateLocale)) return format;
    return buildNormalizedDateFormat(defaultDatePattern(kind), dateLocale);
}

std::optional<QDateTime> firstDateFor(const FormField& field) { return boundFor(field, "minDate"); }
std::optional<QDateTime> lastDateFor(const FormField& field) { return boundFor(field, "maxDate"); }

std::optional<Json> dateTimeOutput(const FormField& field, const std::optional<Timestamp>& picked) {
    if (!picked) return std::nullopt;
    // The day and hour are taken from local time, not UTC: in a zone eight hours ahead, 23:30 UTC
    // on 6 March is 07:30 on 7 March, and a date field reports the 7th.
    const QDateTime local = picked->toUtc().toDateTime().toLocalTime();
    switch (field.type) {
    case FormFieldType::date: return toJson(local.toString(QStringLiteral("yyyy-MM-dd")));
    case FormFieldType::time: return toJson(local.toString(QStringLiteral("HH:mm")));
    case FormFieldType::dateTime: return toJson(picked->toLocal().toIso8601());
    default: return toJson(picked->toLocal().toIso8601());
    }
}

std::optional<QString> dateTimeRuleMessage(const FormField& field, const std::optional<QDateTime>& value) {
    const QString name = fieldName(field);
    // Without a value there is nothing to compare, so the limits are skipped and only the required
    // flag counts.
    if (!value) {
        if (field.required()) return name + QStringLiteral(" is required");
        return std::nullopt;
    }
    // Both limits are inclusive, so a value equal to one passes. The minimum is checked first, and
    // a value that breaks both limits gets only that message.
    if (const std::optional<QDateTime> first = firstDateFor(field); first && *value < *first)
        return name + QStringLiteral(" is before the allowed minimum");
    if (const std::optional<QDateTime> last = lastDateFor(field); last && *value > *last)
        return name + QStringLiteral(" is after the allowed maximum");
    return std::nullopt;
}

}  // namespace sk
