/*
 * Exercises the LanSockets object of the connections module on the real network stack of this
 * machine: the interface list, a multicast listener fed by a sender over loopback, and two
 * connection listeners competing for one port. Where opening fails, the result is null and a
 * SocketFailure filled in by the call holds the reason.
 */
#include "application/connections/lan_sockets.h"

#include "../localsync/raw_http_client.h"
#include "application/connections/connections_module.h"

#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace lan_sockets_test {
namespace {

using test::RawHttpClient;

// The module is asked once; the later calls reuse the pointer.
const LanSockets& lanSockets() {
    static const LanSockets* sockets = connectionsModule().object<LanSockets>("sk_lan_sockets");
    EXPECT_NE(sockets, nullptr);
    return *sockets;
}

TEST(LanSocketsTest, TheInterfacesListLeavesLoopbackAddressesOut) {
    const QList<LanInterface> listed = lanSockets().interfaces();
    ASSERT_FALSE(listed.isEmpty());
    for (const LanInterface& networkInterface : listed) {
        SCOPED_TRACE(networkInterface.name.toStdString());
        EXPECT_FALSE(networkInterface.addresses.contains(QStringLiteral("127.0.0.1")));
        EXPECT_FALSE(networkInterface.addresses.contains(QStringLiteral("::1")));
    }
}

TEST(LanSocketsTest, ADatagramWithinTheCapReachesTheListenerWithItsSender) {
    constexpr qsizetype cap = 64;
    QUdpSocket probe;  // a port free at the moment, for the listener to take
    ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const std::uint16_t port = probe.localPort();
    // The port must be given up before openListener can bind it; the number was read just before,
    // while the socket was still bound.
    probe.close();

    const QList<LanInterface> loopback{{QStringLiteral("lo"), 1, {}}};
    std::vector<std::pair<QByteArray, NetworkAddress>> received;
    SocketFailure failure;
    const auto listener = lanSockets().openListener(
        port, NetworkAddress{QStringLiteral("239.255.61.77")}, loopback, cap,
        [&](const QByteArray& datagram, const NetworkAddress& source) {
            received.emplace_back(datagram, source);
        },
        failure);
    ASSERT_NE(listener, nullptr) << failure.reason.toStdString();

    const auto sender = lanSockets().openSender(NetworkAddress{QStringLiteral("127.0.0.1")});
    ASSERT_NE(sender, nullptr);
    const NetworkAddress to{QStringLiteral("127.0.0.1")};
    // The 65-byte datagram goes first: the sender accepts it, as the cap of 64 belongs to the
    // listener. Once "hello" has arrived, a list of one shows that the longer one was left out.
    EXPECT_TRUE(sender->send(QByteArray(cap + 1, 'x'), to, port));
    EXPECT_TRUE(sender->send("hello", to, port));
    ASSERT_TRUE(RawHttpClient::spinUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1U) << "the datagram over the cap was dropped unread";
    EXPECT_EQ(received[0].first, "hello");
    EXPECT_EQ(received[0].second,
              (NetworkAddress{QStringLiteral("127.0.0.1"), NetworkAddress::Protocol::ipv4}));
}

TEST(LanSocketsTest, ListeningOnATakenPortSaysTheAddressIsInUse) {
    const NetworkAddress loopback{QStringLiteral("127.0.0.1")};
    SocketFailure failure;
    // Port 0 lets the system choose a free port. This listener must stay in scope, as it keeps
    // that port taken while the second one tries it.
    const auto first = lanSockets().listen(
        loopback, 0, [](std::unique_ptr<AcceptedConnection>) {}, failure);
    ASSERT_NE(first, nullptr) << failure.reason.toStdString();
    EXPECT_NE(first->port(), 0);
    const auto second = lanSockets().listen(
        loopback, first->port(), [](std::unique_ptr<AcceptedConnection>) {}, failure);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(failure.addressInUse);
    EXPECT_FALSE(failure.reason.isEmpty());
}

}  // namespace
}  // namespace lan_sockets_test
}  // namespace sk
