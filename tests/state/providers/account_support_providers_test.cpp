/*
 * Checks that the account and the problem report history follow the sign-in state, using a
 * provider graph with a scripted backend. Each test listens first, waits for the signed-out value,
 * signs in and waits for the value to change. The subscription is held to the end of the test, so
 * the provider stays followed across the sign-in.
 */
#include "state/providers/account_providers.h"
#include "state/providers/support_providers.h"

#include "state/providers/hosted_provider_graph_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_support_providers_test {
namespace {

class AccountSupportProvidersTest : public test::HostedProviderGraphFixture {
protected:
    AccountSupportProvidersTest() { useContainerWith(); }
};

TEST_F(AccountSupportProvidersTest, TheAccountFollowsTheSignIn) {
    const ProviderSubscription held = container->listen(authAccountProvider, [] {});
    // The reference is taken once and used after the sign-in too, so the new account has to appear
    // in this same state object.
    AsyncState<AuthAccount>& account = container->read(authAccountProvider);
    ASSERT_TRUE(waitFor([&] { return account.value().hasData(); }));
    EXPECT_FALSE(account.value().data().isSignedIn());

    signIn();
    // Data was already there while signed out, so waiting for hasData alone would return at once
    // with the old account.
    ASSERT_TRUE(waitFor([&] { return account.value().hasData() && account.value().data().isSignedIn(); }));
    EXPECT_EQ(account.value().data().userId, teacherId);
}

TEST_F(AccountSupportProvidersTest, TheHistoryIsEmptyWithoutARequestWhileSignedOutAndSigningInRerunsIt) {
    // The row is in place before the first read. An empty history while signed out therefore comes
    // from the missing sign-in, not from an empty table.
    backend.setRows("problem_reports",
                    Json::array({{{"id", "r1"}, {"user_id", teacherId.toStdString()}, {"status", "open"},
                                  {"reported_at", "2024-06-01T00:00:00Z"}}}));
    const ProviderSubscription held = container->listen(problemReportHistoryProvider, [] {});
    const auto history = [&]() -> const AsyncValue<QList<ProblemReportRecord>>& {
        return container->read(problemReportHistoryProvider).value();
    };
    ASSERT_TRUE(waitFor([&] { return history().hasData(); }));
    EXPECT_TRUE(history().data().isEmpty());
    // The count proves that the empty answer was given without asking the backend.
    EXPECT_EQ(backend.routes().requestCount("rest.select"), 0);

    signIn();
    ASSERT_TRUE(waitFor([&] { return history().hasData() && history().data().size() == 1; }));
    EXPECT_EQ(history().data()[0].id, "r1");
}

}  // namespace
}  // namespace account_support_providers_test
}  // namespace sk
