/*
 * Checks the decision taken when the account value changes, as a table of inputs and expected
 * actions, and the conversion from a loading, loaded or failed account to the value that decision
 * reads. The decision depends on four inputs: the previous user, the next value, whether this is
 * the first call, and the user last bootstrapped. Each row changes few of them, so neighbouring
 * rows show which input tips the result.
 */
#include "state/account/account_change_decision.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using Action = AccountChangeAction;

std::optional<QString> none() { return std::nullopt; }
// A settled value without an id means signed out, which differs from kUnsettled, where nothing is
// known yet.
AccountValueUser settledAs(std::optional<QString> id) { return {true, std::move(id)}; }
const AccountValueUser kUnsettled{};

struct ChangeCase {
    const char* name;
    std::optional<QString> previous;
    AccountValueUser next;
    bool firstCall;
    std::optional<QString> lastBootstrapped;
    Action expected;
};

class AccountChangeDecisionTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AccountChangeDecisionTest, DecidesWhatTheGateDoes) {
    const ChangeCase& c = GetParam();
    // Compares the names rather than the enum values, so a failure prints readable text.
    EXPECT_EQ(accountChangeActionName(decideAccountChange(c.previous, c.next, c.firstCall, c.lastBootstrapped)),
              accountChangeActionName(c.expected));
}

// The first two rows differ only in firstCall: u1 arriving with no previous user is a backfill on
// the first call and an explicit sign-in later. With u1 before and after, the last bootstrapped id
// decides: u1 gives sameUser, none gives backfill. An unsettled value is ignored even when a user
// was known, so loading is not taken for a sign-out.
INSTANTIATE_TEST_SUITE_P(
    Changes, AccountChangeDecisionTest,
    ::testing::Values(
        ChangeCase{"SavedSessionAtStartIsABackfill", none(), settledAs("u1"), true, none(), Action::backfill},
        ChangeCase{"SignInAfterSignedOutIsExplicit", none(), settledAs("u1"), false, none(), Action::explicitSignIn},
        ChangeCase{"SameUserAgainAfterSignOutIsExplicit", none(), settledAs("u1"), false, none(),
                   Action::explicitSignIn},
        ChangeCase{"SameUserTwiceIsIgnored", QString("u1"), settledAs("u1"), false, QString("u1"), Action::sameUser},
        ChangeCase{"AnotherUserIsABackfill", QString("u1"), settledAs("u2"), false, QString("u1"), Action::backfill},
        ChangeCase{"SameUserNotYetBootstrappedIsABackfill", QString("u1"), settledAs("u1"), false, none(),
                   Action::backfill},
        ChangeCase{"SignedOutAccountSignsOut", QString("u1"), settledAs(none()), false, QString("u1"),
                   Action::signedOut},
        ChangeCase{"FirstValueSignedOutSignsOut", none(), settledAs(none()), true, none(), Action::signedOut},
        ChangeCase{"LoadingValueIsIgnored", QString("u1"), kUnsettled, false, QString("u1"), Action::ignore},
        ChangeCase{"LoadingFirstValueIsIgnored", none(), kUnsettled, false, none(), Action::ignore}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return test::paramName(info.index, info.param.name); });

// Ids are trimmed, so "  u1 " becomes "u1" and a blank id counts as signed out. A failed load
// stays unsettled, just like one in progress.
TEST(AccountValueUserTest, OnlyALoadedAccountSaysWhoIsSignedIn) {
    AuthAccount account;
    account.userId = QStringLiteral("  u1 ");
    EXPECT_EQ(AccountValueUser::of(AsyncValue<AuthAccount>::data(account)), settledAs("u1"));
    account.userId = QStringLiteral("  ");
    EXPECT_EQ(AccountValueUser::of(AsyncValue<AuthAccount>::data(account)), settledAs(none()));
    EXPECT_EQ(AccountValueUser::of(AsyncValue<AuthAccount>::loading()), kUnsettled);
    EXPECT_EQ(AccountValueUser::of(AsyncValue<AuthAccount>::error("token refresh failed")), kUnsettled);
}

}  // namespace
}  // namespace sk
