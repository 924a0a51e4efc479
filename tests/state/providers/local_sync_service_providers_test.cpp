/*
 * Checks that the local sync service exists only while it is switched on and someone watches it.
 * The graph gets a test network, timers and platform parts owned by the fixture, whose counters
 * show what the service opened and released. A test listens to a state provider, lets the event
 * loop run until data arrives, acts on the service or the network, and then cancels to see
 * everything closed again. Listening comes first because the subscription is what keeps the
 * service alive.
 */
#include "state/providers/local_sync_providers.h"

#include "application/export/scripted_export_platform.h"
#include "application/localsync/local_sync_test_network.h"
#include "application/localsync/raw_http_client.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/backup_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/manual_timer_source.h"

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_service_providers_test {
namespace {

class LocalSyncServiceProvidersTest : public test::ProviderGraphFixture {
protected:
    // The argument becomes the value of localSyncEnabledProvider, so the two kinds of graph differ
    // in the switch alone and share the same network objects.
    std::vector<ProviderOverride> overrides(bool switchedOn) {
        return {dataLayerProvider.overrideWith(*layer),
                clockProvider.overrideWith(clock),
                uuidSourceProvider.overrideWith(ids),
                timerSourceProvider.overrideWith(timers),
                exportSaveDialogProvider.overrideWith(dialog),
                exportShareSheetProvider.overrideWith(shareSheet),
                appDirectoriesProvider.overrideWith(directories),
                localSyncEnabledProvider.overrideWith(std::make_shared<const bool>(switchedOn)),
                localSyncPlatformProvider.overrideWith(std::make_shared<LocalSyncPlatform>(LocalSyncPlatform{
                    borrowed(interfaces), std::make_shared<const test::LoopbackLanHostPolicy>(), borrowed(bus),
                    borrowed(random), borrowed(support), nullptr}))};
    }

    // What another device of the same account would send: the owner is the fingerprint of u1, the
    // user in the requests below, while device-b differs from their device-a. The expiry lies far
    // in the future, so the announcement does not count as outdated.
    QByteArray announcement(const QString& label) const {
        Json json = Json::object();
        json["sessionId"] = "s-1";
        json["ownerUserId"] = createLocalSyncAccountFingerprint("u1").value().toStdString();
        json["deviceId"] = "device-b";
        json["deviceLabel"] = label.toStdString();
        json["port"] = 45877;
        json["endpoints"] = Json::array();
        json["expiresAt"] = "2099-01-01T00:00:00.000Z";
        return dumpJson(json).toUtf8();
    }

    // Runs on the fixture's clock, and its pending count shows whether the service left a timer
    // behind.
    test::ManualTimerSource timers{clock};
    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
    test::ListedLanInterfaces interfaces;
    test::DatagramBus bus;
    test::SeededSecureRandom random;
    test::CountingDiscoverySupport support;
};

TEST_F(LocalSyncServiceProvidersTest, NothingIsMadeWhileTheSwitchIsOff) {
    ProviderContainer graph(overrides(false));
    // The service is a plain provider, so its refusal reaches the reader as an exception; the
    // sender list below reports the same refusal as an error state.
    EXPECT_THROW((void)graph.read(localNetworkSyncServiceProvider), StateError);
    const LocalSyncDiscoveryRequest request{QStringLiteral("u1"), QStringLiteral("device-a")};
    auto subscription = graph.listen(localSyncDiscoveredHostsProvider(request), [] {});
    const auto& state = graph.read(localSyncDiscoveredHostsProvider(request)).value();
    ASSERT_TRUE(state.hasError());
    EXPECT_TRUE(state.errorMessage().contains("Local sync is switched off."));
    // An error alone would not prove that nothing was started, so the network and the platform
    // support are checked for traces as well.
    EXPECT_EQ(bus.openSockets(), 0);
    EXPECT_EQ(support.acquires, 0);
}

TEST_F(LocalSyncServiceProvidersTest, TheSenderListRunsTheServiceWhileWatchedAndDisposesItAfter) {
    ProviderContainer graph(overrides(true));
    const LocalSyncDiscoveryRequest request{QStringLiteral("u1"), QStringLiteral("device-a")};
    auto subscription = graph.listen(localSyncDiscoveredHostsProvider(request), [] {});
    (void)graph.read(localSyncDiscoveredHostsProvider(request));
    // Data arrives before any sender is known, which shows that the service is up. Only then is
    // there an open socket to receive the announcement.
    ASSERT_TRUE(spinUntil([&] { return graph.read(localSyncDiscoveredHostsProvider(request)).value().hasData(); }));
    EXPECT_EQ(support.acquires, 1);
    EXPECT_EQ(bus.openSockets(), 1);

    bus.deliver(announcement("Bilik Guru"), QStringLiteral("192.168.1.30"));
    // The delivery reaches the list through the event loop, so the test waits for the one entry
    // instead of reading it at once.
    ASSERT_TRUE(spinUntil([&] { return graph.read(localSyncDiscoveredHostsProvider(request)).value().data().size() == 1; }));
    EXPECT_EQ(graph.read(localSyncDiscoveredHostsProvider(request)).value().data().first().deviceLabel, "Bilik Guru");

    subscription.cancel();
    // Cancelling only queues the drop, so the socket closes in a later turn. The release count of
    // 1 then matches the single acquire.
    EXPECT_TRUE(spinUntil([&] { return bus.openSockets() == 0; })) << "the service went with its last watcher";
    EXPECT_EQ(support.releases, 1);
    EXPECT_EQ(timers.pendingCount(), 0);
}

TEST_F(LocalSyncServiceProvidersTest, TheReceiveStateFollowsTheServiceWhileWatched) {
    ProviderContainer graph(overrides(true));
    auto subscription = graph.listen(localSyncReceiveStateProvider, [] {});
    (void)graph.read(localSyncReceiveStateProvider);
    ASSERT_TRUE(spinUntil([&] { return graph.read(localSyncReceiveStateProvider).value().hasData(); }));
    // Before a session is started the state equals a default one, so it has no session that the
    // wait below could mistake for the new one.
    EXPECT_EQ(graph.read(localSyncReceiveStateProvider).value().data(), LocalSyncReceiveState{});

    // Reads the service while the listener holds it; the session must show up in the watched
    // state, which proves that both use the same service.
    const auto started =
        graph.read(localNetworkSyncServiceProvider).startReceiveSession(QStringLiteral("u1"), Json("device-a"), QStringLiteral("Desk"));
    ASSERT_TRUE(started.isSuccess()) << started.error().textForm().toStdString();
    ASSERT_TRUE(spinUntil([&] { return graph.read(localSyncReceiveStateProvider).value().data().session.has_value(); }));
    EXPECT_EQ(graph.read(localSyncReceiveStateProvider).value().data().session, started.value());

    subscription.cancel();
    // Each round tries a fresh connection to the session's port and ends when one fails, since a
    // server still listening would accept it.
    EXPECT_TRUE(spinUntil([&] { return !test::RawHttpClient(static_cast<std::uint16_t>(started.value().port)).connected(); }))
        << "the receive server went with the service";
}

}  // namespace
}  // namespace local_sync_service_providers_test
}  // namespace sk
