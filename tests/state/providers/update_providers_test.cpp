/*
 * Runs the app update providers against a local test backend. The fixture starts the backend,
 * waits until the hosted client has restored its session, builds the container over that client
 * and publishes a manifest. The tests then read the status through the container and count the
 * manifest requests that reached the backend.
 */
#include "state/providers/update_providers.h"

#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace update_providers_test {
namespace {

// The provider graph over the real hosted backend client, which talks to a local test backend.
class UpdateProvidersTest : public test::ProviderGraphFixture {
protected:
    UpdateProvidersTest() {
        EXPECT_TRUE(backend.start());
        // The spy is attached before initialize so that a signal emitted during that call is
        // counted. The wait is skipped in that case, because wait() looks for a further emission
        // and would run into its 5 s timeout.
        QSignalSpy restored(&client, &HostedBackendClient::restored);
        client.initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) {
            EXPECT_TRUE(restored.wait(5000));
        }
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            timerSourceProvider.overrideWith(timers), supabaseClientProvider.overrideWith(client)});
        backend.updates().setManifest({{"channel", "stable"}, {"platform", "linux"},
                                       {"release", {{"version", "9.0.0"}, {"minimumSupportedVersion", "1.0.0"}}}});
    }

    const AsyncValue<AppUpdateStatus>& status() { return container->read(appUpdateStatusProvider).value(); }
    int manifestRequests() { return backend.routes().requestCount("functions.app-update-manifest"); }

    testbackend::TestBackend backend;
    InMemoryCredentialStore credentials;
    test::ManualTimerSource timers{clock};
    // Declared last because it is constructed from the credentials and timers above, and members
    // are built in declaration order.
    HttpHostedBackendClient client{credentials, clock, timers, {}};
};

TEST_F(UpdateProvidersTest, TheStatusIsCheckedOncePerContainerUnlessInvalidated) {
    const ProviderSubscription held = container->listen(appUpdateStatusProvider, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().hasData(); }, 5000));
    EXPECT_EQ(status().data().availability, AppUpdateAvailability::optional);
    EXPECT_EQ(status().data().latestVersion, "9.0.0");
    EXPECT_EQ(status().data().platform, "linux");
    // A second read and a pass of the event loop give a repeated check the chance to start; the
    // count must still be 1.
    container->read(appUpdateStatusProvider);
    QCoreApplication::processEvents();
    EXPECT_EQ(manifestRequests(), 1);

    container->invalidate(appUpdateStatusProvider);
    // Data alone would not prove a new check, so the wait also asks for the second request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().hasData() && manifestRequests() == 2; }, 5000));
}

TEST_F(UpdateProvidersTest, TheInstallControllerStartsIdle) {
    const AppUpdateInstallController& controller = container->read(appUpdateInstallControllerProvider);
    EXPECT_EQ(controller.state(), AppUpdateInstallState{});
    EXPECT_EQ(controller.state().phase, AppUpdateInstallPhase::idle);
    EXPECT_EQ(controller.state().progress, 0.0);
}

}  // namespace
}  // namespace update_providers_test
}  // namespace sk
