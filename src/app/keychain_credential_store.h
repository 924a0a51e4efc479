#pragma once

#include "application/account/credential_store.h"

namespace sk {

// The system's secret service (through QtKeychain: the desktop's Secret Service or KWallet),
// under one service name per user and data folder. Never falls back to a plain file: where no
// secret service answers, every call fails with `unavailable`.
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
