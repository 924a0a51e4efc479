#pragma once

#include "application/account/account_session.h"
#include "application/account/hosted_backend_client.h"

namespace sk {

// Who is signed in, as the hosted backend client's session says: the session user's id, none
// while signed out. `client` must outlive it.
class HostedAccountSession final : public AccountSession {
public:
    explicit HostedAccountSession(const HostedBackendClient& client) : client_(client) {}

    std::optional<QString> currentUserId() const override {
        const std::optional<HostedSession> session = client_.currentSession();
        if (!session) return std::nullopt;
        return session->user.id;
    }

private:
    const HostedBackendClient& client_;
};

}  // namespace sk
