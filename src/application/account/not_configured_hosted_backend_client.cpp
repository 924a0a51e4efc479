/*
 * Stands in for the hosted backend client when no backend is set up. Calls that need a backend end
 * in a StateError through one helper, while refreshing the session, taking a sign-in link and
 * signing out finish quietly, so start-up and sign-out paths need no special case.
 */
#include "application/account/hosted_backend_client.h"

#include "domain/common/result.h"

namespace sk {
namespace {

// Being noreturn, it leaves the co_return after each call unreached; that statement still matters,
// because it makes the method a coroutine, so the error is delivered through the task when
// awaited.
[[noreturn]] void notSetUp() { throw StateError(QStringLiteral("The hosted backend is not set up.")); }

}  // namespace

QCoro::Task<std::optional<HostedSession>> NotConfiguredHostedBackendClient::refreshSession() {
    co_return std::nullopt;
}
QCoro::Task<SignUpAnswer> NotConfiguredHostedBackendClient::signUp(QString, QString, Json, QString) {
    notSetUp();
    co_return {};
}
QCoro::Task<HostedSession> NotConfiguredHostedBackendClient::signInWithPassword(QString, QString) {
    notSetUp();
    co_return {};
}
QCoro::Task<bool> NotConfiguredHostedBackendClient::signInWithOAuth(QString, QString) {
    notSetUp();
    co_return false;
}
QCoro::Task<void> NotConfiguredHostedBackendClient::resetPasswordForEmail(QString, QString) {
    notSetUp();
    co_return;
}
// The link is not looked at: with no backend, no sign-in can be waiting for it.
QCoro::Task<SignInLinkOutcome> NotConfiguredHostedBackendClient::takeSignInLink(QUrl) {
    co_return SignInLinkOutcome::noPendingFlow;
}
QCoro::Task<HostedUser> NotConfiguredHostedBackendClient::fetchUser() {
    notSetUp();
    co_return {};
}
QCoro::Task<HostedUser> NotConfiguredHostedBackendClient::updateUserMetadata(Json) {
    notSetUp();
    co_return {};
}
QCoro::Task<void> NotConfiguredHostedBackendClient::signOut() { co_return; }
QCoro::Task<Json> NotConfiguredHostedBackendClient::select(QString, QString, std::vector<std::pair<QString, QString>>) {
    notSetUp();
    co_return {};
}
QCoro::Task<Json> NotConfiguredHostedBackendClient::rpc(QString, Json) {
    notSetUp();
    co_return {};
}
QCoro::Task<Json> NotConfiguredHostedBackendClient::invokeFunction(QString, Json) {
    notSetUp();
    co_return {};
}

}  // namespace sk
