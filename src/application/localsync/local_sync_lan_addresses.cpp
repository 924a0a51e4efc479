/*
 * Decides from their text which addresses and host names belong to the local network, and builds
 * clean lists from them. The octet parser underlies the range tests, which LanHostPolicy combines
 * into its own verdict. The two list functions take that policy, so one override of isRoutable
 * changes what both let through. Nothing here looks up a name or opens a socket.
 */
#include "application/localsync/local_sync_lan_addresses.h"

#include <QUrl>

#include <algorithm>

namespace sk {

std::optional<std::array<int, 4>> tryParseLocalSyncIpv4Octets(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    std::array<int, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts[i];
        // At most three digits keeps the value at 999 or less, so the sum below cannot overflow.
        // Leading zeros are read as decimal: "010" is 10.
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            // Compares with ASCII digits, which shuts out signs, spaces and the digits of other
            // scripts.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255) return std::nullopt;
        octets[static_cast<std::size_t>(i)] = value;
    }
    return octets;
}

bool isLocalSyncRoutableLanIpv4(const QString& text) {
    const auto octets = tryParseLocalSyncIpv4Octets(text);
    if (!octets) return false;
    const int a = (*octets)[0];
    const int b = (*octets)[1];
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

bool isLocalSyncLinkLocalIpv4(const QString& text) {
    const auto octets = tryParseLocalSyncIpv4Octets(text);
    return octets && (*octets)[0] == 169 && (*octets)[1] == 254;
}

bool isLocalSyncPrivateLanIpv4(const QString& text) {
    return isLocalSyncRoutableLanIpv4(text) || isLocalSyncLinkLocalIpv4(text);
}

namespace {

// A name never holds a colon, an IPv6 address always does; an IPv4 address is read in the dotted
// form alone, the one a URL's host is normalised to.
bool isSupportedHostUnder(const QString& host, const std::function<bool(const QString&)>& privateIpv4) {
    if (host.contains(QLatin1Char(':'))) return false;
    if (tryParseLocalSyncIpv4Octets(host)) return privateIpv4(host);
    return host.toLower().endsWith(QStringLiteral(".local"));
}

}  // namespace

bool isLocalSyncSupportedLanHost(const QString& host) { return isSupportedHostUnder(host, isLocalSyncPrivateLanIpv4); }

// Goes through admitsPeer, and so through the virtual isRoutable, which lets a subclass widen the
// accepted addresses.
bool LanHostPolicy::isSupportedHost(const QString& host) const {
    return isSupportedHostUnder(host, [this](const QString& ipv4) { return admitsPeer(ipv4); });
}

QStringList prioritizeLocalSyncLanAddresses(const QStringList& addresses, const LanHostPolicy& policy) {
    QStringList routable;
    QStringList linkLocal;
    for (const QString& raw : addresses) {
        const QString address = raw.trimmed();
        if (address.isEmpty()) continue;
        QStringList* into = policy.isRoutable(address) ? &routable : policy.isLinkLocal(address) ? &linkLocal : nullptr;
        if (into && !into->contains(address)) into->append(address);
    }
    QStringList chosen = routable.isEmpty() ? linkLocal : routable;
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

QStringList mergeLocalSyncDiscoveryEndpoints(const QStringList& advertised, std::int64_t port,
                                             const QString& sourceAddress, const LanHostPolicy& policy) {
    // Placed first so that the address actually heard from is not crowded out by the cap.
    QStringList offered{sourceAddress + QLatin1Char(':') + QString::number(port)};
    offered += advertised;
    QStringList endpoints;
    for (const QString& raw : offered) {
        // Counts accepted endpoints, so refused or repeated entries do not use up a place.
        if (endpoints.size() >= kLocalSyncMaxEndpointsPerSender) break;
        const QString text = raw.trimmed();
        if (text.isEmpty()) continue;
        const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
            !url.userInfo().isEmpty()) {
            continue;
        }
        const QString host = url.host();
        if (!policy.isSupportedHost(host)) continue;
        // Built from the parsed host, which QUrl writes in lower case, so "Desk.local" and
        // "desk.local:45877" both become "desk.local:45877" and are listed once.
        const QString endpoint = host + QLatin1Char(':') + QString::number(url.port(kLocalSyncDefaultHttpPort));
        if (!endpoints.contains(endpoint)) endpoints << endpoint;
    }
    return endpoints;
}

}  // namespace sk
