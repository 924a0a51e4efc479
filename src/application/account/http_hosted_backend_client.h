#pragma once

#include "application/account/credential_store.h"
#include "application/account/hosted_backend_client.h"
#include "application/account/hosted_http.h"
#include "application/account/url_launcher.h"
#include "application/connections/http_client.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QUrlQuery>

#include <exception>

namespace sk {

// The credential store's keys of the hosted sign-in.
inline const QString kRefreshTokenCredential = QStringLiteral("hosted.refresh_token");
inline const QString kEmailLinkVerifierCredential = QStringLiteral("hosted.email_link_verifier");

// The hosted backend client over HTTP ("/auth/v1/", "/rest/v1/"). The refresh token goes to the
// credential store after every sign-in and refresh, and is read back at start; where the store
// does not answer, nothing is kept (the log says so once, and sessionIsKept() answers false). The
// sign-in links answer PKCE flows: a provider's flow is kept in memory with its state; the e-mail
// links' code verifier is kept in the credential store for at most 24 hours. Each request has
// 30 s as `timers` count them. `store`, `clock` and `timers` must outlive the client.
class HttpHostedBackendClient final : public HostedBackendClient {
    Q_OBJECT
public:
    HttpHostedBackendClient(CredentialStore& store, const Clock& clock, TimerSource& timers,
                            UrlLauncher openInBrowser, QObject* parent = nullptr);

    void initialize(const HostedBackendSettings& settings) override;
    bool isConfigured() const override { return configured_; }
    HostedBackendSettings settings() const override { return settings_; }
    std::optional<HostedSession> currentSession() const override { return session_; }
    bool isExpiring(const HostedSession& session) const override;
    bool sessionIsKept() const override { return kept_; }

    QCoro::Task<std::optional<HostedSession>> refreshSession() override;
    QCoro::Task<SignUpAnswer> signUp(QString email, QString password, Json userMetadata, QString redirectTo) override;
    QCoro::Task<HostedSession> signInWithPassword(QString email, QString password) override;
    QCoro::Task<bool> signInWithOAuth(QString provider, QString redirectTo) override;
    QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo) override;
    QCoro::Task<SignInLinkOutcome> takeSignInLink(QUrl link) override;
    QCoro::Task<HostedUser> fetchUser() override;
    QCoro::Task<HostedUser> updateUserMetadata(Json data) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<Json> select(QString table, QString columns, std::vector<std::pair<QString, QString>> equalTo) override;
    QCoro::Task<Json> rpc(QString name, Json arguments) override;
    QCoro::Task<Json> invokeFunction(QString name, Json body) override;

Q_SIGNALS:
    void refreshSettled();

private:
    struct ProviderFlow {
        QString state;
        QString verifier;
    };

    HttpRequest requestTo(const QString& path, const QUrlQuery& query = {}) const;
    // Sends and gives the answer's JSON (null for an empty body); throws on a failure.
    QCoro::Task<Json> exchangeJson(HttpRequest request, QByteArray verb, std::optional<Json> body);
    QCoro::Task<std::optional<HostedSession>> exchangeRefreshToken(QString refreshToken);
    // The session of a token answer, taken as the current one, announced and kept.
    QCoro::Task<HostedSession> adoptSession(const Json& answer, AuthChange change);
    QCoro::Task<void> keepRefreshToken(QString token);
    QCoro::Task<void> restoreKeptSession();
    QCoro::Task<HostedSession> requireUsableSession();
    // The signed-in user's access token, or the publishable key while signed out.
    QCoro::Task<QString> bearerToken();
    // Keeps a new code verifier for a link that comes back by e-mail and gives its challenge;
    // none when the store refuses (the link then cannot sign in here).
    QCoro::Task<std::optional<QString>> beginEmailLinkFlow();
    QCoro::Task<SignInLinkOutcome> exchangeLinkCode(QString code, QString verifier);
    QCoro::Task<void> forgetKept(QString key);
    void endSession();
    void noteStoreRefused(CredentialStoreFailure failure);

    CredentialStore& store_;
    const Clock& clock_;
    TimerSource& timers_;
    UrlLauncher openInBrowser_;
    HttpClient http_;  // opened at the first request, never at start
    HostedBackendSettings settings_;
    bool configured_ = false;
    std::optional<HostedSession> session_;
    bool kept_ = false;
    bool storeRefusalLogged_ = false;
    std::optional<ProviderFlow> providerFlow_;
    bool refreshing_ = false;
    std::optional<HostedSession> refreshOutcome_;
    std::exception_ptr refreshFailure_;
};

}  // namespace sk
