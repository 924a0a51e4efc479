#include "core/time/system_time_zone.h"
#include "domain/common/option_readers.h"
#include "domain/schema/date_field_language.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/field_date_time_text.h"
#include "domain/schema/field_value_normalization.h"

#include <QDateTime>
#include <QTimeZone>

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace sk {
namespace {

// The moment a date pattern is tried on: 9 March 2026 10:30 on the local clock.
UDate sampleMoment() {
    return static_cast<UDate>(QDateTime(QDate(2026, 3, 9), QTime(10, 30)).toMSecsSinceEpoch());
}

// ICU prints nothing for a letter it does not know and quotes to the end when a quote is left
// open, so such patterns count as refused: the designer would never see the date they meant.
bool hasOnlyKnownPatternLetters(const QString& pattern) {
    const icu::UnicodeString known(icu::DateFormatSymbols::getPatternUChars());
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            if (known.indexOf(static_cast<UChar>(c.unicode())) < 0) return false;
        }
    }
    return !quoted;
}

// Whether ICU takes the pattern in the locale and formats the sample moment with it.
bool patternFormatsIn(const QString& pattern, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString icuPattern(reinterpret_cast<const UChar*>(pattern.utf16()),
                                        static_cast<int32_t>(pattern.size()));
    icu::SimpleDateFormat formatter(icuPattern, icu::Locale(locale), status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeString out;
    icu::FieldPosition position;
    formatter.format(sampleMoment(), out, position, status);
    return U_SUCCESS(status);
}

bool isUsableDatePattern(const QString& pattern, const Json& options) {
    if (!hasOnlyKnownPatternLetters(pattern)) return false;
    const QByteArray locale = resolveDateFieldFormatLocale(options).toLatin1();
    return patternFormatsIn(pattern, locale.constData()) || patternFormatsIn(pattern, "en_US");
}

QString boundaryKind(FormFieldType type) {
    switch (type) {
        case FormFieldType::time:
            return QStringLiteral(" time");
        case FormFieldType::date:
            return QStringLiteral(" date");
        default:
            return QStringLiteral(" date/time");
    }
}

// The bound in its stored form, read the way a filled value of the field is read; none when it
// does not read.
std::optional<QString> readBoundary(const FormField& field, const char* key) {
    const std::optional<Json> normalized = normalizeFieldValueForPersistence(field, field.option(key));
    if (!normalized || !normalized->is_string()) return std::nullopt;
    return QString::fromStdString(normalized->get<std::string>());
}

// Microseconds since 1970 of a stored date or date-time, local ones through the local zone.
std::optional<std::int64_t> instantOf(const QString& stored) {
    const QTimeZone zone = systemTimeZone();
    const std::optional<FieldDateTime> read = readFieldDateTimeText(stored, zone);
    if (!read) return std::nullopt;
    if (read->utc) return read->wallMicros;
    const std::int64_t wallMillis = read->wallMicros / 1000;
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(wallMillis, Qt::UTC);
    const QDateTime local(wall.date(), wall.time(), zone);
    return local.toMSecsSinceEpoch() * 1000 + (read->wallMicros - wallMillis * 1000);
}

}  // namespace

QStringList dateLikeSchemaProblems(const FormField& field) {
    QStringList problems;
    const bool hasDate = field.type != FormFieldType::time;
    if (hasDate && !field.option("dateLanguage").is_null() &&
        !normalizeDateFieldLanguageOption(field.option("dateLanguage")))
        problems << QStringLiteral("has an unsupported date language");
    if (const std::optional<QString> format = trimmedString(field.option("format"));
        format && !isUsableDatePattern(*format, field.options))
        problems << QStringLiteral("has an invalid date/time format pattern");

    std::optional<QString> bounds[2];
    const char* keys[2] = {"minDate", "maxDate"};
    const QString words[2] = {QStringLiteral("minimum"), QStringLiteral("maximum")};
    for (int i = 0; i < 2; ++i) {
        if (field.option(keys[i]).is_null()) continue;
        bounds[i] = readBoundary(field, keys[i]);
        if (!bounds[i]) problems << QStringLiteral("has an invalid ") + words[i] + boundaryKind(field.type);
    }
    if (hasDate && bounds[0] && bounds[1]) {
        const std::optional<std::int64_t> min = instantOf(*bounds[0]);
        const std::optional<std::int64_t> max = instantOf(*bounds[1]);
        if (min && max && *min > *max)
            problems << QStringLiteral("has a minimum date after its maximum date");
    }
    problems << defaultValueSchemaProblems(field);
    return problems;
}

}  // namespace sk
