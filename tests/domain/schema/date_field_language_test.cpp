/*
 * Checks how the language of a date field is chosen and how Malay day periods are rewritten. A
 * field's own "dateLanguage" is normalised first; without a definite language there, the app
 * locale decides, and English is the last resort.
 */
#include "domain/schema/date_field_language.h"

#include <gtest/gtest.h>

namespace sk {
namespace date_field_language_test {
namespace {

TEST(DateFieldLanguage, NormalisesTheOption) {
    EXPECT_EQ(normalizeDateFieldLanguageOption(Json("MS")), QStringLiteral("ms"));
    EXPECT_EQ(normalizeDateFieldLanguageOption(Json("ms-my")), QStringLiteral("ms"));
    EXPECT_EQ(normalizeDateFieldLanguageOption(Json(" App ")), QStringLiteral("app"));
    EXPECT_EQ(normalizeDateFieldLanguageOption(Json("english")), QStringLiteral("en"));
    EXPECT_EQ(normalizeDateFieldLanguageOption(Json("en-GB")), QStringLiteral("en"));
    // Empty or blank text, a number, another language and null are not errors; they simply give no
    // option.
    for (const Json& value : {Json(""), Json("  "), Json(3), Json("fr"), Json()}) {
        EXPECT_FALSE(normalizeDateFieldLanguageOption(value).has_value()) << value.dump();
    }
}

TEST(DateFieldLanguage, ResolvesTheFormatLocale) {
    EXPECT_EQ(resolveDateFieldFormatLocale(Json::object(), QStringLiteral("ms_MY")), QStringLiteral("ms"));
    // A language set on the field wins over the app locale, whereas "app" defers to it, and with
    // no locale passed that ends in "en".
    EXPECT_EQ(resolveDateFieldFormatLocale(Json{{"dateLanguage", "en"}}, QStringLiteral("ms")),
              QStringLiteral("en"));
    EXPECT_EQ(resolveDateFieldFormatLocale(Json{{"dateLanguage", "app"}}), QStringLiteral("en"));
    EXPECT_EQ(resolveDateFieldFormatLocale(Json::object()), QStringLiteral("en"));
    EXPECT_EQ(normalizeDateFieldAppLocale(QStringLiteral(" MS ")), QStringLiteral("ms"));
}

TEST(DateFieldLanguage, MalayDayPeriodsBecomeAmAndPm) {
    const auto ms = [](const char* text) {
        return normalizeMeridiemForLocale(QString::fromLatin1(text), QStringLiteral("ms"));
    };
    // Only the day period changes and the clock time stays. Case and dots do not matter, so
    // "P.T.G." reads like "PTG".
    EXPECT_EQ(ms("10:30 PTG"), QStringLiteral("10:30 PM"));
    EXPECT_EQ(ms("9:00 pg"), QStringLiteral("9:00 AM"));
    EXPECT_EQ(ms("petang"), QStringLiteral("PM"));
    EXPECT_EQ(ms("P.T.G."), QStringLiteral("PM"));
    EXPECT_EQ(ms("Pagi"), QStringLiteral("AM"));
    // Under another locale the same words come back untouched.
    for (const char* text : {"10:30 PTG", "9:00 pg", "petang"}) {
        EXPECT_EQ(normalizeMeridiemForLocale(QString::fromLatin1(text), QStringLiteral("en")),
                  QLatin1String(text));
    }
}

}  // namespace
}  // namespace date_field_language_test
}  // namespace sk
