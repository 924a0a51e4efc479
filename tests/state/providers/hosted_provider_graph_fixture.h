#pragma once

#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace sk::test {

// The provider graph over the real hosted backend client, which talks to a local test backend
// that knows the teacher "guru@sekolah.test"; time runs on the test's clock and timers.
class HostedProviderGraphFixture : public ProviderGraphFixture {
protected:
    HostedProviderGraphFixture() {
        EXPECT_TRUE(backend.start());
        teacherId = backend.auth().addUser({.email = "guru@sekolah.test", .password = "kata-laluan-1"});
        QSignalSpy restored(&client, &HostedBackendClient::restored);
        client.initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) {
            EXPECT_TRUE(restored.wait(5000));
        }
    }

    // Makes the container anew with the test's seams, the client and `more`.
    void useContainerWith(std::vector<ProviderOverride> more = {}) {
        std::vector<ProviderOverride> overrides{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            supabaseClientProvider.overrideWith(client)};
        overrides.insert(overrides.end(), more.begin(), more.end());
        container.reset();
        container = std::make_unique<ProviderContainer>(std::move(overrides));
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
    ManualTimerSource timers{clock};
    HttpHostedBackendClient client{credentials, clock, timers, {}};
};

}  // namespace sk::test
