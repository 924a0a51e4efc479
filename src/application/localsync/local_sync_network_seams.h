#pragma once

#include "application/connections/lan_sockets.h"
#include "domain/common/result.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>

namespace sk {

// This device's sockets on its local network; the connections module is loaded at the first call.
// Null when it is missing: then no interface is listed and no socket opens, as without a network.
const LanSockets* localSyncLanSockets();
// Why a socket did not open when the connections module is missing.
QString localSyncMissingSocketsText();

// Lists this device's network interfaces.
class LanInterfaceSource {
public:
    virtual ~LanInterfaceSource() = default;
    virtual QList<LanInterface> interfaces() const = 0;
};

// The system's listing (LanSockets::interfaces).
class SystemLanInterfaceSource final : public LanInterfaceSource {
public:
    QList<LanInterface> interfaces() const override;
};

// Random numbers for pairing codes and session identifiers; the real one is the system's
// cryptographically secure source.
class SecureRandom {
public:
    virtual ~SecureRandom() = default;
    // Uniform over 0 to 4294967295.
    virtual std::uint32_t next32() = 0;
};

class SystemSecureRandom final : public SecureRandom {
public:
    std::uint32_t next32() override;
};

// A hook around watching for senders, for platforms that must prepare before they can receive
// multicast. Each operation answers an error text on failure.
class LocalSyncDiscoverySupport {
public:
    virtual ~LocalSyncDiscoverySupport() = default;
    virtual QCoro::Task<Result<Unit, QString>> acquire() = 0;
    virtual QCoro::Task<Result<Unit, QString>> release() = 0;
};

// Nothing to prepare on this platform: both operations succeed at once.
class NoOpLocalSyncDiscoverySupport final : public LocalSyncDiscoverySupport {
public:
    QCoro::Task<Result<Unit, QString>> acquire() override;
    QCoro::Task<Result<Unit, QString>> release() override;
};

// Datagrams above this size are dropped unread.
inline constexpr qsizetype kLocalSyncMaxDatagramBytes = 8 * 1024;

// UDP sockets: senders whose datagrams stay on the local segment (hop limit 1) and listeners that
// join a multicast group.
class DatagramTransport {
public:
    virtual ~DatagramTransport() = default;
    // A sender bound to the address on a port the system picks; none when it cannot be bound.
    virtual std::unique_ptr<DatagramSender> openSender(const NetworkAddress& local) = 0;
    // Listens on every IPv4 address at the port and joins the group on each interface, skipping
    // those where joining fails; when none joined, joins it without naming one. Fails with the
    // reason when the port cannot be bound or no join succeeded.
    virtual Result<std::unique_ptr<DatagramListener>, QString> openListener(std::uint16_t port, const NetworkAddress& group,
                                                                            const QList<LanInterface>& interfaces,
                                                                            DatagramHandler onDatagram) = 0;
};

// The system's UDP sockets (LanSockets); without the connections module no sender is bound and
// listening fails.
class UdpDatagramTransport final : public DatagramTransport {
public:
    std::unique_ptr<DatagramSender> openSender(const NetworkAddress& local) override;
    Result<std::unique_ptr<DatagramListener>, QString> openListener(std::uint16_t port, const NetworkAddress& group,
                                                                    const QList<LanInterface>& interfaces,
                                                                    DatagramHandler onDatagram) override;
};

}  // namespace sk
