#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

// The HTTP port a sharing device prefers, and the one an announced endpoint without a port means.
inline constexpr std::uint16_t kLocalSyncDefaultHttpPort = 45877;
// A sender is listed with at most this many endpoints, the address it was heard from first.
inline constexpr int kLocalSyncMaxEndpointsPerSender = 8;

// Four decimal parts of one to three digits, each from 0 to 255; anything else is none.
std::optional<std::array<int, 4>> tryParseLocalSyncIpv4Octets(const QString& text);
// 10.0.0.0/8, 172.16.0.0/12 and 192.168.0.0/16.
bool isLocalSyncRoutableLanIpv4(const QString& text);
// 169.254.0.0/16.
bool isLocalSyncLinkLocalIpv4(const QString& text);
// Routable or link-local.
bool isLocalSyncPrivateLanIpv4(const QString& text);
// A host to fetch from: an IP address only when it is a private IPv4 one (IPv6 is refused), a
// name only when it ends with ".local" in any case.
bool isLocalSyncSupportedLanHost(const QString& host);

// Which addresses count as this network's. The real one admits the private ranges; a test form
// may admit more (loopback), so that real sockets on 127.0.0.1 stand in for a network.
class LanHostPolicy {
public:
    virtual ~LanHostPolicy() = default;
    virtual bool isRoutable(const QString& ipv4) const { return isLocalSyncRoutableLanIpv4(ipv4); }
    bool isLinkLocal(const QString& ipv4) const { return isLocalSyncLinkLocalIpv4(ipv4); }
    // A peer that may talk to this device's Local Sync server.
    bool admitsPeer(const QString& ipv4) const { return isRoutable(ipv4) || isLinkLocal(ipv4); }
    // isLocalSyncSupportedLanHost, with the routable addresses of this policy.
    bool isSupportedHost(const QString& host) const;
};

// Trimmed, empty and non-LAN ones and repeats dropped; the routable ones when there is one,
// otherwise the link-local ones; sorted as text.
QStringList prioritizeLocalSyncLanAddresses(const QStringList& addresses, const LanHostPolicy& policy = LanHostPolicy());

// The endpoints of a sender: the address the datagram came from with the announced port first,
// then each announced endpoint; each read as the authority of an "http://" address, kept only
// for a supported host, given port 45877 when it names none, each once, at most eight.
QStringList mergeLocalSyncDiscoveryEndpoints(const QStringList& advertised, std::int64_t port,
                                             const QString& sourceAddress,
                                             const LanHostPolicy& policy = LanHostPolicy());

}  // namespace sk
