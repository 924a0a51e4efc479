#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// How the status types read the server's JSON: each member under its camel-case key, or under its
// snake-case key when the camel-case one is missing or null. Texts are the value's text form
// trimmed, an empty one counting as missing; integers as they are, other numbers cut toward zero,
// texts parsed; times parsed as ISO-8601 in UTC. A member that does not read takes its default.

// One device that has synced with the account.
struct OnlineSyncDeviceSummary {
    static inline const QString kUnknownDevice = QStringLiteral("Unknown device");

    QString deviceId;
    QString deviceLabel = kUnknownDevice;
    std::optional<QString> appVersion;
    std::optional<QString> platform;
    std::optional<Timestamp> lastSeenAt;
    std::optional<std::int64_t> lastPulledRevision;
    std::optional<std::int64_t> lastPushedRevision;

    bool operator==(const OnlineSyncDeviceSummary&) const = default;

    static OnlineSyncDeviceSummary fromJson(const Json& json);
    // Every field in this order under its camel-case key; none as null.
    Json toJson() const;
};

// The server's description of the latest full snapshot of the account (shown, never made here).
struct OnlineSyncSnapshotSummary {
    static inline const QString kDefaultFilename = QStringLiteral("online-sync.kall");

    QString id;
    std::int64_t revision = 0;
    std::optional<std::int64_t> baseRevision;
    QString filename = kDefaultFilename;
    std::int64_t sizeBytes = 0;
    QString sha256;
    QString deviceId;
    Timestamp createdAt;  // 1970-01-01T00:00:00Z when unreadable
    QString deviceLabel = OnlineSyncDeviceSummary::kUnknownDevice;
    QString appVersion;
    std::optional<QString> exportId;
    // Only integer-readable entries are kept.
    QMap<QString, std::int64_t> entityCounts;
    std::optional<Timestamp> supersededAt;

    bool operator==(const OnlineSyncSnapshotSummary&) const = default;

    static OnlineSyncSnapshotSummary fromJson(const Json& json);
    Json toJson() const;
};

// The server's status of the account, kept under kCacheKey for display when it cannot be reached.
struct OnlineSyncStatus {
    static inline const QString kCacheKey = QStringLiteral("online_sync.status_cache");

    std::int64_t storageBudgetBytes = 0;
    std::int64_t storageUsedBytes = 0;
    std::optional<Timestamp> lastPushAt;
    std::optional<Timestamp> lastPullAt;
    std::int64_t latestRevision = 0;
    std::vector<OnlineSyncDeviceSummary> devices;  // only when "devices" is a list; non-objects left out
    std::optional<OnlineSyncSnapshotSummary> latestSnapshot;  // only when it is an object

    // Budget minus used, at least 0; never read from the JSON.
    std::int64_t storageRemainingBytes() const;

    bool operator==(const OnlineSyncStatus&) const = default;

    static OnlineSyncStatus fromJson(const Json& json);
    // "storageBudgetBytes", "storageUsedBytes", "storageRemainingBytes", "lastPushAt", "lastPullAt",
    // "latestRevision", "devices", "latestSnapshot" in this order; times as UTC ISO-8601 or null.
    Json toJson() const;
};

}  // namespace sk
