/*
 * Turns the secret service's callbacks into coroutines that the credential store can await. Each
 * store method wraps its request in a lambda and hands it to `ask`, which finds the module's
 * object and awaits a SecretRequest. The answer then travels back through a state shared by the
 * awaiter and the callback, and the method maps its outcome to a Result.
 */
#include "app/keychain_credential_store.h"

#include "application/secrets/secrets_module.h"
#include "application/secrets/system_secrets.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace sk {
namespace {

CredentialStoreFailure failureOf(SecretOutcome outcome) {
    return outcome == SecretOutcome::noSecretService ? CredentialStoreFailure::unavailable
                                                     : CredentialStoreFailure::failed;
}

// Awaits the secret service's answer to one request, which may come during the call that makes it.
// A request whose coroutine was destroyed meanwhile answers no one.
class SecretRequest {
public:
    using Make = std::function<void(const SystemSecrets& secrets, SystemSecrets::Answered answered)>;

    SecretRequest(const SystemSecrets& secrets, Make make)
        : secrets_(&secrets), make_(std::move(make)), state_(std::make_shared<State>()) {}
    // Moved, as GCC moves an awaiter into the coroutine's frame; the moved-from one answers no one.
    SecretRequest(SecretRequest&&) noexcept = default;
    SecretRequest& operator=(SecretRequest&&) = delete;
    // Clearing the handle keeps a late answer from resuming a coroutine frame that no longer
    // exists. A moved-from request has no state left to clear.
    ~SecretRequest() {
        if (state_) state_->waiting = {};
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        // The callback holds the shared state and not `this`, so it can still run after the
        // request is destroyed.
        make_(*secrets_, [state = state_](const SecretAnswer& answer) {
            state->answer = answer;
            // The handle is taken out before resuming, so a second answer would find none and
            // resume nothing.
            if (const std::coroutine_handle<> resumed = std::exchange(state->waiting, {})) resumed.resume();
        });
        // An answer that came during make_ found no handle and resumed nobody, so returning false
        // carries on at once. Storing the handle before the call would let such an answer resume
        // the coroutine, and perhaps destroy this object, while this function still runs.
        if (state_->answer) return false;
        state_->waiting = waiting;
        return true;
    }
    // The answer is set on both ways here: before await_suspend returned false, or just before the
    // callback resumed the coroutine.
    SecretAnswer await_resume() const { return *state_->answer; }

private:
    struct State {
        std::optional<SecretAnswer> answer;
        std::coroutine_handle<> waiting;
    };

    const SystemSecrets* secrets_;
    Make make_;
    std::shared_ptr<State> state_;
};

// The answer to the request; no secret service without the secrets module.
QCoro::Task<SecretAnswer> ask(SecretRequest::Make make) {
    const auto* secrets = secretsModule().object<SystemSecrets>("sk_system_secrets");
    if (!secrets) co_return SecretAnswer{SecretOutcome::noSecretService, {}};
    co_return co_await SecretRequest(*secrets, std::move(make));
}

}  // namespace

QCoro::Task<Result<std::optional<QString>, CredentialStoreFailure>> KeychainCredentialStore::read(QString key) {
    // The service and key are copied into the lambda, so the request does not lean on this store's
    // members.
    QCoro::Task<SecretAnswer> asking =
        ask([service = service_, key](const SystemSecrets& secrets, SystemSecrets::Answered answered) {
            secrets.read(service, key, std::move(answered));
        });
    const SecretAnswer answer = co_await std::move(asking);
    // A missing entry is a success with an empty optional, which lets callers tell "nothing
    // stored" from a service that failed.
    if (answer.outcome == SecretOutcome::notFound) co_return Success{std::optional<QString>()};
    if (answer.outcome != SecretOutcome::done) co_return Failure{failureOf(answer.outcome)};
    co_return Success{std::optional<QString>(answer.secret)};
}

QCoro::Task<Result<Unit, CredentialStoreFailure>> KeychainCredentialStore::write(QString key, QString secret) {
    QCoro::Task<SecretAnswer> asking = ask(
        [service = service_, key, secret](const SystemSecrets& secrets, SystemSecrets::Answered answered) {
            secrets.write(service, key, secret, std::move(answered));
        });
    const SecretAnswer answer = co_await std::move(asking);
    if (answer.outcome != SecretOutcome::done) co_return Failure{failureOf(answer.outcome)};
    co_return Success{Unit{}};
}

QCoro::Task<Result<Unit, CredentialStoreFailure>> KeychainCredentialStore::remove(QString key) {
    QCoro::Task<SecretAnswer> asking =
        ask([service = service_, key](const SystemSecrets& secrets, SystemSecrets::Answered answered) {
            secrets.remove(service, key, std::move(answered));
        });
    const SecretAnswer answer = co_await std::move(asking);
    // Removing a key that is not there also succeeds, so removing the same key twice gives Unit
    // both times.
    if (answer.outcome != SecretOutcome::done && answer.outcome != SecretOutcome::notFound)
        co_return Failure{failureOf(answer.outcome)};
    co_return Success{Unit{}};
}

}  // namespace sk
