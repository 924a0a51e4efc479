// This device's sockets on its local network, through Qt Network's interface listing, UDP and TCP
// sockets.

#include "application/connections/lan_sockets.h"

#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>

#include <algorithm>

namespace sk {
namespace {

// The address as this side of the boundary hands it out: an IPv4 address mapped into IPv6 as the
// IPv4 address, so that peer checks read one form.
NetworkAddress handedOut(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4) return {QHostAddress(ipv4).toString(), NetworkAddress::Protocol::ipv4};
    return {address.toString(), NetworkAddress::Protocol::ipv6};
}

class UdpSender final : public DatagramSender {
public:
    explicit UdpSender(std::unique_ptr<QUdpSocket> socket) : socket_(std::move(socket)) {}
    bool send(const QByteArray& datagram, const NetworkAddress& to, std::uint16_t port) override {
        // True means that the system took the whole datagram, not that it arrived; a failed write
        // gives -1, which matches no size.
        return socket_->writeDatagram(datagram, QHostAddress(to.text), port) == datagram.size();
    }

private:
    std::unique_ptr<QUdpSocket> socket_;
};

class UdpListener final : public DatagramListener {
public:
    UdpListener(std::unique_ptr<QUdpSocket> socket, qsizetype maxDatagramBytes, DatagramHandler onDatagram)
        : socket_(std::move(socket)),
          maxDatagramBytes_(maxDatagramBytes),
          onDatagram_(std::move(onDatagram)) {
        // The socket is its own context and belongs to this listener, so the captured this is not
        // used after the listener is gone.
        QObject::connect(socket_.get(), &QUdpSocket::readyRead, socket_.get(), [this] { readPending(); });
    }

private:
    void readPending() {
        // One readyRead may stand for several datagrams, and Qt does not signal again while one is
        // left unread, so the queue is emptied here.
        while (socket_->hasPendingDatagrams()) {
            const qint64 size = socket_->pendingDatagramSize();
            QHostAddress source;
            // The limit itself still passes: with 1200 allowed, 1200 bytes are delivered and 1201
            // are dropped unread.
            if (size < 0 || size > maxDatagramBytes_) {
                // A read of zero bytes takes the datagram off the queue. Without it the loop would
                // meet the same oversized datagram again and never end.
                socket_->readDatagram(nullptr, 0);
                continue;
            }
            QByteArray datagram(static_cast<qsizetype>(size), Qt::Uninitialized);
            // The buffer starts uninitialized, so a failed or short read is dropped before the
            // handler could see bytes that were never filled.
            if (socket_->readDatagram(datagram.data(), size, &source) != size) continue;
            // The handler runs inside the loop, which then reads socket_ again, so it must not
            // destroy this listener.
            onDatagram_(datagram, handedOut(source));
        }
    }

    std::unique_ptr<QUdpSocket> socket_;
    qsizetype maxDatagramBytes_;
    DatagramHandler onDatagram_;
};

// Owns the socket from its acceptance on, apart from the server, so that the connection outlives a
// server that stops listening.
class TcpConnection final : public AcceptedConnection {
public:
    // The server hands the socket out as its own child. Left so, the server's destruction would
    // delete it while socket_ still points to it.
    explicit TcpConnection(QTcpSocket* socket) : socket_(socket) { socket_->setParent(nullptr); }
    QIODevice& device() override { return *socket_; }
    // Ask while the connection stands: a socket that is not connected has a null peer address,
    // which comes out as an empty text.
    NetworkAddress peerAddress() const override { return handedOut(socket_->peerAddress()); }
    // Destroying the context ends the subscription. A disconnection that happened before this call
    // is not reported afterwards.
    void whenDisconnected(QObject* context, std::function<void()> handler) override {
        QObject::connect(socket_.get(), &QAbstractSocket::disconnected, context, std::move(handler));
    }
    // Data already written is still sent before the connection closes, while abort() throws it
    // away.
    void disconnectFromPeer() override { socket_->disconnectFromHost(); }
    void abort() override { socket_->abort(); }

private:
    std::unique_ptr<QTcpSocket> socket_;
};

class TcpListener final : public ConnectionListener {
public:
    TcpListener(std::unique_ptr<QTcpServer> server, ConnectionHandler onConnection)
        : server_(std::move(server)), onConnection_(std::move(onConnection)) {
        // The loop takes every connection waiting behind one signal. Each passes to the handler as
        // a unique_ptr, so a handler that lets it go closes that connection. The loop then asks
        // server_ again, so the handler must not destroy this listener.
        QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                onConnection_(std::make_unique<TcpConnection>(socket));
        });
    }
    ~TcpListener() override { server_->close(); }
    // The port really in use: after listening on port 0 it is the one the system picked.
    std::uint16_t port() const override { return server_->serverPort(); }

private:
    std::unique_ptr<QTcpServer> server_;
    ConnectionHandler onConnection_;
};

class QtLanSockets final : public LanSockets {
public:
    QList<LanInterface> interfaces() const override {
        QList<LanInterface> listed;
        const auto all = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& networkInterface : all) {
            LanInterface entry{networkInterface.name(), networkInterface.index(), {}};
            const auto entries = networkInterface.addressEntries();
            for (const QNetworkAddressEntry& address : entries) {
                if (address.ip().isLoopback()) continue;
                entry.addresses << address.ip().toString();
            }
            listed << entry;
        }
        return listed;
    }

    std::unique_ptr<DatagramSender> openSender(const NetworkAddress& local) const override {
        const QHostAddress address(local.text);
        auto socket = std::make_unique<QUdpSocket>();
        // Port 0 lets the system pick a free one, and binding to the local address makes it the
        // source of what is sent. A failure gives null without a reason.
        if (!socket->bind(address, 0, QAbstractSocket::ShareAddress)) return nullptr;
        // A time to live of 1 keeps multicast datagrams from passing a router. It is set after
        // bind() because the option reaches only a socket that already exists in the system.
        socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
        // Out through the interface that carries the address, not wherever the routes would send it.
        const auto all = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& networkInterface : all) {
            const auto entries = networkInterface.addressEntries();
            const bool carries =
                std::any_of(entries.begin(), entries.end(),
                            [&address](const QNetworkAddressEntry& entry) { return entry.ip() == address; });
            if (carries) {
                socket->setMulticastInterface(networkInterface);
                break;
            }
        }
        return std::make_unique<UdpSender>(std::move(socket));
    }

    std::unique_ptr<DatagramListener> openListener(std::uint16_t port, const NetworkAddress& group,
                                                   const QList<LanInterface>& interfaces,
                                                   qsizetype maxDatagramBytes, DatagramHandler onDatagram,
                                                   SocketFailure& failure) const override {
        const QHostAddress groupAddress(group.text);
        auto socket = std::make_unique<QUdpSocket>();
        // Qt joins an IPv4 group only on a socket bound to IPv4, not on a dual-mode one, and only
        // after bind(). ShareAddress allows other sockets on this device that share likewise to
        // use the same port.
        if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), port, QAbstractSocket::ShareAddress)) {
            failure.reason = socket->errorString();
            return nullptr;
        }
        bool joined = false;
        for (const LanInterface& entry : interfaces) {
            // Only the index of the entry is used. It may be stale, since an interface can
            // disappear after it was listed, hence the validity check.
            const QNetworkInterface networkInterface = QNetworkInterface::interfaceFromIndex(entry.index);
            // One joined interface is enough: of three entries, one gone, one refused and one
            // joined still make a working listener, and the refusal is not reported.
            if (networkInterface.isValid() && socket->joinMulticastGroup(groupAddress, networkInterface))
                joined = true;
        }
        // With an empty list, or when no listed interface could be joined, the system chooses the
        // interface. Only if that fails too does the caller get null, with the error of this last
        // attempt.
        if (!joined && !socket->joinMulticastGroup(groupAddress)) {
            failure.reason = socket->errorString();
            return nullptr;
        }
        return std::make_unique<UdpListener>(std::move(socket), maxDatagramBytes, std::move(onDatagram));
    }

    std::unique_ptr<ConnectionListener> listen(const NetworkAddress& address, std::uint16_t port,
                                               ConnectionHandler onConnection,
                                               SocketFailure& failure) const override {
        auto server = std::make_unique<QTcpServer>();
        if (!server->listen(QHostAddress(address.text), port)) {
            // The second value is true only when the address is already in use, so the caller can
            // tell that case from other failures.
            failure = {server->errorString(), server->serverError() == QAbstractSocket::AddressInUseError};
            return nullptr;
        }
        // The signal is connected only after listening began, yet no connection is missed:
        // newConnection comes from the event loop, which does not run in between.
        return std::make_unique<TcpListener>(std::move(server), std::move(onConnection));
    }
};

}  // namespace
}  // namespace sk

// C linkage and default visibility keep this name findable in the built library. The object is
// made on the first call and lives until the program ends; callers do not own it.
extern "C" __attribute__((visibility("default"))) const sk::LanSockets* sk_lan_sockets() {
    static const sk::QtLanSockets sockets;
    return &sockets;
}
