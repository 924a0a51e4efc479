#include "state/providers/account_providers.h"
#include "state/providers/support_providers.h"

#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace account_support_providers_test {
namespace {

// The provider graph over the real hosted backend client, which talks to a local test backend.
class AccountSupportProvidersTest : public test::ProviderGraphFixture {
protected:
    AccountSupportProvidersTest() {
        EXPECT_TRUE(backend.start());
        teacherId = backend.auth().addUser({.email = "guru@sekolah.test", .password = "kata-laluan-1"});
        QSignalSpy restored(&client, &HostedBackendClient::restored);
        client.initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) {
            EXPECT_TRUE(restored.wait(5000));
        }
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            timerSourceProvider.overrideWith(timers), supabaseClientProvider.overrideWith(client)});
    }

    void signIn() {
        bool done = false;
        [](HostedBackendClient& signingIn, bool& ended) -> QCoro::Task<void> {
            co_await signingIn.signInWithPassword("guru@sekolah.test", "kata-laluan-1");
            ended = true;
        }(client, done);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    }

    template <class Condition>
    static bool waitFor(Condition condition) {
        return QTest::qWaitFor(condition, 5000);
    }

    testbackend::TestBackend backend;
    QString teacherId;
    InMemoryCredentialStore credentials;
    test::ManualTimerSource timers{clock};
    HttpHostedBackendClient client{credentials, clock, timers, {}};
};

TEST_F(AccountSupportProvidersTest, TheAccountFollowsTheSignIn) {
    const ProviderSubscription held = container->listen(authAccountProvider, [] {});
    AsyncState<AuthAccount>& account = container->read(authAccountProvider);
    ASSERT_TRUE(waitFor([&] { return account.value().hasData(); }));
    EXPECT_FALSE(account.value().data().isSignedIn());

    signIn();
    ASSERT_TRUE(waitFor([&] { return account.value().hasData() && account.value().data().isSignedIn(); }));
    EXPECT_EQ(account.value().data().userId, teacherId);
}

TEST_F(AccountSupportProvidersTest, TheHistoryIsEmptyWithoutARequestWhileSignedOutAndSigningInRerunsIt) {
    backend.setRows("problem_reports",
                    Json::array({{{"id", "r1"}, {"user_id", teacherId.toStdString()}, {"status", "open"},
                                  {"reported_at", "2024-06-01T00:00:00Z"}}}));
    const ProviderSubscription held = container->listen(problemReportHistoryProvider, [] {});
    const auto history = [&]() -> const AsyncValue<QList<ProblemReportRecord>>& {
        return container->read(problemReportHistoryProvider).value();
    };
    ASSERT_TRUE(waitFor([&] { return history().hasData(); }));
    EXPECT_TRUE(history().data().isEmpty());
    EXPECT_EQ(backend.routes().requestCount("rest.select"), 0);

    signIn();
    ASSERT_TRUE(waitFor([&] { return history().hasData() && history().data().size() == 1; }));
    EXPECT_EQ(history().data()[0].id, "r1");
}

}  // namespace
}  // namespace account_support_providers_test
}  // namespace sk
