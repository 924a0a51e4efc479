#include "domain/text/field_value_format.h"

#include "core/time/timestamp.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/date_field_language.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>
#include <optional>

namespace sk {
namespace {

QString textOption(const FormField& field, const char* key) {
    return jsonString(field.option(key)).value_or(QString());
}

QString labelOr(const FormField& field, const char* key, const QString& fallback) {
    const QString label = trimUnicode(textOption(field, key));
    return label.isEmpty() ? fallback : label;
}

QString joinedTextForms(const Json& list, const QString& separator) {
    QStringList texts;
    for (const Json& item : list) texts.append(textForm(item));
    return texts.join(separator);
}

QString joinValues(const Json& value, const QString& empty) {
    if (value.is_array()) return value.empty() ? empty : joinedTextForms(value, QStringLiteral("; "));
    const QString text = textForm(value);
    return text.isEmpty() ? empty : text;
}

QString formatAttachmentSummary(const Json& value, const QString& noun, const QString& empty) {
    if (!value.is_array() || value.empty()) return empty;
    const auto count = value.size();
    return QStringLiteral("%1 %2%3 attached")
        .arg(count)
        .arg(noun, count == 1 ? QString() : QStringLiteral("s"));
}

// Whether a text that reads as an ISO-8601 time names its zone ("Z" or an offset); only the
// part after the date can, and there nothing else has a letter or a sign.
bool hasZoneDesignator(const QString& text) {
    static const QRegularExpression zone(QStringLiteral(R"([T ].*[zZ+-])"));
    return zone.match(text.trimmed()).hasMatch();
}

// The wall clock of the instant in the zone, as a time marked UTC: the formatters show a UTC
// time's own wall clock.
Timestamp wallClockIn(const Timestamp& instant, const QTimeZone& zone) {
    const int offsetSeconds = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(instant.millisecondsSinceEpoch(), QTimeZone::utc()));
    return Timestamp::fromMicrosecondsSinceEpoch(instant.microsecondsSinceEpoch() + std::int64_t{offsetSeconds} * 1'000'000);
}

// A zoned text is an instant, shown on the wall clock of the zone; a text without zone is a local
// wall-clock time and is shown as written.
QString formatDate(const Json& value, const QString& pattern, const QString& empty, const QString& locale,
                   const QString& fallbackPattern, const QTimeZone& zone) {
    const QString text = textForm(value);
    if (text.isEmpty()) return empty;
    const auto parsed = Timestamp::parseIso8601(text);
    if (!parsed) return text;
    const Timestamp time = hasZoneDesignator(text) ? wallClockIn(*parsed, zone) : parsed->toLocal();
    const QString fallback = formatWithLocaleFallback(time, fallbackPattern, locale);
    return formatDateTimeWithPattern(time, pattern, fallback, locale);
}

// A decimal integer with an optional sign, white space around it ignored. Parts beyond a
// hundred million would only roll the clock past any date worth showing.
std::optional<qint64> readTimePart(const QString& part) {
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d{1,9}$)"));
    const QString trimmed = trimUnicode(part);
    if (!integer.match(trimmed).hasMatch()) return std::nullopt;
    const qint64 number = trimmed.toLongLong();
    if (std::llabs(number) > 100'000'000) return std::nullopt;
    return number;
}

QString formatTime(const Json& value, const QString& pattern, const QString& empty) {
    const QString text = textForm(value);
    if (text.isEmpty()) return empty;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2) return text;
    const auto hour = readTimePart(parts[0]);
    const auto minute = readTimePart(parts[1]);
    if (!hour || !minute) return text;
    // Out-of-range parts roll over: 25:70 is 02:10 of the next day.
    const QDateTime local = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).addSecs((*hour * 60 + *minute) * 60);
    const Timestamp time = Timestamp::fromDateTime(local);
    // Times follow the program's language; a field's date language is for dates only.
    const QString locale = normalizeDateFieldAppLocale(defaultFormattingLocale());
    const QString fallback = formatWithLocaleFallback(time, QStringLiteral("HH:mm"), locale);
    return formatDateTimeWithPattern(time, pattern, fallback, locale);
}

}  // namespace

QString formatFormFieldDisplayValue(const FormField& field, const Json& storedValue, const QString& empty,
                                    const QTimeZone& zone) {
    if (storedValue.is_null()) return empty;
    // Values are shown as they would be stored ("7:05" as "07:05", a rating above the maximum
    // at the maximum); one that would not be stored at all is shown as it is.
    const Json value = normalizeFieldValueForPersistence(field, storedValue, Json(), zone).value_or(storedValue);
    const QString dateLocale = resolveDateFieldFormatLocale(field.options, defaultFormattingLocale());
    switch (field.type) {
        case FormFieldType::toggle:
            return isTrueBoolean(value) ? QStringLiteral("Yes") : QStringLiteral("No");
        case FormFieldType::checkbox:
            return isTrueBoolean(value) ? labelOr(field, "checkedLabel", QStringLiteral("Yes"))
                                 : labelOr(field, "uncheckedLabel", QStringLiteral("No"));
        case FormFieldType::checkboxGroup:
            return joinValues(value, empty);
        case FormFieldType::date:
            return formatDate(value, textOption(field, "format"), empty, dateLocale,
                              QStringLiteral("yyyy-MM-dd"), zone);
        case FormFieldType::time:
            return formatTime(value, textOption(field, "format"), empty);
        case FormFieldType::dateTime:
            return formatDate(value, textOption(field, "format"), empty, dateLocale,
                              QStringLiteral("yyyy-MM-dd HH:mm"), zone);
        case FormFieldType::dropdown:
        case FormFieldType::classesDropdown:
            return value.is_array() ? joinedTextForms(value, fieldValueSeparator(field)) : textForm(value);
        case FormFieldType::image:
            return formatAttachmentSummary(value, QStringLiteral("image"), empty);
        case FormFieldType::file:
            return formatAttachmentSummary(value, QStringLiteral("file"), empty);
        default:
            return textForm(value);
    }
}

}  // namespace sk
