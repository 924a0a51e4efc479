#include "app/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

#include <qcoro/qcorosignal.h>

namespace sk {
namespace {

CredentialStoreFailure failureOf(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable ? CredentialStoreFailure::unavailable : CredentialStoreFailure::failed;
}

// Runs the job, kept by the caller, and waits until it has finished.
template <class Job>
QCoro::Task<void> runKeychainJob(Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    if (!finished) co_await qCoro(&job, &QKeychain::Job::finished);
}

}  // namespace

QCoro::Task<Result<std::optional<QString>, CredentialStoreFailure>> KeychainCredentialStore::read(QString key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    co_await runKeychainJob(job);
    if (job.error() == QKeychain::EntryNotFound) co_return Success{std::optional<QString>()};
    if (job.error() != QKeychain::NoError) co_return Failure{failureOf(job.error())};
    co_return Success{std::optional<QString>(job.textData())};
}

QCoro::Task<Result<Unit, CredentialStoreFailure>> KeychainCredentialStore::write(QString key, QString secret) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(secret);
    co_await runKeychainJob(job);
    if (job.error() != QKeychain::NoError) co_return Failure{failureOf(job.error())};
    co_return Success{Unit{}};
}

QCoro::Task<Result<Unit, CredentialStoreFailure>> KeychainCredentialStore::remove(QString key) {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    co_await runKeychainJob(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        co_return Failure{failureOf(job.error())};
    co_return Success{Unit{}};
}

}  // namespace sk
