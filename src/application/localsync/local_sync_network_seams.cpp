#include "application/localsync/local_sync_network_seams.h"

#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QUdpSocket>
#include <QRandomGenerator>

#include <algorithm>

namespace sk {

QList<LanInterface> SystemLanInterfaceSource::interfaces() const {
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

std::uint32_t SystemSecureRandom::next32() { return QRandomGenerator::system()->generate(); }

QCoro::Task<Result<Unit, QString>> NoOpLocalSyncDiscoverySupport::acquire() { co_return Success(Unit{}); }
QCoro::Task<Result<Unit, QString>> NoOpLocalSyncDiscoverySupport::release() { co_return Success(Unit{}); }

namespace {

class UdpSender final : public DatagramSender {
public:
    explicit UdpSender(std::unique_ptr<QUdpSocket> socket) : socket_(std::move(socket)) {}
    bool send(const QByteArray& datagram, const QHostAddress& to, std::uint16_t port) override {
        return socket_->writeDatagram(datagram, to, port) == datagram.size();
    }

private:
    std::unique_ptr<QUdpSocket> socket_;
};

class UdpListener final : public DatagramListener {
public:
    UdpListener(std::unique_ptr<QUdpSocket> socket, DatagramHandler onDatagram)
        : socket_(std::move(socket)), onDatagram_(std::move(onDatagram)) {
        QObject::connect(socket_.get(), &QUdpSocket::readyRead, socket_.get(), [this] { readPending(); });
    }

private:
    void readPending() {
        while (socket_->hasPendingDatagrams()) {
            const qint64 size = socket_->pendingDatagramSize();
            QHostAddress source;
            if (size < 0 || size > kLocalSyncMaxDatagramBytes) {
                socket_->readDatagram(nullptr, 0);
                continue;
            }
            QByteArray datagram(static_cast<qsizetype>(size), Qt::Uninitialized);
            if (socket_->readDatagram(datagram.data(), size, &source) != size) continue;
            onDatagram_(datagram, source);
        }
    }

    std::unique_ptr<QUdpSocket> socket_;
    DatagramHandler onDatagram_;
};

}  // namespace

std::unique_ptr<DatagramSender> UdpDatagramTransport::openSender(const QHostAddress& local) {
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(local, 0, QAbstractSocket::ShareAddress)) return nullptr;
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, 1);
    // Out through the interface that carries the address, not wherever the routes would send it.
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : all) {
        const auto entries = networkInterface.addressEntries();
        const bool carries = std::any_of(entries.begin(), entries.end(),
                                         [&local](const QNetworkAddressEntry& entry) { return entry.ip() == local; });
        if (carries) {
            socket->setMulticastInterface(networkInterface);
            break;
        }
    }
    return std::make_unique<UdpSender>(std::move(socket));
}

Result<std::unique_ptr<DatagramListener>, QString> UdpDatagramTransport::openListener(
    std::uint16_t port, const QHostAddress& group, const QList<LanInterface>& interfaces, DatagramHandler onDatagram) {
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), port, QAbstractSocket::ShareAddress)) {
        return Failure(socket->errorString());
    }
    bool joined = false;
    for (const LanInterface& entry : interfaces) {
        const QNetworkInterface networkInterface = QNetworkInterface::interfaceFromIndex(entry.index);
        if (networkInterface.isValid() && socket->joinMulticastGroup(group, networkInterface)) joined = true;
    }
    if (!joined && !socket->joinMulticastGroup(group)) return Failure(socket->errorString());
    return Success(std::unique_ptr<DatagramListener>(std::make_unique<UdpListener>(std::move(socket), std::move(onDatagram))));
}

}  // namespace sk
