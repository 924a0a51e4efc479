#pragma once

#include <QString>

namespace sk {

// An IP address as the connections module's sockets take and hand it out (lan_sockets.h): its text
// in the usual form ("192.168.1.20", "fe80::1") and its protocol. The sockets read the text as the
// system does; an IPv4 address mapped into IPv6 that they hand out comes as the IPv4 address.
struct NetworkAddress {
    enum class Protocol { ipv4, ipv6 };

    QString text;
    Protocol protocol = Protocol::ipv4;

    // "0.0.0.0": every IPv4 address of this device.
    static NetworkAddress anyIpv4() { return {QStringLiteral("0.0.0.0"), Protocol::ipv4}; }

    bool isIpv4() const { return protocol == Protocol::ipv4; }
    bool operator==(const NetworkAddress&) const = default;
};

}  // namespace sk
