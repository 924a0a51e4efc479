#pragma once

#include "test-backend/route_table.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace sk::testbackend {

using Json = nlohmann::ordered_json;

// A user the test puts in the backend. The record is what "/auth/v1/user" answers; "id" is set
// by the backend, and "email" from `email` when the record has none.
struct BackendUserSeed {
    QString email;
    QString password;
    bool emailConfirmed = true;
    Json appMetadata = Json{{"provider", "email"}, {"providers", Json::array({"email"})}};
    Json userMetadata = Json::object();
    // The identities; none gives one "email" identity.
    std::optional<Json> identities;
};

// An e-mail the backend would have sent: to whom, what for ("signup", "recovery") and its link.
struct SentMail {
    QString to;
    QString kind;
    QString link;
};

// The backend's accounts: users with passwords, access tokens (opaque, with a lifetime), refresh
// tokens that each work once, the PKCE flows of the sign-in links (S256 only, each code once,
// for five minutes) and the e-mails it would have sent, kept as their links. It serves
// "/auth/v1/": "signup", "token" (grant_type password, refresh_token, pkce), "authorize" (the
// provider's page: it signs in the OAuth user at once and redirects with a code and the given
// state), "user" (GET, PUT of its data), "logout" and "recover". State in memory; main thread
// only.
class BackendAuth {
public:
    BackendAuth(RouteTable& routes, QString publishableKey);

    QString addUser(const BackendUserSeed& seed);
    // The stored record of the user; a null JSON value for an unknown id.
    Json userRecord(const QString& userId) const;
    void setUserRecord(const QString& userId, Json record);
    std::optional<QString> userIdOfEmail(const QString& email) const;

    // Whether sign-up waits for the e-mail link before it gives a session (default: no).
    void setEmailConfirmationRequired(bool required) { confirmationRequired_ = required; }
    void setAccessTokenLifetime(std::chrono::seconds lifetime) { tokenLifetime_ = lifetime; }
    // The e-mail of the user the OAuth provider signs in ("google.teacher@example.test").
    void setOAuthUserEmail(const QString& email) { oauthEmail_ = email; }
    // Every refresh token stops working (a sign-out elsewhere).
    void revokeRefreshTokens() { refreshTokens_.clear(); }

    // The links of the e-mails sent so far (confirmation, password reset), oldest first.
    QStringList sentLinks() const { return sentLinks_; }
    // The e-mails sent so far, oldest first.
    QList<SentMail> sentMails() const { return sentMails_; }
    // The user an access token belongs to, while it is valid.
    std::optional<QString> userOfAccessToken(const QByteArray& token) const;
    // Whether the request carries the publishable key.
    bool hasKey(const HttpRequest& request) const;

private:
    struct AccessToken {
        QString userId;
        qint64 expiresAtMs = 0;
    };
    struct Flow {
        QString challenge;
        QString userId;
        QString kind;  // "signup", "recovery", "oauth"
        QString code;
        qint64 expiresAtMs = 0;
    };

    void registerRoutes(RouteTable& routes);
    HttpResponse signUp(const HttpRequest& request);
    HttpResponse token(const HttpRequest& request);
    HttpResponse authorize(const HttpRequest& request);
    HttpResponse readUser(const HttpRequest& request) const;
    HttpResponse updateUser(const HttpRequest& request);
    HttpResponse logout(const HttpRequest& request);
    HttpResponse recover(const HttpRequest& request);

    HttpResponse sessionFor(const QString& userId);
    // A new flow's code, or none when the challenge or its method is not S256.
    std::optional<QString> startFlow(const Json& body, const QString& userId, const QString& kind);
    QString sendLink(const QString& to, const QString& kind, const QString& redirectTo, const QString& code);
    QString createUser(const QString& email, const QString& password, bool confirmed, Json appMetadata,
                       Json userMetadata, std::optional<Json> identities);

    QString key_;
    QHash<QString, Json> users_;
    QHash<QString, QByteArray> passwordHashes_;  // salted SHA-256 per user id
    QHash<QByteArray, AccessToken> accessTokens_;
    QHash<QByteArray, QString> refreshTokens_;
    QList<Flow> flows_;
    QStringList sentLinks_;
    QList<SentMail> sentMails_;
    bool confirmationRequired_ = false;
    std::chrono::seconds tokenLifetime_ = std::chrono::hours(1);
    QString oauthEmail_ = QStringLiteral("google.teacher@example.test");
};

// A random token of URL-safe characters.
QByteArray randomToken(int bytes = 32);
// The JSON body of a request; none when it is not a JSON object.
std::optional<Json> jsonObjectBody(const HttpRequest& request);
QByteArray jsonText(const Json& value);

}  // namespace sk::testbackend
