/*
 * Connects the Local Sync interfaces to the system's sockets and random source. The socket calls
 * ask localSyncLanSockets anew each time and handle null themselves, so a missing module shows up
 * as an empty list, a null sender or a failure text.
 */
#include "application/localsync/local_sync_network_seams.h"

#include "application/connections/connections_module.h"

#include <QRandomGenerator>

namespace sk {

const LanSockets* localSyncLanSockets() { return connectionsModule().object<LanSockets>("sk_lan_sockets"); }

QString localSyncMissingSocketsText() {
    return QStringLiteral("Local network connections are not available.");
}

QList<LanInterface> SystemLanInterfaceSource::interfaces() const {
    const LanSockets* sockets = localSyncLanSockets();
    return sockets ? sockets->interfaces() : QList<LanInterface>();
}

// The system generator draws from the operating system's secure source, unlike
// QRandomGenerator::global, which is a seeded pseudo-random one.
std::uint32_t SystemSecureRandom::next32() { return QRandomGenerator::system()->generate(); }

QCoro::Task<Result<Unit, QString>> NoOpLocalSyncDiscoverySupport::acquire() { co_return Success(Unit{}); }
QCoro::Task<Result<Unit, QString>> NoOpLocalSyncDiscoverySupport::release() { co_return Success(Unit{}); }

std::unique_ptr<DatagramSender> UdpDatagramTransport::openSender(const NetworkAddress& local) {
    const LanSockets* sockets = localSyncLanSockets();
    // Null covers a missing module as well as a failed bind; callers cannot tell the two apart.
    return sockets ? sockets->openSender(local) : nullptr;
}

Result<std::unique_ptr<DatagramListener>, QString> UdpDatagramTransport::openListener(
    std::uint16_t port, const NetworkAddress& group, const QList<LanInterface>& interfaces,
    DatagramHandler onDatagram) {
    const LanSockets* sockets = localSyncLanSockets();
    if (!sockets) return Failure(localSyncMissingSocketsText());
    SocketFailure failure;
    // The size cap is handed down here, so the listener applies it before onDatagram sees
    // anything.
    auto listener = sockets->openListener(port, group, interfaces, kLocalSyncMaxDatagramBytes,
                                          std::move(onDatagram), failure);
    if (!listener) return Failure(failure.reason);
    return Success(std::move(listener));
}

}  // namespace sk
