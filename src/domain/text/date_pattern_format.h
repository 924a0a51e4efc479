#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk {

// Dates and times written with CLDR date pattern letters ("d MMM yyyy", "EEEE", "h:mm a"),
// through ICU. A UTC timestamp is shown with its UTC wall clock, a local one with the local
// wall clock. Every text passes through normalizeMeridiemForLocale, so Malay texts show the
// day period as "AM" and "PM" like English ones.

// The ICU formatter behind a NormalizedDateFormat; ICU stays out of this header.
struct IcuDateFormatter;

// A formatter made once for a pattern and a locale. Copies share one ICU formatter: use a
// formatter (and its copies) from one thread at a time.
class NormalizedDateFormat {
public:
    const QString& pattern() const { return pattern_; }
    const QString& locale() const { return locale_; }
    // normalizeDateFieldAppLocale of the locale: "ms" or "en".
    const QString& appLocale() const { return appLocale_; }

    QString format(const Timestamp& time) const;

private:
    friend std::optional<NormalizedDateFormat> buildNormalizedDateFormat(const QString&, const QString&);
    NormalizedDateFormat(std::shared_ptr<IcuDateFormatter> formatter, QString pattern, QString locale);

    std::shared_ptr<IcuDateFormatter> formatter_;
    QString pattern_;
    QString locale_;
    QString appLocale_;
};

// A formatter for the pattern and the locale as given ("en", "ms", "en_US"); none when the
// locale has no date data of its own (ICU would fall back to its root data) or ICU refuses the
// pattern. The caller decides what to show then.
std::optional<NormalizedDateFormat> buildNormalizedDateFormat(const QString& pattern, const QString& locale);

// The time in the pattern (trimmed) and the locale; when the locale cannot format it, in the
// pattern and the default formatting locale, still normalised for the given locale. An empty
// pattern, or one that cannot be used in either locale, gives the fallback.
QString formatDateTimeWithPattern(const Timestamp& time, const QString& pattern, const QString& fallback,
                                  const QString& locale);

// The pattern the locale writes a CLDR skeleton in ("yMMMd" gives "MMM d, y" in English, "jm"
// the locale's hours and minutes); none when the locale has no date data of its own or ICU
// refuses the skeleton.
std::optional<QString> datePatternForSkeleton(const QString& skeleton, const QString& locale);

// As formatDateTimeWithPattern, with the time's ISO-8601 text as the last resort.
QString formatWithLocaleFallback(const Timestamp& time, const QString& pattern, const QString& locale);

// The time in local time with the skeleton "yMMMd" of the default formatting locale ("Jan 5,
// 2024"), and the same followed by a blank and the skeleton "jm" ("Jan 5, 2024 3:04 PM"): how the
// record lists and histories show when a record was saved.
QString formatLocalMediumDate(const Timestamp& time);
QString formatLocalMediumDateTime(const Timestamp& time);
// The time in local time with the skeleton "yMMMMd" of the default formatting locale ("January 5,
// 2024").
QString formatLocalLongDate(const Timestamp& time);

}  // namespace sk
