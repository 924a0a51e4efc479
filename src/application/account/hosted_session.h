#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// The backend's user record as the authentication answers it. The maps are JSON objects, or
// null when the record has none (the user metadata and the identities may be absent).
struct HostedUser {
    QString id;
    std::optional<QString> email;
    std::optional<QString> emailConfirmedAt;
    Json appMetadata = Json::object();
    Json userMetadata = nullptr;
    Json identities = nullptr;  // a list of {"provider": ..., "identity_data": {...}}

    bool operator==(const HostedUser&) const = default;

    // The record read from the backend's JSON; none without a text "id".
    static std::optional<HostedUser> fromJson(const Json& record);
};

// A signed-in session. The access token lives in memory only; the refresh token goes to the
// credential store and nowhere else. Neither may reach a log line, a URL or a file.
struct HostedSession {
    QString accessToken;
    QString refreshToken;
    Timestamp expiresAt;  // by this computer's clock, from the answer's lifetime
    HostedUser user;

    bool operator==(const HostedSession&) const = default;
};

}  // namespace sk
