/*
 * Formats timestamps as short date texts by fixed or locale-derived patterns, all passing through
 * one helper that converts to local time.
 */
#include "application/compiler/records_compiler_dates.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

namespace sk {
namespace {

// Converts before formatting, since near midnight the local day can differ from the UTC one.
QString localDate(const Timestamp& date, const QString& pattern) {
    return formatWithLocaleFallback(date.toLocal(), pattern, defaultFormattingLocale());
}

}  // namespace

QString compactCompilerDate(const std::optional<Timestamp>& date) {
    return date ? localDate(*date, QStringLiteral("d MMM")) : QString();
}

QString compactCompilerPreviewDate(const std::optional<Timestamp>& date) {
    return date ? localDate(*date, QStringLiteral("M/d")) : QStringLiteral("\u2014");
}

QString recordCreatedAtSubtitle(const Timestamp& createdAt) {
    const QString locale = defaultFormattingLocale();
    // Without a locale pattern for either part, the fallbacks join into "MMM d, y h:mm a".
    const QString day =
        datePatternForSkeleton(QStringLiteral("yMMMd"), locale).value_or(QStringLiteral("MMM d, y"));
    const QString time =
        datePatternForSkeleton(QStringLiteral("jm"), locale).value_or(QStringLiteral("h:mm a"));
    return localDate(createdAt, day + QLatin1Char(' ') + time);
}

}  // namespace sk
