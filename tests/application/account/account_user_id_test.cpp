/*
 * Checks the rules for public user ids, which are a prefix of 3 to 9 lower-case letters, an
 * underscore and four digits. Parsing judges a whole text and answers with a value, none or an
 * exception, while validation takes prefix and digits apart and names the first broken rule.
 * Further tests cover blocked prefixes, the reading of availability answers and the ids derived
 * from a UUID. The last test joins these steps: each generated id must parse, validate and not be
 * blocked.
 */
#include "application/account/account_user_id.h"

#include "core/ids/uuid_source.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sk {
namespace account_user_id_test {
namespace {

struct ParseCase {
    const char* text;
    std::optional<QString> value;  // none: malformed
};
void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.text; }

class AccountUserIdParseTest : public ::testing::TestWithParam<ParseCase> {};

// Both entry points must agree on every row: where tryParse gives none, fromValue throws.
TEST_P(AccountUserIdParseTest, TakesOnlyTheFormTrimmedAndLowerCased) {
    const ParseCase& row = GetParam();
    const std::optional<AccountUserIdInput> parsed = AccountUserIdInput::tryParse(QString::fromUtf8(row.text));
    // Fatal on purpose, since the branch below reads parsed and must not do so when it is empty.
    ASSERT_EQ(parsed.has_value(), row.value.has_value());
    if (row.value) {
        EXPECT_EQ(parsed->value(), *row.value);
        EXPECT_EQ(AccountUserIdInput::fromValue(QString::fromUtf8(row.text)).value(), *row.value);
    } else {
        EXPECT_THROW(AccountUserIdInput::fromValue(QString::fromUtf8(row.text)), AccountUserIdFormatError);
    }
}

// The rows sit on the limits: nine letters pass and ten fail, two letters are too few, and five
// digits are too many. Spaces around the id are dropped and capitals lowered, but a hyphen does
// not replace the underscore.
INSTANTIATE_TEST_SUITE_P(Cases, AccountUserIdParseTest,
                         ::testing::Values(ParseCase{"  Abc_1234  ", QString("abc_1234")},
                                           ParseCase{"abcdefghi_0000", QString("abcdefghi_0000")},
                                           ParseCase{"abc_12345", std::nullopt},
                                           ParseCase{"abcdefghij_1234", std::nullopt},
                                           ParseCase{"ab_1234", std::nullopt},
                                           ParseCase{"abc-1234", std::nullopt},
                                           ParseCase{"   ", std::nullopt}));

TEST(AccountUserIdTest, NoneAndMalformedTextParseToNone) {
    EXPECT_EQ(AccountUserIdInput::tryParse(std::nullopt), std::nullopt);
    // EXPECT_THROW would check the type only; catching the error lets the test read its text.
    try {
        AccountUserIdInput::fromValue("abc_12");
        FAIL() << "no format error";
    } catch (const AccountUserIdFormatError& error) {
        EXPECT_STREQ(error.what(), "Invalid account user_id format.");
    }
}

// Prefix and digits are given apart, so a row can hold combinations that the parser would reject.
struct ValidationCase {
    const char* prefix;
    const char* digits;
    std::optional<AccountUserIdValidationError> error;
    const char* message;  // empty without error
};
void PrintTo(const ValidationCase& row, std::ostream* out) { *out << row.prefix << '_' << row.digits; }

class AccountUserIdValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(AccountUserIdValidationTest, TheFirstBrokenRuleWinsWithItsSentence) {
    const ValidationCase& row = GetParam();
    const AccountUserIdInput input{row.prefix, row.digits};
    EXPECT_EQ(validateAccountUserIdInput(input), row.error);
    if (row.error) {
        EXPECT_EQ(accountUserIdValidationMessage(*row.error), QString::fromUtf8(row.message));
    }
}

using E = AccountUserIdValidationError;
// Rules apply in order: prefix length, blocked prefix, digits. So halvorix with 12 breaks two and
// reports the prefix. Length counts letters after normalising: a1b2c3 becomes abc, just long
// enough. Too many digits gives the same error as too few, and 12a4 fails because only three of
// its characters are digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountUserIdValidationTest,
    ::testing::Values(
        ValidationCase{"a1b2c3", "1234", std::nullopt, ""},  // normalised: "abc"
        ValidationCase{"ab", "1234", E::prefixTooShort, "Use 3 to 9 lowercase letters before the underscore."},
        ValidationCase{"abcdefghij", "1234", E::prefixTooLong, "Use 3 to 9 lowercase letters before the underscore."},
        ValidationCase{"myquennet", "1234", E::prefixBlocked, "This user ID is already claimed. Try a different prefix."},
        ValidationCase{"halvoxrix", "1234", E::prefixBlocked, "This user ID is already claimed. Try a different prefix."},
        ValidationCase{"halvorix", "12", E::prefixBlocked, "This user ID is already claimed. Try a different prefix."},
        ValidationCase{"guru", "12a4", E::digitsIncomplete, "Enter all 4 digits after the underscore."},
        ValidationCase{"guru", "12345", E::digitsIncomplete, "Enter all 4 digits after the underscore."}));

TEST(AccountUserIdTest, TheValidationErrorsTextFormNamesTheValue) {
    EXPECT_EQ(toText(AccountUserIdValidationError::prefixBlocked), "AccountUserIdValidationError.prefixBlocked");
}

// Normalising comes first, so HALVO-1-RIX is compared as halvorix. The order of the parts matters,
// as rixhalvo passes, and 123 leaves no letters to match.
TEST(AccountUserIdTest, BlockedPrefixesAreFoundAnywhereAfterNormalising) {
    EXPECT_TRUE(isBlockedAccountUserIdPrefix("xxQuenn"));
    EXPECT_TRUE(isBlockedAccountUserIdPrefix("HALVO-1-RIX"));
    EXPECT_FALSE(isBlockedAccountUserIdPrefix("rixhalvo"));
    EXPECT_FALSE(isBlockedAccountUserIdPrefix("123"));
}

TEST(AccountUserIdTest, AvailabilityAnswersReadLenientlyButNotWrongKinds) {
    // Within the list the empty suggestion is dropped and the number 7 becomes text. A missing
    // field takes its default, but a text where a flag or a list belongs is an error.
    const AccountUserIdAvailability read = AccountUserIdAvailability::fromJson(
        Json::parse(R"({"candidate":"guru_0001","available":false,"suggestions":["guru_0002","",7]})"));
    EXPECT_EQ(read, (AccountUserIdAvailability{"guru_0001", false, {"guru_0002", "7"}, false}));
    EXPECT_EQ(AccountUserIdAvailability::fromJson(Json::object()), AccountUserIdAvailability{});
    EXPECT_THROW(AccountUserIdAvailability::fromJson(Json::parse(R"({"available":"yes"})")), std::invalid_argument);
    EXPECT_THROW(AccountUserIdAvailability::fromJson(Json::parse(R"({"suggestions":"guru_0002"})")), std::invalid_argument);
}

TEST(AccountUserIdTest, AutomaticCandidatesMapEachCharacterByItsCode) {
    // "0" to "9" give w x y z a b c d e f and 8 9 0 ... 7; "a" to "f" give t to y and 7 8 9 0 1 2.
    EXPECT_EQ(automaticPublicUserIdCandidate("01234-abcd-ef"), "acctwxyza_7890");
    // Hyphens do not count. The first five characters give the letters and the next four the
    // digits: abcde gives tuvwx, then 9, f, 0, 0 give 7, 2, 8, 8. The values match the character
    // code modulo 26 and modulo 10: "0" is 48, so 22 (w) and 8.
    EXPECT_EQ(automaticPublicUserIdCandidate("abcde9f00"), "accttuvwx_7288");
}

TEST(AccountUserIdTest, TenThousandAutomaticCandidatesAllHaveTheFormAndNoneIsBlocked) {
    RandomUuidSource ids;
    // Four fixed letters and five derived ones make nine, the longest prefix validation allows.
    static const QRegularExpression form(QStringLiteral("^acct[a-z]{5}_[0-9]{4}$"));
    for (int i = 0; i < 10'000; ++i) {
        const QString candidate = automaticPublicUserIdCandidate(ids.next());
        // Assertions inside the loop stop at the first bad id, so one fault does not print
        // thousands of failures.
        ASSERT_TRUE(form.match(candidate).hasMatch()) << candidate.toStdString();
        const AccountUserIdInput input = AccountUserIdInput::fromValue(candidate);
        ASSERT_EQ(validateAccountUserIdInput(input), std::nullopt) << candidate.toStdString();
        ASSERT_FALSE(isBlockedAccountUserIdPrefix(input.prefix)) << candidate.toStdString();
    }
}

}  // namespace
}  // namespace account_user_id_test
}  // namespace sk
