// The system's secret service, through QtKeychain's jobs.

#include "application/secrets/system_secrets.h"

#include <qt6keychain/keychain.h>

#include <type_traits>

namespace sk {
namespace {

// Only a missing entry and a missing secret store keep an outcome of their own. Every other error,
// a refused access among them, becomes failed.
SecretOutcome outcomeOf(QKeychain::Error error) {
    switch (error) {
        case QKeychain::NoError: return SecretOutcome::done;
        case QKeychain::EntryNotFound: return SecretOutcome::notFound;
        case QKeychain::NoBackendAvailable: return SecretOutcome::noSecretService;
        default: return SecretOutcome::failed;
    }
}

// Starts the job, which deletes itself once it has answered.
template <class Job>
void run(Job* job, const QString& key, SystemSecrets::Answered answered) {
    // With the fallback off, QtKeychain answers with an error when it finds no secret store,
    // instead of keeping the secret in plain settings.
    job->setInsecureFallback(false);
    job->setKey(key);
    // Connected before start() so that no answer can be missed. The handler owns the moved
    // callback, which therefore lives as long as the job does.
    QObject::connect(job, &QKeychain::Job::finished, job, [job, answered = std::move(answered)] {
        SecretAnswer answer{outcomeOf(job->error()), {}};
        // Only the read job has textData(), so the choice is made at compile time; a plain if
        // would not build for the write and delete jobs.
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
            if (answer.outcome == SecretOutcome::done) answer.secret = job->textData();
        }
        answered(answer);
    });
    job->start();
}

class KeychainSecrets final : public SystemSecrets {
public:
    void read(const QString& service, const QString& key, Answered answered) const override {
        run(new QKeychain::ReadPasswordJob(service), key, std::move(answered));
    }

    void write(const QString& service, const QString& key, const QString& secret,
               Answered answered) const override {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setTextData(secret);
        run(job, key, std::move(answered));
    }

    void remove(const QString& service, const QString& key, Answered answered) const override {
        run(new QKeychain::DeletePasswordJob(service), key, std::move(answered));
    }
};

}  // namespace
}  // namespace sk

extern "C" __attribute__((visibility("default"))) const sk::SystemSecrets* sk_system_secrets() {
    // Built on the first call and kept until the program ends, so the caller must not delete it. C
    // linkage keeps the symbol's name exactly as written.
    static const sk::KeychainSecrets secrets;
    return &secrets;
}
