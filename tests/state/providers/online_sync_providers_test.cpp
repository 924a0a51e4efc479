/*
 * Runs online sync through the provider graph against a local test backend. The fixture puts the
 * backend's worker address into the runtime configuration before the container is made, and the
 * tests then sign in, run a cycle or listen to the status provider. Local effects are checked in
 * the outbox and the data layer, remote ones in the backend's log, telemetry and request counts.
 */
#include "state/providers/online_sync_providers.h"

#include "application/await_task.h"
#include "state/providers/hosted_provider_graph_fixture.h"
#include "state/providers/service_providers.h"

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace online_sync_providers_test {
namespace {

// The provider graph with a runtime configuration naming the local test backend's worker.
class OnlineSyncProvidersTest : public test::HostedProviderGraphFixture {
protected:
    // The backend's address is known only at run time, so the configuration is filled in here and
    // then handed over as a pointer to const, the type the provider holds.
    OnlineSyncProvidersTest() {
        auto config = std::make_shared<RuntimeAppConfig>();
        config->onlineSyncWorkerUrl = backend.url() + testbackend::BackendOnlineSync::kWorkerPath;
        useContainerWith(
            {runtimeAppConfigProvider.overrideWith(std::shared_ptr<const RuntimeAppConfig>(config))});
    }

    // Goes through the container on each call, so a wait that polls it sees the state after a
    // sign-in or an invalidation.
    const AsyncValue<std::optional<OnlineSyncStatus>>& status() {
        return container->read(onlineSyncStatusProvider).value();
    }
};

TEST_F(OnlineSyncProvidersTest, ACycleThroughTheGraphPushesTheSharedOutboxAndAppliesThePulledChanges) {
    signIn();
    OnlineSyncOutboxService& outbox = container->read(deltaSyncMutationQueueServiceProvider);
    // One change waits on each side: s1 in the local outbox, and s9 on the server from another
    // device. The cycle has to move both.
    ASSERT_TRUE(outbox.enqueueUpsert("s1", "student", Json{{"id", "s1"}}).isSuccess());
    backend.onlineSync().append(
        teacherId, "device-b",
        Json{{"clientMutationId", "b-1"}, {"mutationKind", "upsert"}, {"entityKind", "student"}, {"entityId", "s9"},
             {"payload", Json{{"id", "s9"}, {"classGroupId", "c1"}, {"displayName", "Pulled"}}}});
    AutomaticOnlineSyncCoordinator& coordinator = container->read(automaticOnlineSyncCoordinatorProvider);

    const AutomaticOnlineSyncRunResult result =
        test::awaitTask(coordinator.runSyncCycle({"device-a", "Linux device", "2.1.0+212", "linux"}));

    EXPECT_EQ(result.disposition, AutomaticOnlineSyncRunDisposition::pushedAndPulled);
    EXPECT_TRUE(outbox.loadPending().empty());
    // One entry was appended by the test and one was pushed from the outbox, which makes 2.
    EXPECT_EQ(backend.onlineSync().log(teacherId).size(), 2);
    EXPECT_EQ(backend.onlineSync().telemetry(teacherId).first()["metadata"]["pullFailed"], false);
    EXPECT_EQ(layer->students().getById("s9").value().displayName, "Pulled");
    EXPECT_EQ(&container->read(onlineSyncServiceProvider), &container->read(onlineSyncServiceProvider));
}

TEST_F(OnlineSyncProvidersTest, TheStatusIsNoneWithoutARequestWhileSignedOutAndLoadsAfterSigningIn) {
    // Held to the end of the test, so the provider has a listener across the sign-in.
    const ProviderSubscription held = container->listen(onlineSyncStatusProvider, [] {});
    ASSERT_TRUE(waitFor([&] { return status().hasData(); }));
    EXPECT_EQ(status().data(), std::nullopt);
    // Counted before signing in; the request made afterwards would hide an early one.
    EXPECT_EQ(backend.routes().requestCount("functions.online-sync-delta-status"), 0);

    signIn();
    // Having data is not enough here, because the signed-out state already has data with no status
    // inside. The wait also needs the optional to be filled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().hasData() && status().data(); }, 5000));
    EXPECT_EQ(status().data()->latestRevision, 0);
}

TEST_F(OnlineSyncProvidersTest, AnUnreachableServerGivesTheCachedStatusOrTheError) {
    signIn();
    // Both the function route and the worker route fail, so neither can supply a status in place
    // of the other.
    for (const char* route : {"functions.online-sync-delta-status", "worker.online-sync.status"})
        backend.routes().failRequests(route, 500, R"({"error":"Server down"})");
    const ProviderSubscription held = container->listen(onlineSyncStatusProvider, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status().isLoading(); }, 5000));
    // Nothing has been cached yet, so the failure itself comes through.
    EXPECT_TRUE(status().hasError());

    OnlineSyncStatus cached;
    cached.latestRevision = 12;
    // Stored under the key and in the JSON text form that the status provider reads back.
    ASSERT_TRUE(layer->appSettings()
                    .write(OnlineSyncStatus::kCacheKey, SettingValue::ofText(dumpJson(cached.toJson())))
                    .isSuccess());
    // The routes are left failing, so the revision 12 seen after this comes from the cached text
    // and not from the server.
    container->invalidate(onlineSyncStatusProvider);
    ASSERT_TRUE(waitFor([&] { return status().hasData(); }));
    EXPECT_EQ(status().data()->latestRevision, 12);
}

}  // namespace
}  // namespace online_sync_providers_test
}  // namespace sk
