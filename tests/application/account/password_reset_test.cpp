/*
 * Checks the rules around a password reset as plain functions: whether a new request must wait,
 * what can be read from a stored request log, what an email status answer means and which
 * addresses are accepted. No backend or clock takes part; the present moment is passed in as
 * kNowMicros. The parts meet in the log entries: an entry read without a time gets the epoch, and
 * the rate limit treats one that old as long past.
 */
#include "application/account/password_reset.h"

#include <gtest/gtest.h>

namespace sk {
namespace password_reset_test {
namespace {

// The log texts below say 11:59:00, one minute before this moment, so the two have to change
// together.
constexpr std::int64_t kNowMicros = 1'717'243'200'000'000;  // 2024-06-01T12:00Z

// Makes an entry relative to kNowMicros. Fractions count, so 119.5 becomes 119,500,000 µs, and a
// negative value lies in the future.
PasswordResetRequestLogEntry entry(const char* email, double secondsAgo) {
    return {QString::fromUtf8(email),
            Timestamp::fromMicrosecondsSinceEpoch(kNowMicros - static_cast<std::int64_t>(secondsAgo * 1'000'000))};
}

// `recent` counts the entries still inside the window whatever their address, so it can be 1 for
// an allowed request.
struct RateCase {
    const char* name;
    const char* email;
    QList<PasswordResetRequestLogEntry> log;
    bool allowed;
    std::int64_t retryAfterMicros;
    int recent;
};
void PrintTo(const RateCase& row, std::ostream* out) { *out << row.name; }

class PasswordResetRateLimitTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(PasswordResetRateLimitTest, HoldsBackAsTheLogSays) {
    const RateCase& row = GetParam();
    const PasswordResetRateLimitDecision decision = evaluatePasswordResetRateLimit(
        QString::fromUtf8(row.email), row.log, Timestamp::fromMicrosecondsSinceEpoch(kNowMicros));
    EXPECT_EQ(decision.allowed, row.allowed);
    EXPECT_EQ(decision.retryAfter.count(), row.retryAfterMicros);
    EXPECT_EQ(decision.recentRequests.size(), row.recent);
}

// An address waits until 120 s after its own latest request: one made 30 s ago leaves 90 s. Two
// recent requests of other addresses also hold it back, until the older has aged: made 100 s and
// 10 s ago, they leave 20 s. At exactly 120 s an entry no longer counts. With two own entries of
// those same ages the answer is 110 s, reckoned from the later one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordResetRateLimitTest,
    ::testing::Values(
        RateCase{"SameAddress30sAgo", "guru@sekolah.test", {entry("guru@sekolah.test", 30)}, false, 90'000'000, 1},
        RateCase{"SameAddress119_5sAgo", "guru@sekolah.test", {entry("guru@sekolah.test", 119.5)}, false, 500'000, 1},
        RateCase{"SameAddress120sAgo", "guru@sekolah.test", {entry("guru@sekolah.test", 120)}, true, 0, 0},
        RateCase{"CapitalsAndSpaces", "  GURU@Sekolah.test ", {entry("guru@sekolah.test", 30)}, false, 90'000'000, 1},
        RateCase{"TheLatestOwnEntryCounts", "guru@sekolah.test",
                 {entry("guru@sekolah.test", 100), entry("guru@sekolah.test", 10)}, false, 110'000'000, 2},
        RateCase{"OneOtherAddress", "guru@sekolah.test", {entry("lain@sekolah.test", 10)}, true, 0, 1},
        RateCase{"TwoOtherAddresses", "guru@sekolah.test",
                 {entry("a@sekolah.test", 100), entry("b@sekolah.test", 10)}, false, 20'000'000, 2},
        RateCase{"TwoOtherAddressesTheOlderAged", "guru@sekolah.test",
                 {entry("a@sekolah.test", 120), entry("b@sekolah.test", 10)}, true, 0, 1},
        RateCase{"An1970Entry", "guru@sekolah.test",
                 {PasswordResetRequestLogEntry{"guru@sekolah.test", Timestamp::fromMicrosecondsSinceEpoch(0)}}, true, 0, 0},
        // A clock set back: the entry counts as made now, not for ever.
        RateCase{"AFutureDatedEntry", "guru@sekolah.test", {entry("guru@sekolah.test", -3600)}, false, 120'000'000, 1}),
    [](const ::testing::TestParamInfo<RateCase>& row) { return std::string(row.param.name); });

TEST(PasswordResetLogTest, DamagedLogsReadWhatCanBeRead) {
    EXPECT_TRUE(readPasswordResetRequestLog(std::nullopt).isEmpty());
    EXPECT_TRUE(readPasswordResetRequestLog(QString("{\"email\":\"a@b.c\"}")).isEmpty());
    EXPECT_TRUE(readPasswordResetRequestLog(QString("not json")).isEmpty());
    // Of four items two survive: the bare number and the object without an email are dropped,
    // while the one without a time is kept.
    const QList<PasswordResetRequestLogEntry> log = readPasswordResetRequestLog(
        QString(R"([1,{"email":" A@B.c "},{"requestedAt":"2024-06-01T11:59:00.000Z"},{"email":"x@y.z","requestedAt":"2024-06-01T11:59:00.000Z"}])"));
    ASSERT_EQ(log.size(), 2);
    // The address comes out trimmed and in lower case, and the missing time becomes the epoch.
    EXPECT_EQ(log[0], (PasswordResetRequestLogEntry{"a@b.c", Timestamp::fromMicrosecondsSinceEpoch(0)}));
    EXPECT_EQ(log[1].requestedAt, Timestamp::fromMicrosecondsSinceEpoch(kNowMicros - 60'000'000));
    // Writing gives back the text that was read, milliseconds and Z included.
    EXPECT_EQ(dumpJson(log[1].toJson()), R"({"email":"x@y.z","requestedAt":"2024-06-01T11:59:00.000Z"})");
}

TEST(EmailStatusTest, OnlyTheBooleanTrueMeansAnAccount) {
    EXPECT_EQ(AccountEmailStatus::fromJson(Json::parse(R"({"exists":true,"emailConfirmed":true})")), (AccountEmailStatus{true, true}));
    // The text "true" is not the boolean, and without an account the confirmation is reported as
    // false even where the answer says true.
    EXPECT_EQ(AccountEmailStatus::fromJson(Json::parse(R"({"exists":"true","emailConfirmed":true})")), (AccountEmailStatus{false, false}));
    EXPECT_EQ(AccountEmailStatus::fromJson(Json::parse(R"({"exists":false,"emailConfirmed":true})")), (AccountEmailStatus{false, false}));
}

// A result of nullopt means no objection. Spaces around an address are forgiven but one inside it
// is not, and a domain without a dot is refused.
TEST(EmailCheckTest, AddressesAreCheckedTrimmed) {
    EXPECT_EQ(validateEmail("   "), QString("Enter your email address."));
    EXPECT_EQ(validateEmail("guru@sekolah"), QString("Enter a valid email address."));
    EXPECT_EQ(validateEmail("guru @sekolah.test"), QString("Enter a valid email address."));
    EXPECT_EQ(validateEmail("  Ali@x.my "), std::nullopt);
}

}  // namespace
}  // namespace password_reset_test
}  // namespace sk
