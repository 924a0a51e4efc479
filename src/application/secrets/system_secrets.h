#pragma once

#include <QString>

#include <functional>

namespace sk {

// How the system's secret service answered: done, nothing kept under the key, no secret service
// on this computer, or a failure (access refused, a broken entry).
enum class SecretOutcome { done, notFound, noSecretService, failed };

struct SecretAnswer {
    SecretOutcome outcome = SecretOutcome::failed;
    // The secret read; empty for a write or a removal.
    QString secret;
};

// The system's secret service (QtKeychain: the desktop's Secret Service or KWallet), never a
// plain file, each secret under a service name and a key. Every request is answered once, on the
// main thread, mostly through the event loop but possibly during the call that makes it. Made by
// the secrets module (secrets_module.h), entry "sk_system_secrets". Main thread only.
class SystemSecrets {
public:
    using Answered = std::function<void(const SecretAnswer& answer)>;

    virtual ~SystemSecrets() = default;
    virtual void read(const QString& service, const QString& key, Answered answered) const = 0;
    virtual void write(const QString& service, const QString& key, const QString& secret,
                       Answered answered) const = 0;
    virtual void remove(const QString& service, const QString& key, Answered answered) const = 0;
};

}  // namespace sk
