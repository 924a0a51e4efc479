#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What the sync server announces after one of the user's devices pushed: the account's latest
// revision now. It only says that something newer exists.
struct OnlineSyncRealtimeHint {
    QString userId;
    std::int64_t latestRevision = 0;
    std::optional<QString> sourceDeviceId;  // the device whose push made the revision

    bool operator==(const OnlineSyncRealtimeHint&) const = default;

    // Reads a broadcast message: its "payload" object when it has one, else the message itself;
    // "userId"/"user_id" (a non-blank text, trimmed), "latestRevision"/"latest_revision" (an
    // integer, another number truncated, or a numeric text) and "sourceDeviceId"/
    // "source_device_id" (a non-blank text, trimmed). The camel-case key gives way to the
    // snake-case one when its value is missing or unreadable. None without a user id or revision.
    static std::optional<OnlineSyncRealtimeHint> fromPayload(const Json& message);
};

// The hints of one user's account, as the hosted backend delivers them.
class OnlineSyncRealtimeHintService {
public:
    virtual ~OnlineSyncRealtimeHintService() = default;

    // Starts listening for the user's hints; each one reaches `handlers.onValue` in the order the
    // backend delivered it, on the main thread. The stream never reports an error and never ends
    // by itself; destroying (or cancelling) the subscription ends everything it started.
    [[nodiscard]] virtual WatchSubscription watchHintsForUser(const QString& userId,
                                                              WatchHandlers<OnlineSyncRealtimeHint> handlers) = 0;
};

}  // namespace sk
