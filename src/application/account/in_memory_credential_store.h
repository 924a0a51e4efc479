#pragma once

#include "application/account/credential_store.h"

#include <QHash>

namespace sk {

// Secrets kept in memory, for tests and benchmarks: one instance stands for the secret service
// across "restarts" of the objects that use it. `refuse()` makes it behave as a computer without
// a secret service: every call answers `unavailable` and nothing is kept.
class InMemoryCredentialStore final : public CredentialStore {
public:
    QCoro::Task<Result<std::optional<QString>, CredentialStoreFailure>> read(QString key) override {
        if (refusing_) co_return Failure{CredentialStoreFailure::unavailable};
        const auto found = secrets_.constFind(key);
        co_return Success{found == secrets_.cend() ? std::nullopt : std::optional<QString>(*found)};
    }
    QCoro::Task<Result<Unit, CredentialStoreFailure>> write(QString key, QString secret) override {
        if (refusing_) co_return Failure{CredentialStoreFailure::unavailable};
        secrets_.insert(key, secret);
        co_return Success{Unit{}};
    }
    QCoro::Task<Result<Unit, CredentialStoreFailure>> remove(QString key) override {
        if (refusing_) co_return Failure{CredentialStoreFailure::unavailable};
        secrets_.remove(key);
        co_return Success{Unit{}};
    }

    void refuse() { refusing_ = true; }
    const QHash<QString, QString>& secrets() const { return secrets_; }

private:
    QHash<QString, QString> secrets_;
    bool refusing_ = false;
};

}  // namespace sk
