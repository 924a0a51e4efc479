/*
 * Checks date formatting by pattern and locale against a fixed instant. Building a formatter can
 * fail, which shows as an empty optional, while the two text functions recover from a locale that
 * has no data by using the default formatting locale. The tests follow that path from a successful
 * build, through a refused locale, to the fallback text, and end with a local time.
 */
#include "domain/text/date_pattern_format.h"

#include <gtest/gtest.h>

namespace sk {
namespace date_pattern_format_test {
namespace {

// 5 March 2024, 14:30 UTC (a Tuesday).
Timestamp afternoonUtc() { return *Timestamp::parseIso8601(u"2024-03-05T14:30:00Z"); }

TEST(DatePatternFormatTest, FormatsInTheLocaleAndNormalisesTheMalayDayPeriod) {
    struct Case {
        const char* pattern;
        const char* locale;
        const char* text;
    };
    // The Malay rows differ from the English ones in month and weekday names ("Mac", "Selasa"),
    // but the day period stays "PM" in both.
    const Case cases[] = {
        {"d MMM yyyy", "en", "5 Mar 2024"},
        {"d MMM yyyy", "ms", "5 Mac 2024"},
        {"EEEE", "en", "Tuesday"},
        {"EEEE", "ms", "Selasa"},
        {"h:mm a", "en", "2:30 PM"},
        {"h:mm a", "ms", "2:30 PM"},
        {"yyyy-MM-dd HH:mm", "en_US", "2024-03-05 14:30"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.pattern) + " in " + row.locale);
        const auto format =
            buildNormalizedDateFormat(QString::fromUtf8(row.pattern), QString::fromUtf8(row.locale));
        // A failed build must end the test here, because the next line dereferences the optional.
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->format(afternoonUtc()), QString::fromUtf8(row.text));
        // The same row goes through the one-call function; "fallback" matches no expected text, so
        // a wrongly used fallback would show.
        EXPECT_EQ(formatDateTimeWithPattern(afternoonUtc(), QString::fromUtf8(row.pattern),
                                            QStringLiteral("fallback"), QString::fromUtf8(row.locale)),
                  QString::fromUtf8(row.text));
    }
}

TEST(DatePatternFormatTest, KeepsTheLocaleAndItsAppLanguage) {
    const auto format = buildNormalizedDateFormat(QStringLiteral("h:mm a"), QStringLiteral("ms_MY"));
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->locale(), QStringLiteral("ms_MY"));
    EXPECT_EQ(format->appLocale(), QStringLiteral("ms"));
    EXPECT_EQ(format->pattern(), QStringLiteral("h:mm a"));
    // Normalised for the app language it keeps, not for the regional locale it was made for.
    EXPECT_EQ(format->format(afternoonUtc()), QStringLiteral("2:30 PM"));
}

TEST(DatePatternFormatTest, ALocaleWithoutDateDataCannotMakeAFormatter) {
    EXPECT_FALSE(buildNormalizedDateFormat(QStringLiteral("d MMM yyyy"), QStringLiteral("xx")).has_value());
    EXPECT_FALSE(buildNormalizedDateFormat(QStringLiteral("d MMM yyyy"), QString()).has_value());
}

TEST(DatePatternFormatTest, FallsBackToTheDefaultLocaleThenToTheFallbackText) {
    // "xx" has no date data: the default formatting locale (en_US) formats instead.
    EXPECT_EQ(formatDateTimeWithPattern(afternoonUtc(), QStringLiteral("d MMM yyyy"),
                                        QStringLiteral("fallback"), QStringLiteral("xx")),
              QStringLiteral("5 Mar 2024"));
    // The locale is usable here, so the blank pattern alone leads to the fallback text.
    EXPECT_EQ(formatDateTimeWithPattern(afternoonUtc(), QStringLiteral("  "), QStringLiteral("fallback"),
                                        QStringLiteral("en")),
              QStringLiteral("fallback"));
    EXPECT_EQ(formatWithLocaleFallback(afternoonUtc(), QStringLiteral("yyyy-MM-dd"), QStringLiteral("xx")),
              QStringLiteral("2024-03-05"));
}

TEST(DatePatternFormatTest, ALocalTimeShowsItsLocalWallClock) {
    // The text names no zone and is read as local time, so 08:15 is expected back whatever zone
    // the machine runs in.
    const Timestamp local = *Timestamp::parseIso8601(u"2024-03-05T08:15:00");
    EXPECT_EQ(
        formatWithLocaleFallback(local.toLocal(), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("en")),
        QStringLiteral("2024-03-05 08:15"));
}

}  // namespace
}  // namespace date_pattern_format_test
}  // namespace sk
