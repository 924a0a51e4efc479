/*
 * Answers the account requests under "/auth/v1/" from tables in memory. A request passes the key
 * check, except on the provider's page, and its handler then reads the JSON body or query and
 * answers a user record, a session, a redirect or an error. Password, refresh token and code
 * sign-ins all end in sessionFor(), which fills the token tables that userOfAccessToken() reads
 * for later requests. Sign-up, recovery and the provider's page store a flow first; its code
 * travels in a link, and the token request trades it in with the matching verifier. User ids join
 * the tables.
 */
#include "test-backend/backend_auth.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace sk::testbackend {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

// A missing member and one of another type, such as the number in {"email": 5}, both give an empty
// string, so callers need just one isEmpty() test.
QString memberText(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

QString nowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// The user id is the salt: two users with the same password get different hashes. A check must
// therefore hash with the id the password was stored under.
QByteArray passwordHash(const QString& userId, const QString& password) {
    return QCryptographicHash::hash((userId + u':' + password).toUtf8(), QCryptographicHash::Sha256);
}

HttpResponse invalidKey() { return HttpResponse::json(401, R"({"message":"Invalid API key"})"); }

}  // namespace

// Without padding, the 32 bytes of the default give 43 characters, 24 bytes give 32 and 12 bytes
// give 16. The array may start uninitialized because the loop writes each byte.
QByteArray randomToken(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& byte : raw) byte = char(QRandomGenerator::system()->bounded(256));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

std::optional<Json> jsonObjectBody(const HttpRequest& request) {
    // With exceptions switched off, malformed or empty text parses to a discarded value. That is
    // not an object, so the next line refuses it together with arrays and plain values.
    Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
}

// Json is the ordered variant, so members are written in the order they were inserted.
QByteArray jsonText(const Json& value) { return QByteArray::fromStdString(value.dump()); }

// The registered handlers keep `this`, so the object must stay at its address for as long as the
// routes can call it.
BackendAuth::BackendAuth(RouteTable& routes, QString publishableKey) : key_(std::move(publishableKey)) {
    registerRoutes(routes);
}

bool BackendAuth::hasKey(const HttpRequest& request) const { return request.header("apikey") == key_.toUtf8(); }

void BackendAuth::registerRoutes(RouteTable& routes) {
    // Each route but the provider's page, which the browser opens, wants the publishable key.
    const auto keyed = [this](auto member) {
        // `member` is captured by value because the outer parameter is gone by the time a request
        // comes in.
        return [this, member](const HttpRequest& request) -> std::optional<HttpResponse> {
            // The key is checked before the handler runs, so a request without it changes no
            // state.
            if (!hasKey(request)) return invalidKey();
            return (this->*member)(request);
        };
    };
    routes.add(QStringLiteral("auth.signup"), "POST", QStringLiteral("/auth/v1/signup"), keyed(&BackendAuth::signUp));
    routes.add(QStringLiteral("auth.token"), "POST", QStringLiteral("/auth/v1/token"), keyed(&BackendAuth::token));
    routes.add(QStringLiteral("auth.authorize"), "GET", QStringLiteral("/auth/v1/authorize"),
               [this](const HttpRequest& request) -> std::optional<HttpResponse> { return authorize(request); });
    routes.add(QStringLiteral("auth.user"), "GET", QStringLiteral("/auth/v1/user"), keyed(&BackendAuth::readUser));
    routes.add(QStringLiteral("auth.user.update"), "PUT", QStringLiteral("/auth/v1/user"),
               keyed(&BackendAuth::updateUser));
    routes.add(QStringLiteral("auth.logout"), "POST", QStringLiteral("/auth/v1/logout"), keyed(&BackendAuth::logout));
    routes.add(QStringLiteral("auth.recover"), "POST", QStringLiteral("/auth/v1/recover"), keyed(&BackendAuth::recover));
}

// Checks neither the address nor the password. signUp() and authorize() look the address up before
// they call it, while addUser() stores what the test gives.
QString BackendAuth::createUser(const QString& email, const QString& password, bool confirmed, Json appMetadata,
                                Json userMetadata, std::optional<Json> identities) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString now = nowIso();
    // Only an absent value gets the default identity; an empty array is kept, so a test can seed a
    // user without identities.
    if (!identities) {
        identities = Json::array({Json{{"identity_id", text(QUuid::createUuid().toString(QUuid::WithoutBraces))},
                                       {"id", text(id)},
                                       {"user_id", text(id)},
                                       {"identity_data", {{"email", text(email)}, {"sub", text(id)}}},
                                       {"provider", "email"}}});
    }
    // A null "email_confirmed_at" is the mark of an unconfirmed account: the password grant
    // refuses it, and the code of a "signup" flow replaces it with a time.
    Json record = {{"id", text(id)},
                   {"aud", "authenticated"},
                   {"role", "authenticated"},
                   {"email", text(email)},
                   {"email_confirmed_at", confirmed ? Json(text(now)) : Json(nullptr)},
                   {"app_metadata", std::move(appMetadata)},
                   {"user_metadata", std::move(userMetadata)},
                   {"identities", std::move(*identities)},
                   {"created_at", text(now)},
                   {"updated_at", text(now)}};
    users_.insert(id, std::move(record));
    // The hash has its own table and stays out of the record, because the record is sent whole in
    // answers.
    passwordHashes_.insert(id, passwordHash(id, password));
    return id;
}

QString BackendAuth::addUser(const BackendUserSeed& seed) {
    return createUser(seed.email, seed.password, seed.emailConfirmed, seed.appMetadata, seed.userMetadata,
                      seed.identities);
}

Json BackendAuth::userRecord(const QString& userId) const { return users_.value(userId, Json(nullptr)); }

// Replaces the whole record but leaves the password hash and the tokens alone. The id is written
// over the given one so that the record agrees with its key. An id that is new here gets no
// password hash, so the password grant refuses it. The record must be an object or null, as
// operator[] throws for other types.
void BackendAuth::setUserRecord(const QString& userId, Json record) {
    record["id"] = text(userId);
    users_.insert(userId, std::move(record));
}

std::optional<QString> BackendAuth::userIdOfEmail(const QString& email) const {
    for (auto it = users_.cbegin(); it != users_.cend(); ++it)
        if (memberText(it.value(), "email").compare(email.trimmed(), Qt::CaseInsensitive) == 0) return it.key();
    return std::nullopt;
}

// A token fails when it is unknown, expired or its user has no record. The expiry moment itself
// already counts as expired, so with a lifetime of 0 a new token is refused at once.
std::optional<QString> BackendAuth::userOfAccessToken(const QByteArray& token) const {
    const auto found = accessTokens_.constFind(token);
    if (found == accessTokens_.cend() || found->expiresAtMs <= nowMs() || !users_.contains(found->userId))
        return std::nullopt;
    return found->userId;
}

// Adds a new pair of tokens and leaves the user's earlier ones in place. The user must exist
// already, because users_[userId] would otherwise create a record with no more than a sign-in
// time.
HttpResponse BackendAuth::sessionFor(const QString& userId) {
    const QByteArray access = randomToken();
    const QByteArray refresh = randomToken(24);
    // The lifetime is in seconds and the table in milliseconds. With one hour at time 10,500 ms
    // the token expires at 10,500 + 3,600,000 = 3,610,500 ms, while the answer's "expires_at" is
    // 10 + 3600 = 3610 seconds.
    const qint64 lifetime = tokenLifetime_.count();
    accessTokens_.insert(access, {userId, nowMs() + lifetime * 1000});
    refreshTokens_.insert(refresh, userId);
    // Set before the body is built, so that the user in the answer already carries this sign-in.
    users_[userId]["last_sign_in_at"] = text(nowIso());
    const Json body = {{"access_token", access.toStdString()},
                       {"token_type", "bearer"},
                       {"expires_in", lifetime},
                       {"expires_at", nowMs() / 1000 + lifetime},
                       {"refresh_token", refresh.toStdString()},
                       {"user", users_.value(userId)}};
    return HttpResponse::json(200, jsonText(body));
}

// Stores nothing when it refuses. The method is compared in lower case, so "S256" and "s256" both
// pass. A user can have several flows waiting, as earlier ones are not removed.
std::optional<QString> BackendAuth::startFlow(const Json& body, const QString& userId, const QString& kind) {
    const QString challenge = memberText(body, "code_challenge");
    if (challenge.isEmpty() || memberText(body, "code_challenge_method").toLower() != u"s256") return std::nullopt;
    const QString code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    flows_.append({challenge, userId, kind, code, nowMs() + 5 * 60 * 1000});
    return code;
}

// Nothing is sent: the link is recorded for the test to open or read.
QString BackendAuth::sendLink(const QString& to, const QString& kind, const QString& redirectTo, const QString& code) {
    QUrl link(redirectTo);
    // Starts from the query the redirect already has, so "?x=1" becomes "?x=1&code=..." and keeps
    // its own items.
    QUrlQuery query(link);
    query.addQueryItem(QStringLiteral("code"), code);
    link.setQuery(query);
    // The link goes into sentLinks_ first because the next line reads it back from there; the two
    // lists stay in step, one entry each per mail.
    sentLinks_.append(link.toString(QUrl::FullyEncoded));
    sentMails_.append({to, kind, sentLinks_.last()});
    return sentLinks_.last();
}

// The address and password rules run before the account lookup, so a malformed address or short
// password gets the same error whether the account exists or not.
HttpResponse BackendAuth::signUp(const HttpRequest& request) {
    const std::optional<Json> body = jsonObjectBody(request);
    if (!body) return HttpResponse::error(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    const QString email = memberText(*body, "email").trimmed();
    const QString password = memberText(*body, "password");
    if (!email.contains(u'@')) return HttpResponse::error(400, "validation_failed", QStringLiteral("Unable to validate email address: invalid format"));
    // size() counts UTF-16 units: "abcde" is refused and "abcdef" passes.
    if (password.size() < 6)
        return HttpResponse::error(422, "weak_password", QStringLiteral("Password should be at least 6 characters."));
    if (const std::optional<QString> existing = userIdOfEmail(email)) {
        // The backend does not say that the address is taken: it answers a user without identities.
        Json disguised = users_.value(*existing);
        // `disguised` is a copy, so the stored record keeps its identities. This path returns
        // before any session, flow or mail, even when confirmation is switched off.
        disguised["identities"] = Json::array();
        return HttpResponse::json(200, jsonText(disguised));
    }
    // The contains() test must come first: on a const object, operator[] requires that the key
    // exists. Data that is not an object is replaced by an empty one.
    const Json data = body->contains("data") && (*body)["data"].is_object() ? (*body)["data"] : Json::object();
    const QString id = createUser(email, password, !confirmationRequired_,
                                  Json{{"provider", "email"}, {"providers", Json::array({"email"})}}, data, std::nullopt);
    if (!confirmationRequired_) return sessionFor(id);
    // FullyDecoded also turns escaped delimiters such as %26 back into characters, so sendLink()
    // gets a whole URL to parse.
    const QString redirectTo = request.query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    // Without an S256 challenge or a redirect no mail is recorded, yet the account stays and the
    // answer is the same. It is the bare user record, which has no tokens.
    if (const std::optional<QString> code = startFlow(*body, id, QStringLiteral("signup")); code && !redirectTo.isEmpty())
        sendLink(email, QStringLiteral("signup"), redirectTo, *code);
    return HttpResponse::json(200, jsonText(users_.value(id)));
}

// The grant type comes from the query and the credentials from the body; each successful grant
// ends in a new session.
HttpResponse BackendAuth::token(const HttpRequest& request) {
    const std::optional<Json> body = jsonObjectBody(request);
    if (!body) return HttpResponse::error(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    const QString grant = request.query.queryItemValue(QStringLiteral("grant_type"));
    if (grant == u"password") {
        const std::optional<QString> id = userIdOfEmail(memberText(*body, "email"));
        // An unknown address and a wrong password share one error. Testing `!id` first keeps the
        // later operands from reading an empty optional.
        if (!id || passwordHashes_.value(*id) != passwordHash(*id, memberText(*body, "password")))
            return HttpResponse::error(400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
        // value() returns a copy, so if the member is missing, operator[] adds a null to the copy
        // alone and the account counts as unconfirmed. The test follows the password check, so a
        // wrong password never learns this state.
        if (users_.value(*id)["email_confirmed_at"].is_null())
            return HttpResponse::error(400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
        return sessionFor(*id);
    }
    if (grant == u"refresh_token") {
        const QByteArray refresh = memberText(*body, "refresh_token").toUtf8();
        // take() removes the token as it reads it. A second use gets an empty id and is refused;
        // the client must go on with the refresh token of the new session.
        const QString id = refreshTokens_.take(refresh);
        if (id.isEmpty() || !users_.contains(id))
            return HttpResponse::error(400, "refresh_token_not_found",
                                       QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
        return sessionFor(id);
    }
    if (grant == u"pkce") {
        const QString code = memberText(*body, "auth_code");
        const QByteArray verifier = memberText(*body, "code_verifier").toUtf8();
        // The challenge is the unpadded URL-safe Base64 of the verifier's SHA-256, 43 characters
        // long. It must equal what the client sent when the flow began, character for character.
        const QString challenge = QString::fromLatin1(
            QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        for (qsizetype i = 0; i < flows_.size(); ++i) {
            if (flows_[i].code != code) continue;
            const Flow flow = flows_.takeAt(i);  // a code works once, right or wrong
            // An expired flow, a wrong verifier and an empty one leave the loop for the same error
            // as an unknown code. As the flow is already taken out, the client must start a new
            // one.
            if (flow.expiresAtMs <= nowMs() || flow.challenge != challenge || verifier.isEmpty()) break;
            // Only a sign-up link proves the address here; recovery and OAuth flows leave the
            // field as it is. It is set before sessionFor() so that the answer shows it.
            if (flow.kind == u"signup") users_[flow.userId]["email_confirmed_at"] = text(nowIso());
            return sessionFor(flow.userId);
        }
        return HttpResponse::error(400, "bad_code_verifier", QStringLiteral("invalid flow state, no valid flow state found"));
    }
    return HttpResponse::error(400, "unsupported_grant_type", QStringLiteral("Unsupported grant type"));
}

// Signs in the user of oauthEmail_ whatever provider is named. The provider's name is stored only
// when the account is created; an existing account is used unchanged.
HttpResponse BackendAuth::authorize(const HttpRequest& request) {
    const QString provider = request.query.queryItemValue(QStringLiteral("provider"));
    const QString redirectTo = request.query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    if (provider.isEmpty() || redirectTo.isEmpty())
        return HttpResponse::error(400, "validation_failed", QStringLiteral("Missing provider or redirect_to"));
    QString id = userIdOfEmail(oauthEmail_).value_or(QString());
    if (id.isEmpty()) {
        const QString subject = QString::fromLatin1(randomToken(12));
        // The random password is not handed out, so the password grant is of no use for this
        // account until updateUser() sets another. The address counts as confirmed from the start.
        id = createUser(oauthEmail_, QString::fromLatin1(randomToken()), true,
                        Json{{"provider", text(provider)}, {"providers", Json::array({text(provider)})}},
                        Json{{"full_name", "Google Teacher"}}, std::nullopt);
        // Replaces the "email" identity that createUser() made. This has to wait until now because
        // "user_id" needs the id that createUser() returns.
        users_[id]["identities"] = Json::array(
            {Json{{"id", text(subject)},
                  {"user_id", text(id)},
                  {"identity_data", {{"email", text(oauthEmail_)}, {"sub", text(subject)}}},
                  {"provider", text(provider)}}});
    }
    // Puts the query items into the shape of a POST body, so startFlow() applies one rule to all
    // three kinds of flow.
    const Json flowRequest = {{"code_challenge", text(request.query.queryItemValue(QStringLiteral("code_challenge")))},
                              {"code_challenge_method",
                               text(request.query.queryItemValue(QStringLiteral("code_challenge_method")))}};
    const std::optional<QString> code = startFlow(flowRequest, id, QStringLiteral("oauth"));
    if (!code) return HttpResponse::error(400, "validation_failed", QStringLiteral("PKCE with S256 is required"));
    QUrl link(redirectTo);
    QUrlQuery query(link);
    query.addQueryItem(QStringLiteral("code"), *code);
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state goes back with the code so that the client can match the redirect to its own
    // request; it is left out when none was given.
    if (!state.isEmpty()) query.addQueryItem(QStringLiteral("state"), state);
    link.setQuery(query);
    return HttpResponse::redirect(link.toEncoded());
}

HttpResponse BackendAuth::readUser(const HttpRequest& request) const {
    const std::optional<QString> id = userOfAccessToken(request.bearerToken());
    if (!id) return HttpResponse::error(401, "bad_jwt", QStringLiteral("invalid JWT: unable to parse or verify signature"));
    return HttpResponse::json(200, jsonText(users_.value(*id)));
}

HttpResponse BackendAuth::updateUser(const HttpRequest& request) {
    const std::optional<QString> id = userOfAccessToken(request.bearerToken());
    if (!id) return HttpResponse::error(401, "bad_jwt", QStringLiteral("invalid JWT: unable to parse or verify signature"));
    const std::optional<Json> body = jsonObjectBody(request);
    if (!body) return HttpResponse::error(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    // A reference into the hash: nothing may be inserted into users_ while it is in use, or it
    // could dangle. operator[] adds nothing here, as userOfAccessToken() has found the record.
    Json& record = users_[*id];
    // Merges key by key, and null deletes: {"a":1,"b":2} updated with {"b":null,"c":3} becomes
    // {"a":1,"c":3}. Keys that are not named keep their values.
    if (const auto data = body->find("data"); data != body->end() && data->is_object()) {
        // setUserRecord() can store a record without this object, and the loop below needs one to
        // write to.
        if (!record["user_metadata"].is_object()) record["user_metadata"] = Json::object();
        for (const auto& [key, value] : data->items()) {
            if (value.is_null()) record["user_metadata"].erase(key);
            else record["user_metadata"][key] = value;
        }
    }
    // A missing, empty or non-string password means no change of password.
    if (const QString password = memberText(*body, "password"); !password.isEmpty()) {
        if (password.size() < 6)
            return HttpResponse::error(422, "weak_password", QStringLiteral("Password should be at least 6 characters."));
        passwordHashes_.insert(*id, passwordHash(*id, password));
    }
    record["updated_at"] = text(nowIso());
    return HttpResponse::json(200, jsonText(record));
}

// Drops the one access token that was presented but all refresh tokens of the user. Access tokens
// of other sessions go on working until they expire.
HttpResponse BackendAuth::logout(const HttpRequest& request) {
    const QByteArray access = request.bearerToken();
    const std::optional<QString> id = userOfAccessToken(access);
    if (!id) return HttpResponse::error(401, "bad_jwt", QStringLiteral("invalid JWT: unable to parse or verify signature"));
    accessTokens_.remove(access);
    refreshTokens_.removeIf([&](QHash<QByteArray, QString>::iterator entry) { return entry.value() == *id; });
    return HttpResponse::empty(204);
}

HttpResponse BackendAuth::recover(const HttpRequest& request) {
    const std::optional<Json> body = jsonObjectBody(request);
    if (!body) return HttpResponse::error(400, "bad_json", QStringLiteral("Could not parse request body as JSON"));
    const QString redirectTo = request.query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);
    // The answer is the same whether the address has an account or not.
    if (const std::optional<QString> id = userIdOfEmail(memberText(*body, "email"))) {
        // The mail goes to the address in the record, not to the spelling in the request. The code
        // later gives a session, with which the client can set a new password through
        // updateUser().
        if (const std::optional<QString> code = startFlow(*body, *id, QStringLiteral("recovery")); code && !redirectTo.isEmpty())
            sendLink(memberText(users_.value(*id), "email"), QStringLiteral("recovery"), redirectTo, *code);
    }
    return HttpResponse::json(200, "{}");
}

}  // namespace sk::testbackend
