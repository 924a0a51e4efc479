#pragma once

#include "application/connections/network_address.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace sk {

// One network interface of this device with the texts of its addresses (IPv4 and IPv6, loopback
// ones left out).
struct LanInterface {
    QString name;
    int index = 0;
    QStringList addresses;

    bool operator==(const LanInterface&) const = default;
};

// A socket that sends datagrams from one local address; destroying it closes it.
class DatagramSender {
public:
    virtual ~DatagramSender() = default;
    virtual bool send(const QByteArray& datagram, const NetworkAddress& to, std::uint16_t port) = 0;
};

// A socket that receives datagrams on a port; destroying it closes it.
class DatagramListener {
public:
    virtual ~DatagramListener() = default;
};

using DatagramHandler = std::function<void(const QByteArray& datagram, const NetworkAddress& source)>;

// One accepted TCP connection. Its bytes go through `device()`, the socket itself (read, write,
// readyRead, bytesWritten, bytesToWrite); destroying it closes it at once.
class AcceptedConnection {
public:
    virtual ~AcceptedConnection() = default;
    virtual QIODevice& device() = 0;
    virtual NetworkAddress peerAddress() const = 0;
    // Runs `handler` once the connection has closed, while `context` lives; disconnecting the
    // device from `context` forgets it together with the device's own signals.
    virtual void whenDisconnected(QObject* context, std::function<void()> handler) = 0;
    // Closes once everything written has gone out.
    virtual void disconnectFromPeer() = 0;
    // Closes at once, whatever is still to send.
    virtual void abort() = 0;
};

// A TCP server on one address; destroying it stops listening, while the connections it accepted go
// on.
class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    virtual std::uint16_t port() const = 0;
};

using ConnectionHandler = std::function<void(std::unique_ptr<AcceptedConnection> connection)>;

// Why a socket could not be opened: the system's words, and whether the address was taken.
struct SocketFailure {
    QString reason;
    bool addressInUse = false;
};

// This device's sockets on its local network: its interfaces, UDP senders and multicast
// listeners, TCP servers. Made by the connections module (connections_module.h), entry
// "sk_lan_sockets". What it opens belongs to the thread that opens it.
class LanSockets {
public:
    virtual ~LanSockets() = default;
    virtual QList<LanInterface> interfaces() const = 0;
    // A sender bound to the address on a port the system picks, whose datagrams stay on the local
    // segment (hop limit 1) and leave through the interface that carries the address; none when it
    // cannot be bound.
    virtual std::unique_ptr<DatagramSender> openSender(const NetworkAddress& local) const = 0;
    // Listens on every IPv4 address at the port and joins the group on each of the interfaces,
    // skipping those where joining fails; when none joined, joins it without naming one. Datagrams
    // above `maxDatagramBytes` are dropped unread. None, with the reason, when the port cannot be
    // bound or no join succeeded.
    virtual std::unique_ptr<DatagramListener> openListener(std::uint16_t port, const NetworkAddress& group,
                                                           const QList<LanInterface>& interfaces,
                                                           qsizetype maxDatagramBytes,
                                                           DatagramHandler onDatagram,
                                                           SocketFailure& failure) const = 0;
    // A server on the address at the port (0: one the system picks) that hands every connection
    // it accepts to `onConnection`; none, with the reason, when it cannot listen there.
    virtual std::unique_ptr<ConnectionListener> listen(const NetworkAddress& address, std::uint16_t port,
                                                       ConnectionHandler onConnection,
                                                       SocketFailure& failure) const = 0;
};

}  // namespace sk
