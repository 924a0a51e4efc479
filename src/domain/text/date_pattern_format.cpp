#include "domain/text/date_pattern_format.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/date_field_language.h"
#include "domain/text/default_formatting_locale.h"

#include <QHash>
#include <QSet>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace sk {

struct IcuDateFormatter {
    icu::SimpleDateFormat icu;
};

namespace {

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// ICU answers every locale, filling gaps from its root data; a locale counts as having date
// data when ICU ships date formats for its language.
bool hasDateData(const icu::Locale& locale) {
    static const QSet<QString> languages = [] {
        QSet<QString> found;
        int32_t count = 0;
        const icu::Locale* available = icu::DateFormat::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) found.insert(QString::fromLatin1(available[i].getLanguage()));
        return found;
    }();
    return !locale.isBogus() && languages.contains(QString::fromLatin1(locale.getLanguage()));
}

std::shared_ptr<IcuDateFormatter> makeFormatter(const QString& pattern, const QString& locale) {
    const icu::Locale icuLocale(locale.toLatin1().constData());
    if (!hasDateData(icuLocale)) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toIcu(pattern), icuLocale, status);
    if (U_FAILURE(status)) return nullptr;
    return std::make_shared<IcuDateFormatter>(IcuDateFormatter{formatter});
}

std::optional<QString> formatWith(icu::SimpleDateFormat& formatter, const Timestamp& time) {
    // The formatter's zone decides which wall clock is shown: UTC as marked, else the local one.
    static const std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("Etc/UTC"));
    if (time.isUtc()) {
        formatter.setTimeZone(*utc);
    } else {
        formatter.adoptTimeZone(icu::TimeZone::createDefault());
    }
    icu::UnicodeString out;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    formatter.format(static_cast<UDate>(time.millisecondsSinceEpoch()), out, position, status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromIcu(out);
}

// Exports format thousands of values in a handful of patterns; making an ICU formatter costs far
// more than using one, so each thread keeps the ones it made.
// What `make` gives for the locale and text, kept per thread: at most 64 at once.
template <class Value, class Make>
Value cachedForLocale(QHash<QString, Value>& cache, const QString& locale, const QString& text, Make make) {
    constexpr qsizetype kMaxCached = 64;
    const QString key = locale + QLatin1Char('\n') + text;
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return found.value();
    if (cache.size() >= kMaxCached) cache.clear();
    Value made = make();
    cache.insert(key, made);
    return made;
}

std::shared_ptr<IcuDateFormatter> cachedFormatter(const QString& pattern, const QString& locale) {
    thread_local QHash<QString, std::shared_ptr<IcuDateFormatter>> cache;
    return cachedForLocale(cache, locale, pattern, [&] { return makeFormatter(pattern, locale); });
}

// The pattern in the locale, then in the default formatting locale; none when both fail.
std::optional<QString> formatInLocaleOrDefault(const Timestamp& time, const QString& pattern,
                                               const QString& locale) {
    for (const QString& candidate : {locale, defaultFormattingLocale()}) {
        if (const auto formatter = cachedFormatter(pattern, candidate)) {
            if (const auto text = formatWith(formatter->icu, time))
                return normalizeMeridiemForLocale(*text, locale);
        }
    }
    return std::nullopt;
}

}  // namespace

NormalizedDateFormat::NormalizedDateFormat(std::shared_ptr<IcuDateFormatter> formatter, QString pattern,
                                           QString locale)
    : formatter_(std::move(formatter)),
      pattern_(std::move(pattern)),
      locale_(std::move(locale)),
      appLocale_(normalizeDateFieldAppLocale(locale_)) {}

QString NormalizedDateFormat::format(const Timestamp& time) const {
    // Only a failed ICU call gives no text; an empty text then is the honest answer.
    return normalizeMeridiemForLocale(formatWith(formatter_->icu, time).value_or(QString()), appLocale_);
}

std::optional<NormalizedDateFormat> buildNormalizedDateFormat(const QString& pattern, const QString& locale) {
    auto formatter = makeFormatter(pattern, locale);
    if (!formatter) return std::nullopt;
    return NormalizedDateFormat(std::move(formatter), pattern, locale);
}

QString formatDateTimeWithPattern(const Timestamp& time, const QString& pattern, const QString& fallback,
                                  const QString& locale) {
    const QString trimmed = trimUnicode(pattern);
    if (trimmed.isEmpty()) return fallback;
    return formatInLocaleOrDefault(time, trimmed, locale).value_or(fallback);
}

namespace {

std::optional<QString> bestPatternForSkeleton(const QString& skeleton, const QString& locale) {
    const icu::Locale icuLocale(locale.toLatin1().constData());
    if (!hasDateData(icuLocale)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    if (U_FAILURE(status)) return std::nullopt;
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status) || pattern.isEmpty()) return std::nullopt;
    return fromIcu(pattern);
}

}  // namespace

std::optional<QString> datePatternForSkeleton(const QString& skeleton, const QString& locale) {
    // Making a pattern generator reads the locale's whole calendar data: a list that formats a
    // date per row would make one per row.
    thread_local QHash<QString, std::optional<QString>> cache;
    return cachedForLocale(cache, locale, skeleton, [&] { return bestPatternForSkeleton(skeleton, locale); });
}

QString formatWithLocaleFallback(const Timestamp& time, const QString& pattern, const QString& locale) {
    // The fallback is made only when needed: lists format a time per row.
    if (auto text = formatInLocaleOrDefault(time, pattern, locale)) return *std::move(text);
    return time.toIso8601();
}

namespace {

QString mediumDatePattern(const QString& locale) {
    return datePatternForSkeleton(QStringLiteral("yMMMd"), locale).value_or(QStringLiteral("MMM d, y"));
}

}  // namespace

QString formatLocalMediumDate(const Timestamp& time) {
    const QString locale = defaultFormattingLocale();
    return formatWithLocaleFallback(time.toLocal(), mediumDatePattern(locale), locale);
}

QString formatLocalMediumDateTime(const Timestamp& time) {
    const QString locale = defaultFormattingLocale();
    const QString pattern = mediumDatePattern(locale) + QLatin1Char(' ') +
                            datePatternForSkeleton(QStringLiteral("jm"), locale).value_or(QStringLiteral("h:mm a"));
    return formatWithLocaleFallback(time.toLocal(), pattern, locale);
}

QString formatLocalLongDate(const Timestamp& time) {
    const QString locale = defaultFormattingLocale();
    const QString pattern =
        datePatternForSkeleton(QStringLiteral("yMMMMd"), locale).value_or(QStringLiteral("MMMM d, y"));
    return formatWithLocaleFallback(time.toLocal(), pattern, locale);
}

}  // namespace sk
