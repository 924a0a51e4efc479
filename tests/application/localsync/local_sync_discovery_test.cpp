/*
 * Exercises how devices find each other for a local sync, both as listener and as sender.
 * Datagrams delivered through the fixture's bus go to the service, which reports lists of hosts to
 * the callbacks that watch() sets up; in the other direction, a started session puts its
 * announcements on the same bus. Timers move only when a test advances them, so intervals and
 * timeouts are exact. A watch reports its first list through the event loop, so events must be
 * processed before that list can be checked.
 */
#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_qr_ticket.h"
#include "local_sync_host_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace local_sync_discovery_test {
namespace {

// Announcements carry this value in ownerUserId, and the listener matches it against its own user.
QString fingerprintOf(const QString& userId) { return createLocalSyncAccountFingerprint(userId).value(); }

class LocalSyncDiscoveryTest : public test::LocalSyncServiceFixture {
protected:
    LocalSyncDiscoveryTest() { makeService(); }

    // A complete announcement that the tests then spoil in one place. The default device-b differs
    // from the device-a of watch(), so the sender is not taken for the watching device.
    Json announcement(const QString& sessionId, const QString& label, const QString& deviceId = QStringLiteral("device-b")) {
        Json json = Json::object();
        json["version"] = 1;
        json["sessionId"] = sessionId.toStdString();
        json["ownerUserId"] = fingerprintOf("u1").toStdString();
        json["deviceId"] = deviceId.toStdString();
        json["deviceLabel"] = label.toStdString();
        json["port"] = 5000;
        // One entry for each case: a private address with a port, one without, a public address,
        // and a host name.
        json["endpoints"] = Json::array({"192.168.1.30:5000", "10.0.0.4", "8.8.8.8:80", "printer.local"});
        json["filename"] = "b.kall";
        json["sizeBytes"] = 2048;
        json["expiresAt"] = inSeconds(600).toIso8601().toStdString();
        return json;
    }
    // A negative number gives a time in the past, as needed for an expired announcement.
    Timestamp inSeconds(std::int64_t seconds) const {
        return Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + seconds * 1'000'000);
    }
    // The sender's address is an input of its own, since the service builds an endpoint from it
    // and the announced port.
    void deliver(const Json& json, const QString& from = QStringLiteral("192.168.1.30")) {
        bus.deliver(dumpJson(json).toUtf8(), from);
    }
    // Passing no device ID leaves no device out. The count taken before the call shows that
    // nothing is reported while watchDiscoveredHosts still runs; processEvents then delivers the
    // first list.
    WatchSubscription watch(std::optional<QString> currentDeviceId = QStringLiteral("device-a"), QString userId = QStringLiteral("u1")) {
        const auto before = lists.size();
        auto subscription = service->watchDiscoveredHosts(
            std::move(currentDeviceId), std::move(userId),
            {[this](QList<LocalSyncDiscoveredHost> hosts) { lists.push_back(std::move(hosts)); },
             [this](const QString& error) { errors << error; }, [this] { ++dones; }});
        EXPECT_EQ(lists.size(), before) << "the first list comes through the event loop";
        QCoreApplication::processEvents();
        return subscription;
    }
    // Empty both when no list has come and when the last one has no hosts; tests that must tell
    // these apart look at lists.size().
    QStringList lastLabels() const {
        QStringList labels;
        if (!lists.empty()) {
            for (const auto& host : lists.back()) labels << host.deviceLabel;
        }
        return labels;
    }

    // Shared by the watches of a test: with two open, both append here, and the last list may come
    // from either.
    std::vector<QList<LocalSyncDiscoveredHost>> lists;
    QStringList errors;
    int dones = 0;
};

TEST_F(LocalSyncDiscoveryTest, AValidAnnouncementIsListedWithItsMergedEndpoints) {
    const auto subscription = watch();
    ASSERT_EQ(lists.size(), 1U);
    EXPECT_TRUE(lists.back().isEmpty());
    EXPECT_EQ(bus.joinedGroup, NetworkAddress{QStringLiteral("239.255.61.77")});
    ASSERT_EQ(bus.joined.size(), 1);
    EXPECT_EQ(bus.joined.first().name, "lo-test");

    deliver(announcement("s-1", " Bilik Guru "));
    ASSERT_EQ(lists.size(), 2U);
    ASSERT_EQ(lists.back().size(), 1);
    const LocalSyncDiscoveredHost& host = lists.back().first();
    EXPECT_EQ(host.sessionId, "s-1");
    EXPECT_EQ(host.deviceLabel, "Bilik Guru");
    EXPECT_EQ(host.endpoints, (QStringList{"192.168.1.30:5000", "10.0.0.4:45877", "printer.local:45877"}));
    EXPECT_EQ(host.sizeBytes, 2048);
    EXPECT_EQ(host.lastSeenAt, clock.now());
}

TEST_F(LocalSyncDiscoveryTest, IncompleteOrOversizedAnnouncementsAreIgnored) {
    const auto subscription = watch();
    Json noLabel = announcement("s-1", "  ");
    Json badPort = announcement("s-2", "B");
    badPort["port"] = "x";
    Json badTime = announcement("s-3", "C");
    badTime["expiresAt"] = "soon";
    Json noSession = announcement("s-4", "D");
    noSession.erase("sessionId");
    Json noEndpoint = announcement("s-5", "E");
    noEndpoint["endpoints"] = Json::array({"8.8.8.8"});
    Json oversized = announcement("s-6", "F");
    oversized["filename"] = std::string(9000, 'f');
    for (const Json& json : {noLabel, badPort, badTime, noSession}) deliver(json);
    deliver(noEndpoint, "8.8.4.4");
    deliver(oversized);
    bus.deliver("not json", "192.168.1.30");
    bus.deliver("[1]", "192.168.1.30");
    // The byte 0xFF cannot occur in UTF-8, so this datagram looks like JSON but is not valid text.
    bus.deliver("{\"sessionId\":\"\xff\"}", "192.168.1.30");
    EXPECT_TRUE(service->discoveredHosts().isEmpty());
    // Still only the empty first list: an ignored announcement does not call the listener.
    EXPECT_EQ(lists.size(), 1U);

    Json portAsText = announcement("s-7", "G");
    portAsText["port"] = "5001";
    deliver(portAsText);
    ASSERT_EQ(service->discoveredHosts().size(), 1);
    EXPECT_EQ(service->discoveredHosts().first().endpoints.first(), "192.168.1.30:5001");
}

TEST_F(LocalSyncDiscoveryTest, ThisDeviceIsLeftOutUnlessNoDeviceIsGiven) {
    const auto mine = watch(QStringLiteral("device-b"));
    deliver(announcement("s-1", "Mine", "device-b"));
    EXPECT_TRUE(lists.back().isEmpty());
    // Emptied so that the labels below can only come from the second watch.
    lists.clear();
    // No new announcement is delivered. The first one was kept although hidden from its own
    // device, so a watch without a device ID shows it at once.
    const auto anyDevice = watch(std::nullopt);
    EXPECT_EQ(lastLabels(), QStringList{"Mine"});
}

TEST_F(LocalSyncDiscoveryTest, SendersAreSortedByLabelWithEqualLabelsNewestFirst) {
    const auto subscription = watch();
    deliver(announcement("s-1", "Desk"));
    // Makes s-2 seen 500 ms later than s-1, which decides between the two equal "Desk" labels.
    clock.advanceMilliseconds(500);
    deliver(announcement("s-2", "Desk", "device-c"));
    deliver(announcement("s-3", "Bilik", "device-d"));
    ASSERT_EQ(lastLabels(), (QStringList{"Bilik", "Desk", "Desk"}));
    EXPECT_EQ(lists.back()[1].sessionId, "s-2");
    EXPECT_EQ(lists.back()[2].sessionId, "s-1");
}

TEST_F(LocalSyncDiscoveryTest, SilenceOfSevenSecondsOrAnExpiredAnnouncementRemovesASender) {
    const auto subscription = watch();
    deliver(announcement("s-1", "Quiet"));
    deliver(announcement("s-2", "Talking", "device-c"));
    // "Quiet" is heard once, at second 0, while "Talking" speaks again after each step. After
    // seven steps the silence of "Quiet" is exactly 7000 ms, which still counts as present; the
    // eighth second takes it over the limit.
    for (int second = 0; second < 7; ++second) {
        timers.advanceMilliseconds(1000);
        deliver(announcement("s-2", "Talking", "device-c"));
    }
    EXPECT_EQ(lastLabels(), (QStringList{"Quiet", "Talking"})) << "seven seconds are not yet past";
    timers.advanceMilliseconds(1000);
    EXPECT_EQ(lastLabels(), QStringList{"Talking"});

    Json expired = announcement("s-2", "Talking", "device-c");
    // An announcement that has already expired is not simply ignored: it removes the listed sender
    // with that session, and the listener gets one new list.
    expired["expiresAt"] = inSeconds(-1).toIso8601().toStdString();
    const auto before = lists.size();
    deliver(expired);
    EXPECT_EQ(lists.size(), before + 1);
    EXPECT_TRUE(lastLabels().isEmpty());
}

TEST_F(LocalSyncDiscoveryTest, AnotherAccountIsKeptButNeverShown) {
    const auto subscription = watch();
    Json foreign = announcement("s-9", "Other");
    foreign["ownerUserId"] = fingerprintOf("u2").toStdString();
    deliver(foreign);
    Json rawId = announcement("s-8", "Raw");
    rawId["ownerUserId"] = "u1";  // the id itself is no proof of the account
    deliver(rawId);
    // discoveredHosts does not filter by account, so both are held; the watch for u1 shows
    // neither.
    EXPECT_EQ(service->discoveredHosts().size(), 2);
    EXPECT_TRUE(lastLabels().isEmpty());
}

TEST_F(LocalSyncDiscoveryTest, SendersAndTheirEndpointsAreCapped) {
    const auto subscription = watch();
    // Senders s-0 to s-64 arrive 10 ms apart, one more than the 64 kept, so s-0, heard longest
    // ago, has to go. The two-digit labels sort in the order of arrival, which makes the first and
    // last host predictable.
    for (int i = 0; i < 65; ++i) {
        clock.advanceMilliseconds(10);
        deliver(announcement(QStringLiteral("s-%1").arg(i), QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("device-%1").arg(i)));
    }
    const auto hosts = service->discoveredHosts();
    ASSERT_EQ(hosts.size(), 64);
    EXPECT_EQ(hosts.first().sessionId, "s-1") << "the stalest went";
    EXPECT_EQ(hosts.last().sessionId, "s-64");

    // "Many" sorts after the labels beginning with D, so this sender is still the last host when
    // its endpoints are counted.
    Json many = announcement("s-64", "Many", "device-64");
    Json endpoints = Json::array();
    // Nine listed addresses and the one made from the sender give ten candidates, cut down to
    // eight.
    for (int i = 1; i <= 9; ++i) endpoints.push_back(QStringLiteral("10.0.0.%1").arg(i).toStdString());
    many["endpoints"] = endpoints;
    deliver(many);
    EXPECT_EQ(service->discoveredHosts().last().endpoints.size(), 8);
}

TEST_F(LocalSyncDiscoveryTest, ASharingSessionAnnouncesItsFingerprintNotItsUserId) {
    const LocalSyncHostSession session = start().value();
    // The first announcement goes out as the session starts, before a timer has moved.
    ASSERT_EQ(bus.sent.size(), 1U);
    const auto& sent = bus.sent.front();
    EXPECT_EQ(sent.to, NetworkAddress{QStringLiteral("239.255.61.77")});
    EXPECT_EQ(sent.port, 45878);
    EXPECT_EQ(sent.from, NetworkAddress{QStringLiteral("127.0.0.1")});
    const Json json = parseJson(QString::fromUtf8(sent.datagram)).value();
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    // The comparison fixes the order of the keys as well as their names, and would notice an added
    // field.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "sessionId", "ownerUserId", "deviceId", "deviceLabel", "port",
                                              "endpoints", "filename", "sizeBytes", "expiresAt"}));
    EXPECT_EQ(jsonString(json["ownerUserId"]), fingerprintOf("u1"));
    // Searched with its quotation marks, because the bare letters could also turn up by chance
    // inside the fingerprint or the session ID.
    EXPECT_FALSE(sent.datagram.contains("\"u1\""));
    EXPECT_EQ(json["endpoints"], Json::array({"127.0.0.1:" + std::to_string(session.port)}));
    EXPECT_EQ(json["sizeBytes"], backupBytes.size());

    // Another device of the account, listening on the same network, lists it.
    LocalNetworkSyncService receiver(LocalNetworkSyncServiceParts{[this] { return buildBackup(); }, clock, timers, random,
                                                                  interfaces, policy, bus, support, temporaryFolder(), nullptr});
    std::vector<QList<LocalSyncDiscoveredHost>> heard;
    // Uses the sender's user but another device ID, so neither the account nor the device hides
    // the session.
    auto subscription = receiver.watchDiscoveredHosts(QStringLiteral("device-r"), QStringLiteral("u1"),
                                                      {[&](QList<LocalSyncDiscoveredHost> hosts) { heard.push_back(hosts); }, {}, {}});
    QCoreApplication::processEvents();
    // The first announcement was sent before the receiver existed, so it needs the second, due
    // after 2000 ms.
    timers.advanceMilliseconds(2000);
    EXPECT_EQ(bus.sent.size(), 2U);
    ASSERT_FALSE(heard.empty());
    ASSERT_EQ(heard.back().size(), 1);
    EXPECT_EQ(heard.back().first().sessionId, session.sessionId);
    EXPECT_EQ(heard.back().first().endpoints.first(), "127.0.0.1:" + QString::number(session.port));

    service->stopHostSession();
    // Twice the interval, so a timer left running would have sent two more.
    timers.advanceMilliseconds(4000);
    EXPECT_EQ(bus.sent.size(), 2U) << "a stopped session is not announced";
    subscription.cancel();
    QCoro::waitFor(receiver.dispose());
}

TEST_F(LocalSyncDiscoveryTest, AnnouncementsGoEveryTwoSecondsUntilTheSessionExpires) {
    (void)start().value();
    timers.advanceMilliseconds(10'000);
    // Sent at seconds 0, 2, 4, 6, 8 and 10, which makes six.
    EXPECT_EQ(bus.sent.size(), 6U);
    timers.advanceMilliseconds(600'000);
    EXPECT_FALSE(service->hostSession().has_value());
    const auto sentByTheEnd = bus.sent.size();
    // Sent at every second from 0 to 598, two apart, which makes 300. By second 600 the session
    // has run out, so nothing is sent then or in the ten seconds that are left.
    EXPECT_EQ(sentByTheEnd, 300U);
    timers.advanceMilliseconds(10'000);
    EXPECT_EQ(bus.sent.size(), sentByTheEnd);
    EXPECT_EQ(bus.openSockets(), 0);
}

TEST_F(LocalSyncDiscoveryTest, AnnouncementSocketsFallBackToAnyAddress) {
    bus.refusedSenderAddresses = {"127.0.0.1"};
    ASSERT_TRUE(start().isSuccess());
    ASSERT_EQ(bus.sent.size(), 1U);
    // When a socket cannot be bound to the interface's own address, the announcement still goes
    // out, from the wildcard address.
    EXPECT_EQ(bus.sent.front().from, NetworkAddress::anyIpv4());
}

TEST_F(LocalSyncDiscoveryTest, CancellingAndDisposingReleaseEveryAcquireAndCloseEverything) {
    auto first = watch();
    auto second = watch(std::nullopt);
    (void)start().value();
    // One acquire for each watch; the session being shared adds none.
    EXPECT_EQ(support.acquires, 2);
    EXPECT_EQ(service->discoveryWatchCount(), 2);
    // Gives back only its own acquire. The second watch and the session go on, so sockets must
    // still be open below.
    first.cancel();
    EXPECT_EQ(support.releases, 1);
    EXPECT_EQ(service->discoveryWatchCount(), 1);
    EXPECT_GT(bus.openSockets(), 0);

    QCoro::waitFor(service->dispose());
    EXPECT_EQ(support.releases, 2);
    EXPECT_EQ(service->discoveryWatchCount(), 0);
    EXPECT_EQ(bus.openSockets(), 0);
    EXPECT_EQ(timers.pendingCount(), 0);
    // The cancelled watch gets no done call, so the single one belongs to the second.
    EXPECT_EQ(dones, 1) << "the watch still open was ended";
    EXPECT_FALSE(service->hostSession().has_value());
    // Cancelling after disposal must not give the same acquire back twice.
    second.cancel();
    EXPECT_EQ(support.releases, 2);
}

TEST_F(LocalSyncDiscoveryTest, AListenerThatCannotStartFailsTheWatchAndGivesItsAcquireBack) {
    bus.refuseListener = true;
    auto subscription = watch();
    // The acquire succeeds before the listener fails, so the watch has to return it, report the
    // error and end.
    EXPECT_EQ(errors, QStringList{"Address in use"});
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(support.releases, 1);
    EXPECT_EQ(service->discoveryWatchCount(), 0);

    // Now the step before the listener is refused. The listener is allowed again so that the error
    // can come only from the acquire.
    support.refuseAcquire = true;
    bus.refuseListener = false;
    errors.clear();
    auto refused = watch();
    EXPECT_EQ(errors, QStringList{"Multicast is not available."});
    EXPECT_EQ(service->discoveryWatchCount(), 0);
}

}  // namespace
}  // namespace local_sync_discovery_test
}  // namespace sk
