#pragma once

#include "application/account/hosted_session.h"
#include "domain/common/json.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// Where the hosted backend is and the key a client may show it. The key is the project's
// publishable client key, never a secret; both come from the build's settings or the runtime
// configuration.
struct HostedBackendSettings {
    QString endpoint;
    QString publishableKey;

    bool isComplete() const { return !endpoint.trimmed().isEmpty() && !publishableKey.trimmed().isEmpty(); }
    bool operator==(const HostedBackendSettings&) const = default;
};

// What changed about the sign-in, as the client announces it.
enum class AuthChange { initialSession, signedIn, tokenRefreshed, userUpdated, signedOut };

// What the backend answered a sign-up: the new user, and a session unless the e-mail must be
// confirmed first.
struct SignUpAnswer {
    std::optional<HostedUser> user;
    std::optional<HostedSession> session;
};

// How a sign-in link that came back to the program was taken.
enum class SignInLinkOutcome {
    signedIn,       // it answered a flow this program started; its code gave a session
    notSignInLink,  // not the sign-in redirect at all
    noPendingFlow,  // no flow of ours waits for it (never started, already taken, or too old)
    wrongState,     // a provider sign-in link whose state is not the one we sent
    refused,        // tokens in its fragment, or no code: never taken
    exchangeFailed  // the backend did not accept its code
};

// The program's client of the hosted backend, made once at start-up: the session (its access
// token in memory, its refresh token in the credential store), sign-in and sign-out, the
// signed-in user's record, table selects and remote procedures. Every request goes to the
// configured endpoint only, over https (http only to this computer). Failures of the backend throw
// HostedRequestError, transport failures HostedTransportError, calls that need a session without
// one StateError. Main thread only.
class HostedBackendClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sets the client up and starts restoring a kept sign-in (not awaited: `restored` tells when
    // it is done). Without complete settings, or with an address refused by
    // isAllowedHostedAddress, the client stays unconfigured and says so in the log.
    virtual void initialize(const HostedBackendSettings& settings) = 0;
    virtual bool isConfigured() const = 0;
    virtual HostedBackendSettings settings() const = 0;

    // The session of the moment, as it is (it may be about to expire).
    virtual std::optional<HostedSession> currentSession() const = 0;
    // Whether the session counts as expired: less than 30 s of it remain.
    virtual bool isExpiring(const HostedSession& session) const = 0;
    // Whether a sign-in is kept for the next start: false when no secret store answers.
    virtual bool sessionIsKept() const = 0;

    // Exchanges the refresh token for a new session. None when there is no session or the backend
    // refuses the token (the session then ends: signed out). Throws when the backend cannot be
    // reached. Concurrent calls share one exchange.
    virtual QCoro::Task<std::optional<HostedSession>> refreshSession() = 0;

    virtual QCoro::Task<SignUpAnswer> signUp(QString email, QString password, Json userMetadata,
                                             QString redirectTo) = 0;
    virtual QCoro::Task<HostedSession> signInWithPassword(QString email, QString password) = 0;
    // Starts a provider's sign-in in the browser; answers whether the browser could be opened.
    // The session comes later, by the sign-in link (takeSignInLink).
    virtual QCoro::Task<bool> signInWithOAuth(QString provider, QString redirectTo) = 0;
    // Asks the backend to send the password-reset e-mail, whose link comes back to the program.
    virtual QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo) = 0;
    // Takes a link that came back to the program, only when it answers a flow this program
    // started, and only once.
    virtual QCoro::Task<SignInLinkOutcome> takeSignInLink(QUrl link) = 0;
    // Reads the signed-in user's record afresh.
    virtual QCoro::Task<HostedUser> fetchUser() = 0;
    // Merges `data` into the signed-in user's metadata (a null value removes a key).
    virtual QCoro::Task<HostedUser> updateUserMetadata(Json data) = 0;
    // Ends the session here and at the backend; the kept sign-in is forgotten. A backend that
    // cannot be reached still leaves this computer signed out.
    virtual QCoro::Task<void> signOut() = 0;

    // The rows of `table` whose columns equal the given texts, with the listed columns ("*": all).
    virtual QCoro::Task<Json> select(QString table, QString columns,
                                     std::vector<std::pair<QString, QString>> equalTo) = 0;
    // Calls a remote procedure with its JSON arguments and gives its JSON answer.
    virtual QCoro::Task<Json> rpc(QString name, Json arguments) = 0;
    // The client's own call of an edge function, which needs no sign-in: POST of `body` with the
    // publishable key (and the access token while signed in). Gives the answer's JSON, or its text
    // as a JSON string when it is not JSON; throws HostedFunctionError for a status outside 200
    // to 299.
    virtual QCoro::Task<Json> invokeFunction(QString name, Json body) = 0;

Q_SIGNALS:
    // After every change of the session; `session` is the new one (none when signed out).
    void authStateChanged(sk::AuthChange change, const std::optional<sk::HostedSession>& session);
    // Restoring the kept sign-in at start is over, with or without a session.
    void restored();
};

// The client while the build has no hosted backend: nothing is ever signed in, and every call
// that needs the backend throws StateError "The hosted backend is not set up.".
class NotConfiguredHostedBackendClient : public HostedBackendClient {
    Q_OBJECT
public:
    void initialize(const HostedBackendSettings&) override {}
    bool isConfigured() const override { return false; }
    HostedBackendSettings settings() const override { return {}; }
    std::optional<HostedSession> currentSession() const override { return std::nullopt; }
    bool isExpiring(const HostedSession&) const override { return true; }
    bool sessionIsKept() const override { return false; }
    QCoro::Task<std::optional<HostedSession>> refreshSession() override;
    QCoro::Task<SignUpAnswer> signUp(QString, QString, Json, QString) override;
    QCoro::Task<HostedSession> signInWithPassword(QString, QString) override;
    QCoro::Task<bool> signInWithOAuth(QString, QString) override;
    QCoro::Task<void> resetPasswordForEmail(QString, QString) override;
    QCoro::Task<SignInLinkOutcome> takeSignInLink(QUrl) override;
    QCoro::Task<HostedUser> fetchUser() override;
    QCoro::Task<HostedUser> updateUserMetadata(Json) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<Json> select(QString, QString, std::vector<std::pair<QString, QString>>) override;
    QCoro::Task<Json> rpc(QString, Json) override;
    QCoro::Task<Json> invokeFunction(QString, Json) override;
};

}  // namespace sk
