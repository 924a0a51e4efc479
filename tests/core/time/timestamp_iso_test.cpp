/*
 * Converts timestamps to ISO 8601 text and back, with microseconds since 1970 as the common
 * measure. Writing is checked against fixed texts and Qt's own local format; reading is checked
 * with a table of accepted forms, a list of refused ones and round trips. Results that depend on
 * the machine's time zone are compared through local conversions rather than with fixed instants.
 */
#include "core/time/timestamp.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace timestamp_iso_test {
namespace {

// 2025-03-04T14:05:00Z
constexpr std::int64_t kMarch4 = 1741097100LL * 1000000;

// The fraction has three digits when the microseconds are whole milliseconds (123000 gives .123)
// and six otherwise. Minus one must borrow from the second before 1970 and give .999999, not a
// negative fraction.
TEST(TimestampIso, WritesMillisecondsUnlessMicrosecondsAreSet) {
    EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(kMarch4).toIso8601(),
              QStringLiteral("2025-03-04T14:05:00.000Z"));
    EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(kMarch4 + 123000).toIso8601(),
              QStringLiteral("2025-03-04T14:05:00.123Z"));
    EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(kMarch4 + 123456).toIso8601(),
              QStringLiteral("2025-03-04T14:05:00.123456Z"));
    EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(-1).toIso8601(),
              QStringLiteral("1969-12-31T23:59:59.999999Z"));
    EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(0).toIso8601(),
              QStringLiteral("1970-01-01T00:00:00.000Z"));
}

TEST(TimestampIso, WritesYearsOutsideFourDigitsWithASign) {
    const struct {
        std::int64_t seconds;
        std::int64_t micros;
        const char* text;
    } cases[] = {
        {-62167219200LL, 0, "0000-01-01T00:00:00.000Z"},
        {-62198755200LL, 5, "-0001-01-01T00:00:00.000005Z"},
        {253402300799LL, 999000, "9999-12-31T23:59:59.999Z"},
        {253402300800LL, 0, "+010000-01-01T00:00:00.000Z"},
        {-377736739200LL, 40, "-010000-01-01T00:00:00.000040Z"},
        {3833727840000LL, 0, "+123456-01-01T00:00:00.000Z"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(Timestamp::fromMicrosecondsSinceEpoch(one.seconds * 1000000 + one.micros).toIso8601(),
                  QString::fromLatin1(one.text));
    }
}

TEST(TimestampIso, RoundTripsUtcAndLocal) {
    // The values cover no fraction, whole milliseconds, single microseconds and a time before
    // 1970: the last is 1969-12-30T23:59:59.876544Z.
    for (const std::int64_t micros : {kMarch4, kMarch4 + 7000, kMarch4 + 7, std::int64_t{-86400123456}}) {
        const Timestamp utc = Timestamp::fromMicrosecondsSinceEpoch(micros);
        EXPECT_EQ(Timestamp::parseIso8601(utc.toIso8601()), utc);
        // Local text carries no zone and reads back as the same instant, marked UTC.
        const QString localText = utc.toLocal().toIso8601();
        EXPECT_FALSE(localText.endsWith(QLatin1Char('Z')));
        EXPECT_EQ(Timestamp::parseIso8601(localText), utc) << localText.toStdString();
    }
}

// The false makes the timestamp local. The instant has no fraction, so the three digits of Qt's
// zzz match the form written here.
TEST(TimestampIso, LocalTextMatchesQtLocalTime) {
    const Timestamp local = Timestamp::fromMicrosecondsSinceEpoch(kMarch4, false);
    EXPECT_EQ(local.toIso8601(), local.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
}

struct IsoCase {
    const char* text;
    std::int64_t micros;
};

// GoogleTest finds this by argument lookup and prints the text of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const IsoCase& c, std::ostream* out) { *out << c.text; }

class TimestampIsoParse : public testing::TestWithParam<IsoCase> {};

TEST_P(TimestampIsoParse, ConvertsToUtc) {
    const auto parsed = Timestamp::parseIso8601(QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_TRUE(parsed->isUtc());
    EXPECT_EQ(parsed->microsecondsSinceEpoch(), GetParam().micros);
}

// Offsets are subtracted to reach UTC: 22:05+08:00 and 12:35-0130 both give 14:05. The form T22+08
// has no minutes, so it is 14:00, five minutes before kMarch4. Digits beyond microseconds are cut,
// not rounded: ,000001999 gives 1 and .1234567 gives 123456.
INSTANTIATE_TEST_SUITE_P(Forms, TimestampIsoParse,
                         testing::Values(IsoCase{"2025-03-04T14:05:00Z", kMarch4},
                                         IsoCase{"2025-03-04T14:05:00.5z", kMarch4 + 500000},
                                         IsoCase{"2025-03-04T14:05:00.250Z", kMarch4 + 250000},
                                         IsoCase{"2025-03-04T14:05:00,000001999Z", kMarch4 + 1},
                                         IsoCase{"2025-03-04 14:05:00.1234567Z", kMarch4 + 123456},
                                         IsoCase{"2025-03-04T22:05:00+08:00", kMarch4},
                                         IsoCase{"2025-03-04T12:35:00-0130", kMarch4},
                                         IsoCase{"20250304T140500Z", kMarch4},
                                         IsoCase{"2025-03-04T14:05Z", kMarch4},
                                         IsoCase{"2025-03-04T22+08", kMarch4 - 5 * 60 * 1000000LL},
                                         IsoCase{"2024-02-29T00:00:00Z", 1709164800LL * 1000000},
                                         IsoCase{"+002025-03-04T14:05:00Z", kMarch4}),
    [](const testing::TestParamInfo<IsoCase>& row) { return test::paramName(row.index, row.param.text); });

// Impossible dates are refused instead of rolled over, so April 31 does not become May 1, and
// February 29 fails in 2025 although the table above accepts it for 2024. A decimal point needs at
// least one digit after it.
TEST(TimestampIsoParse, RefusesBrokenOrOutOfRangeTimes) {
    for (const char* text :
         {"", "yesterday", "2025-13-01", "2025-04-31T00:00:00Z", "2025-02-29", "2025-03-04T24:00:00Z",
          "2025-03-04T10:60:00Z", "2025-03-04T10:00:00+25:00", "2025-03-04T10:00:00 GMT",
          "2025-03-04T10:00:00.Z", "2025-03-04T10:00:0aZ", "2025-03-04T10:00:00.12x4Z"}) {
        EXPECT_FALSE(Timestamp::parseIso8601(QString::fromLatin1(text)).has_value()) << text;
    }
}

// Compared as local text because the instant of local midnight differs from one time zone to
// another.
TEST(TimestampIsoParse, DateAloneIsLocalMidnight) {
    const auto parsed = Timestamp::parseIso8601(u"2025-03-04");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->toLocal().toIso8601(), QStringLiteral("2025-03-04T00:00:00.000"));
}

}  // namespace
}  // namespace timestamp_iso_test
}  // namespace sk
