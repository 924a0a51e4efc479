#pragma once

#include "application/account/credential_store.h"

namespace sk {

// The system's secret service (the secrets module's QtKeychain: the desktop's Secret Service
// or KWallet, application/secrets/system_secrets.h), under one service name per user and data
// folder. Never falls back to a plain file: where no secret service answers, or the module is
// missing, every call fails with `unavailable`. The module is loaded by the first call.
class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString serviceName) : service_(std::move(serviceName)) {}

    QCoro::Task<Result<std::optional<QString>, CredentialStoreFailure>> read(QString key) override;
    QCoro::Task<Result<Unit, CredentialStoreFailure>> write(QString key, QString secret) override;
    QCoro::Task<Result<Unit, CredentialStoreFailure>> remove(QString key) override;

private:
    QString service_;
};

}  // namespace sk
