#pragma once

#include "core/time/timestamp.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

namespace sk {

// A sharing device heard on the network, as its latest announcement described it.
struct LocalSyncDiscoveredHost {
    QString sessionId;
    QString ownerUserId;
    QString deviceId;
    QString deviceLabel;
    QStringList endpoints;  // never empty: each a host, ":" and a port, in the order to try
    std::int64_t sizeBytes = 0;  // 0 when not announced
    Timestamp expiresAt;
    Timestamp lastSeenAt;

    bool operator==(const LocalSyncDiscoveredHost&) const = default;
};

// Whose senders to list, leaving out this device's own: the key of the discovered senders.
struct LocalSyncDiscoveryRequest {
    QString userId;
    std::optional<QString> currentDeviceId;

    bool operator==(const LocalSyncDiscoveryRequest&) const = default;
    // By user id, then no device before any device, then device id: an order for keyed maps.
    bool operator<(const LocalSyncDiscoveryRequest& other) const {
        return std::tie(userId, currentDeviceId) < std::tie(other.userId, other.currentDeviceId);
    }
};

// Over both fields, so that equal requests hash alike.
inline std::size_t qHash(const LocalSyncDiscoveryRequest& request, std::size_t seed = 0) {
    return qHashMulti(seed, request.userId, request.currentDeviceId.has_value(), request.currentDeviceId.value_or(QString()));
}

// A package downloaded from a sender: the file it was written to (in the program's temporary
// folder), its name as the sender gave it and the host, ":" and port it came from.
struct LocalSyncDownloadResult {
    QString filePath;
    QString filename;
    QString sourceAddress;

    bool operator==(const LocalSyncDownloadResult&) const = default;
};

}  // namespace sk

template <>
struct std::hash<sk::LocalSyncDiscoveryRequest> {
    std::size_t operator()(const sk::LocalSyncDiscoveryRequest& request) const noexcept { return sk::qHash(request); }
};
