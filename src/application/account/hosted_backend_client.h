#pragma once

#include <QString>

namespace sk {

// Where the hosted backend is and the key a client may show it. The key is the project's
// publishable client key, never a secret; both come from the build's settings.
struct HostedBackendSettings {
    QString endpoint;
    QString publishableKey;

    bool isComplete() const { return !endpoint.trimmed().isEmpty() && !publishableKey.trimmed().isEmpty(); }
};

// The program's client of the hosted backend (sign-in, online sync), made once at start-up.
// Initialising it sets it up and starts restoring a saved sign-in; it throws when it cannot.
class HostedBackendClient {
public:
    virtual ~HostedBackendClient() = default;
    virtual void initialize(const HostedBackendSettings& settings) = 0;
    virtual bool isConfigured() const = 0;
};

// The client while the program has no hosted account support: initialising keeps nothing and
// nothing is ever signed in.
class NotConfiguredHostedBackendClient final : public HostedBackendClient {
public:
    void initialize(const HostedBackendSettings&) override {}
    bool isConfigured() const override { return false; }
};

}  // namespace sk
