/*
 * Signs a user in to the hosted backend, keeps the session fresh and sends table, procedure and
 * function calls with its token. initialize() must have accepted the settings before a request can
 * go out. Each way of signing in ends in adoptSession(), which replaces session_, announces it and
 * stores the refresh token; endSession() is its counterpart. Requests are built by requestTo() and
 * sent by exchangeJson(), except in invokeFunction(), which reads its own answer. The methods are
 * coroutines, so session_ can change at a co_await, and several therefore work on copies.
 */
#include "application/account/http_hosted_backend_client.h"

#include "application/account/auth_redirect_registration.h"
#include "application/account/hosted_errors.h"
#include "application/account/pkce.h"
#include "application/account/supabase_function_invoker.h"
#include "core/logging/log.h"

#include <QUrlQuery>

#include <qcoro/qcorosignal.h>

namespace sk {
namespace {

const QString kClientLog = QStringLiteral("HostedBackendClient");
constexpr std::chrono::milliseconds kClientRequestLimit = std::chrono::seconds(30);
constexpr std::int64_t kExpiryMarginMicros = 30'000'000;
// The LL keeps the product in 64 bits: 24 hours are 86,400,000,000 microseconds, too many for a
// 32-bit int.
constexpr std::int64_t kEmailLinkLifetimeMicros = 24LL * 3600 * 1'000'000;

void logClient(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kClientLog, level, error);
}

// Other types come out as their JSON, so an error code sent as 42 reads "42". A missing or null
// member gives the empty text, which callers treat as absent. So does a body that failed to parse,
// since a discarded value is no object.
QString jsonMemberText(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    return QString::fromStdString(found->is_string() ? found->get<std::string>() : found->dump());
}

// The backend's error object in its several shapes ("msg", "message", "error_description").
[[noreturn]] void throwAnswerError(const HttpAnswer& answer) {
    // The last argument turns parse exceptions off: with an HTML error page each lookup below
    // comes out empty, and the message falls back to the reason phrase.
    const Json body = Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    QString message = jsonMemberText(body, "msg");
    // The first filled member wins: {"error": "invalid_grant", "error_description": "Expired"}
    // gives "Expired", because the description is tried before the bare error.
    for (const char* key : {"message", "error_description", "error"})
        if (message.isEmpty()) message = jsonMemberText(body, key);
    if (message.isEmpty()) message = answer.reasonPhrase.isEmpty() ? QStringLiteral("Request failed") : answer.reasonPhrase;
    QString code = jsonMemberText(body, "error_code");
    if (code.isEmpty()) code = jsonMemberText(body, "code");
    throw HostedRequestError(answer.status, code, message);
}

// Just these two statuses count as the backend refusing the refresh token. A 500, a timeout or a
// transport error leaves the session and the kept token alone, so a passing outage signs nobody
// out.
bool endsTheSession(const HostedRequestError& error) { return error.status() == 400 || error.status() == 401; }

}  // namespace

HttpHostedBackendClient::HttpHostedBackendClient(CredentialStore& store, const Clock& clock, TimerSource& timers,
                                                 UrlLauncher openInBrowser, QObject* parent)
    : HostedBackendClient(parent),
      store_(store),
      clock_(clock),
      timers_(timers),
      openInBrowser_(std::move(openInBrowser)) {}

// On either early return no restore starts, so neither restored() nor the initial session change
// follows; check isConfigured() before waiting for them.
void HttpHostedBackendClient::initialize(const HostedBackendSettings& settings) {
    if (!settings.isComplete()) {
        logClient(QStringLiteral("Hosted backend not configured: no endpoint or key."));
        return;
    }
    const QUrl endpoint(settings.endpoint.trimmed());
    if (!isAllowedHostedAddress(endpoint)) {
        logClient(QStringLiteral("Hosted backend address refused: only https, or http to this computer."),
                  LogLevel::warning);
        return;
    }
    settings_ = {endpoint.toString(QUrl::StripTrailingSlash), settings.publishableKey.trimmed()};
    // Must be set before the restore, whose request would otherwise end in a StateError inside
    // exchangeJson(). The restore is not awaited: a QCoro task starts at once, and restored()
    // tells when this one is done.
    configured_ = true;
    restoreKeptSession();
}

// With 29 s left the difference is 29,000,000, below the margin, so the session counts as
// expiring; with exactly 30 s left it does not yet. A session already past its end gives a
// negative difference and counts as well.
bool HttpHostedBackendClient::isExpiring(const HostedSession& session) const {
    return session.expiresAt.microsecondsSinceEpoch() - clock_.now().microsecondsSinceEpoch() < kExpiryMarginMicros;
}

// The "apikey" header goes on every request, signed in or not; methods that act for the user add
// Authorization themselves. The verb is left open for the sender to set.
HttpRequest HttpHostedBackendClient::requestTo(const QString& path, const QUrlQuery& query) const {
    QUrl url(settings_.endpoint + path);
    if (!query.isEmpty()) url.setQuery(query);
    HttpRequest request;
    request.url = url;
    request.addHeader("apikey", settings_.publishableKey.toUtf8());
    request.addHeader("Content-Type", "application/json");
    return request;
}

QCoro::Task<Json> HttpHostedBackendClient::exchangeJson(HttpRequest request, QByteArray verb,
                                                        std::optional<Json> body) {
    if (!configured_) throw StateError(QStringLiteral("The hosted backend is not set up."));
    request.verb = std::move(verb);
    if (body) request.body = QByteArray::fromStdString(body->dump());
    const HttpOutcome outcome = co_await exchangeHttp(http_, std::move(request), timers_, kClientRequestLimit);
    // Checked before the missing answer: a timed-out exchange has none either, and would be
    // reported as a transport error with an empty text.
    if (outcome.timedOut) throw HostedTimeoutError(QStringLiteral("The hosted backend request timed out."));
    if (!outcome.answer) throw HostedTransportError(outcome.transportError);
    const HttpAnswer& answer = *outcome.answer;
    if (answer.status < 200 || answer.status > 299) throwAnswerError(answer);
    // An empty or blank body is not valid JSON, so it has to be turned into null before the parse,
    // or a successful request without content would throw "bad_json".
    if (answer.body.trimmed().isEmpty()) co_return Json(nullptr);
    Json parsed = Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    if (parsed.is_discarded()) throw HostedRequestError(answer.status, QStringLiteral("bad_json"),
                                                        QStringLiteral("The backend's answer is not JSON"));
    co_return parsed;
}

// Checks the whole answer before it touches any state: without a user, an access token or a
// refresh token it throws, and session_ stays as it was.
QCoro::Task<HostedSession> HttpHostedBackendClient::adoptSession(const Json& answer, AuthChange change) {
    const std::optional<HostedUser> user = HostedUser::fromJson(answer.is_object() && answer.contains("user")
                                                                    ? answer["user"]
                                                                    : Json(nullptr));
    const QString access = jsonMemberText(answer, "access_token");
    const QString refresh = jsonMemberText(answer, "refresh_token");
    if (!user || access.isEmpty() || refresh.isEmpty())
        throw HostedRequestError(200, QStringLiteral("bad_session"), QStringLiteral("The backend's answer holds no session"));
    // The answer is known to be an object here, since tokens were read from it. Without a
    // whole-number "expires_in" one hour is assumed: 3600 adds 3,600,000,000 microseconds to the
    // clock's reading, and isExpiring() turns true once 3570 s have passed.
    const std::int64_t lifetime = answer.contains("expires_in") && answer["expires_in"].is_number_integer()
                                      ? answer["expires_in"].get<std::int64_t>()
                                      : 3600;
    HostedSession session{access, refresh,
                          Timestamp::fromMicrosecondsSinceEpoch(clock_.now().microsecondsSinceEpoch() +
                                                                lifetime * 1'000'000),
                          *user};
    // Set and announced before the store is written, so a slow store holds up no listener and a
    // refusing one fails no sign-in. The local copy is what gets returned, because session_ may
    // have changed by the time the write ends.
    session_ = session;
    Q_EMIT authStateChanged(change, session_);
    co_await keepRefreshToken(refresh);
    co_return session;
}

// Failed reads, writes and removals all come here. Each one clears kept_, but just the first is
// logged, so a computer without a secret store does not repeat the warning at every refresh. A
// later write that succeeds sets kept_ again.
void HttpHostedBackendClient::noteStoreRefused(CredentialStoreFailure failure) {
    kept_ = false;
    if (storeRefusalLogged_) return;
    storeRefusalLogged_ = true;
    logClient(failure == CredentialStoreFailure::unavailable
                  ? QStringLiteral("Sign-in is not kept on this computer: no secret store is running.")
                  : QStringLiteral("Sign-in is not kept on this computer: the secret store refused it."),
              LogLevel::warning);
}

// Takes the token by value, as a coroutine's frame then holds its own copy across the wait; a
// reference could outlive the caller's text.
QCoro::Task<void> HttpHostedBackendClient::keepRefreshToken(QString token) {
    const Result<Unit, CredentialStoreFailure> written = co_await store_.write(kRefreshTokenCredential, token);
    if (written.isFailure()) {
        noteStoreRefused(written.error());
        co_return;
    }
    kept_ = true;
}

// A failed removal is noted and not thrown, so a sign-out or a link exchange carries on.
QCoro::Task<void> HttpHostedBackendClient::forgetKept(QString key) {
    const Result<Unit, CredentialStoreFailure> removed = co_await store_.remove(key);
    if (removed.isFailure()) noteStoreRefused(removed.error());
}

// The session is cleared before the signal, so a listener that asks currentSession() already sees
// none. Without a session nothing is announced: a kept token refused at start gives no signedOut,
// just the initialSession that follows.
void HttpHostedBackendClient::endSession() {
    const bool hadSession = session_.has_value();
    session_.reset();
    if (hadSession) Q_EMIT authStateChanged(AuthChange::signedOut, std::nullopt);
}

QCoro::Task<void> HttpHostedBackendClient::restoreKeptSession() {
    const Result<std::optional<QString>, CredentialStoreFailure> kept = co_await store_.read(kRefreshTokenCredential);
    if (kept.isFailure()) {
        noteStoreRefused(kept.error());
    } else if (kept.value()) {
        try {
            // A refused token comes back as none, not as an exception, and exchangeRefreshToken()
            // has by then asked the store to remove it.
            if (co_await exchangeRefreshToken(*kept.value())) logClient(QStringLiteral("Kept sign-in restored."));
        } catch (const std::exception& error) {
            // The token stays kept: the next start tries again.
            logClient(QStringLiteral("Kept sign-in could not be restored now."), LogLevel::warning,
                      QString::fromUtf8(error.what()));
        }
    }
    // Sent whether the store failed, held nothing or gave a token, so listeners learn the starting
    // state even when it is "signed out". After a successful restore they hear twice:
    // tokenRefreshed from adoptSession(), then initialSession.
    Q_EMIT authStateChanged(AuthChange::initialSession, session_);
    Q_EMIT restored();
}

// Gives none when the backend refuses the token, after ending the session and forgetting the kept
// token. Other failures are thrown and change nothing, so the same token can be tried again.
QCoro::Task<std::optional<HostedSession>> HttpHostedBackendClient::exchangeRefreshToken(QString refreshToken) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    const HttpRequest request = requestTo(QStringLiteral("/auth/v1/token"), query);
    const Json grant = {{"refresh_token", refreshToken.toStdString()}};
    Json answer;
    // C++ allows no co_await inside a catch handler, so this flag carries the refusal out to where
    // the store can be awaited.
    bool refused = false;
    try {
        answer = co_await exchangeJson(request, QByteArrayLiteral("POST"), grant);
    } catch (const HostedRequestError& error) {
        if (!endsTheSession(error)) throw;
        logClient(QStringLiteral("Session refresh refused by the backend; signed out."), LogLevel::warning,
                  error.message());
        refused = true;
    }
    if (refused) {
        endSession();
        co_await forgetKept(kRefreshTokenCredential);
        co_return std::nullopt;
    }
    co_return co_await adoptSession(answer, AuthChange::tokenRefreshed);
}

// Runs one refresh at a time: a call that comes in meanwhile waits for refreshSettled() and shares
// the result or the exception, so parallel callers do not each send the same refresh token.
// Without a session there is nothing to refresh, and the answer is none.
QCoro::Task<std::optional<HostedSession>> HttpHostedBackendClient::refreshSession() {
    if (refreshing_) {
        co_await qCoro(this, &HttpHostedBackendClient::refreshSettled);
        if (refreshFailure_) std::rethrow_exception(refreshFailure_);
        // An explicit copy, as in bearerToken(): several waiters may read this member, and moving
        // out of it would leave the later ones with emptied texts.
        co_return std::optional<HostedSession>(refreshOutcome_);
    }
    if (!session_) co_return std::nullopt;
    refreshing_ = true;
    refreshOutcome_.reset();
    refreshFailure_ = nullptr;
    try {
        refreshOutcome_ = co_await exchangeRefreshToken(session_->refreshToken);
    } catch (...) {
        // Stored first and rethrown at the end: leaving here at once would keep refreshing_ set
        // and the waiters asleep.
        refreshFailure_ = std::current_exception();
    }
    // Cleared before the signal, so a woken caller that needs another refresh starts one and does
    // not wait for a signal that has already gone out.
    refreshing_ = false;
    Q_EMIT refreshSettled();
    if (refreshFailure_) std::rethrow_exception(refreshFailure_);
    co_return std::optional<HostedSession>(refreshOutcome_);
}

// Refreshes a session that is about to expire before handing it out. A refusal by the backend ends
// in the same StateError as being signed out, while a timeout or transport error of the refresh
// passes through to the caller.
QCoro::Task<HostedSession> HttpHostedBackendClient::requireUsableSession() {
    std::optional<HostedSession> session = session_;
    if (session && isExpiring(*session)) session = co_await refreshSession();
    if (!session) throw StateError(QStringLiteral("Sign in before continuing."));
    co_return *session;
}

// The challenge goes to the backend and the verifier stays here. Sign-up and password reset share
// one store key, so a newer start takes the place of the pending one. The start time is kept
// beside the verifier because takeSignInLink() has to judge its age, perhaps after a restart.
QCoro::Task<std::optional<QString>> HttpHostedBackendClient::beginEmailLinkFlow() {
    const PkcePair pkce = newPkcePair();
    const Json pending = {{"verifier", pkce.verifier.toStdString()},
                          {"startedAt", clock_.now().toIso8601().toStdString()}};
    const Result<Unit, CredentialStoreFailure> kept =
        co_await store_.write(kEmailLinkVerifierCredential, QString::fromStdString(pending.dump()));
    if (kept.isFailure()) {
        noteStoreRefused(kept.error());
        co_return std::nullopt;
    }
    co_return pkce.challenge;
}

QCoro::Task<SignUpAnswer> HttpHostedBackendClient::signUp(QString email, QString password, Json userMetadata,
                                                          QString redirectTo) {
    // The confirmation link comes back by e-mail.
    const std::optional<QString> challenge = co_await beginEmailLinkFlow();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_to"), redirectTo);
    Json body = {{"email", email.toStdString()},
                 {"password", password.toStdString()},
                 {"data", userMetadata.is_object() ? userMetadata : Json::object()}};
    // A refusing store does not stop the sign-up: the request then goes out without a challenge.
    if (challenge) {
        body["code_challenge"] = challenge->toStdString();
        body["code_challenge_method"] = "s256";
    }
    const Json answer = co_await exchangeJson(requestTo(QStringLiteral("/auth/v1/signup"), query), QByteArrayLiteral("POST"), body);
    SignUpAnswer result;
    // Two answers are possible. One with an access token is a whole session, so no link is awaited
    // and the verifier just stored is dropped. Otherwise the answer itself is read as the user
    // record, result.session stays empty and the verifier waits for the link.
    if (answer.is_object() && answer.contains("access_token")) {
        result.session = co_await adoptSession(answer, AuthChange::signedIn);
        result.user = result.session->user;
        co_await forgetKept(kEmailLinkVerifierCredential);
    } else {
        result.user = HostedUser::fromJson(answer);
    }
    co_return result;
}

// A refused password throws from exchangeJson() before adoptSession() is reached, so a session
// that was there already stays current.
QCoro::Task<HostedSession> HttpHostedBackendClient::signInWithPassword(QString email, QString password) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    const HttpRequest request = requestTo(QStringLiteral("/auth/v1/token"), query);
    const Json credentials = {{"email", email.toStdString()}, {"password", password.toStdString()}};
    const Json answer = co_await exchangeJson(request, QByteArrayLiteral("POST"), credentials);
    co_return co_await adoptSession(answer, AuthChange::signedIn);
}

// Sends no request of its own, hence the separate configured_ check. True means that the browser
// was opened, not that anyone is signed in; takeSignInLink() completes the flow when the
// provider's link comes back.
QCoro::Task<bool> HttpHostedBackendClient::signInWithOAuth(QString provider, QString redirectTo) {
    if (!configured_) throw StateError(QStringLiteral("The hosted backend is not set up."));
    const PkcePair pkce = newPkcePair();
    const ProviderFlow flow{newSignInState(), pkce.verifier};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("provider"), provider);
    query.addQueryItem(QStringLiteral("redirect_to"), redirectTo);
    query.addQueryItem(QStringLiteral("code_challenge"), pkce.challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
    query.addQueryItem(QStringLiteral("state"), flow.state);
    QUrl page(settings_.endpoint + QStringLiteral("/auth/v1/authorize"));
    page.setQuery(query);
    // A newer start replaces the flow before: only its link is taken.
    providerFlow_ = flow;
    // The flow is already in place here, so a link that returns quickly finds its state. With no
    // launcher, or one that reports failure, the flow is dropped again, as no link can be
    // expected.
    const bool opened = openInBrowser_ && openInBrowser_(page);
    if (!opened) providerFlow_.reset();
    co_return opened;
}

QCoro::Task<void> HttpHostedBackendClient::resetPasswordForEmail(QString email, QString redirectTo) {
    const std::optional<QString> challenge = co_await beginEmailLinkFlow();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_to"), redirectTo);
    Json body = {{"email", email.toStdString()}};
    if (challenge) {
        body["code_challenge"] = challenge->toStdString();
        body["code_challenge_method"] = "s256";
    }
    // The answer's content is not used; returning without an exception is the whole result.
    co_await exchangeJson(requestTo(QStringLiteral("/auth/v1/recover"), query), QByteArrayLiteral("POST"), body);
}

// Sorts a link by what it carries and reports an outcome for each case. Tokens in the fragment are
// refused outright: a link signs in just by a code that pairs with a verifier held here.
QCoro::Task<SignInLinkOutcome> HttpHostedBackendClient::takeSignInLink(QUrl link) {
    if (link.scheme().compare(kAuthRedirectScheme, Qt::CaseInsensitive) != 0) co_return SignInLinkOutcome::notSignInLink;
    const QString fragment = link.fragment();
    if (fragment.contains(QStringLiteral("access_token")) || fragment.contains(QStringLiteral("refresh_token")))
        co_return SignInLinkOutcome::refused;
    const QUrlQuery query(link);
    const QString code = query.queryItemValue(QStringLiteral("code"));
    if (code.isEmpty()) co_return SignInLinkOutcome::refused;

    // A state marks a provider's link: "?code=abc&state=xyz" is matched with providerFlow_, while
    // "?code=abc" is taken as an e-mail link and looked up in the store. A wrong state leaves the
    // flow pending, so the right link can still arrive.
    if (query.hasQueryItem(QStringLiteral("state"))) {
        if (!providerFlow_) co_return SignInLinkOutcome::noPendingFlow;
        if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != providerFlow_->state)
            co_return SignInLinkOutcome::wrongState;
        const QString verifier = providerFlow_->verifier;
        providerFlow_.reset();  // taken once, whatever the exchange gives
        co_return co_await exchangeLinkCode(code, verifier);
    }

    const Result<std::optional<QString>, CredentialStoreFailure> pending =
        co_await store_.read(kEmailLinkVerifierCredential);
    if (pending.isFailure() || !pending.value()) co_return SignInLinkOutcome::noPendingFlow;
    // Done before the entry is parsed or its age checked, so a damaged or outdated one is cleared
    // away too.
    co_await forgetKept(kEmailLinkVerifierCredential);  // taken once, whatever the exchange gives
    const std::optional<Json> flow = parseJson(*pending.value());
    const QString verifier = flow ? jsonMemberText(*flow, "verifier") : QString();
    const std::optional<Timestamp> startedAt =
        flow ? Timestamp::parseIso8601(jsonMemberText(*flow, "startedAt")) : std::nullopt;
    // A flow begun 25 hours ago gives 90,000,000,000 microseconds, above the limit of
    // 86,400,000,000, and counts as not pending; one of exactly 24 hours still passes. An entry
    // that does not parse leaves the verifier empty and ends here as well.
    if (verifier.isEmpty() || !startedAt ||
        clock_.now().microsecondsSinceEpoch() - startedAt->microsecondsSinceEpoch() > kEmailLinkLifetimeMicros)
        co_return SignInLinkOutcome::noPendingFlow;
    co_return co_await exchangeLinkCode(code, verifier);
}

QCoro::Task<SignInLinkOutcome> HttpHostedBackendClient::exchangeLinkCode(QString code, QString verifier) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("pkce"));
    const HttpRequest request = requestTo(QStringLiteral("/auth/v1/token"), query);
    const Json grant = {{"auth_code", code.toStdString()}, {"code_verifier", verifier.toStdString()}};
    // Covers adoptSession() too, so an answer without a session is reported as exchangeFailed,
    // just like a refused code or a timeout.
    try {
        const Json answer = co_await exchangeJson(request, QByteArrayLiteral("POST"), grant);
        co_await adoptSession(answer, AuthChange::signedIn);
    } catch (const std::exception& error) {
        logClient(QStringLiteral("Sign-in link not accepted by the backend."), LogLevel::warning,
                  QString::fromUtf8(error.what()));
        co_return SignInLinkOutcome::exchangeFailed;
    }
    co_return SignInLinkOutcome::signedIn;
}

QCoro::Task<HostedUser> HttpHostedBackendClient::fetchUser() {
    const HostedSession session = co_await requireUsableSession();
    HttpRequest request = requestTo(QStringLiteral("/auth/v1/user"));
    request.addHeader("Authorization", "Bearer " + session.accessToken.toUtf8());
    const std::optional<HostedUser> user = HostedUser::fromJson(co_await exchangeJson(request, QByteArrayLiteral("GET"), std::nullopt));
    if (!user) throw HostedRequestError(200, QStringLiteral("bad_user"), QStringLiteral("The backend's answer holds no user"));
    // The user may have signed out or changed accounts during the exchange. Comparing ids keeps
    // this record out of another user's session; the caller gets it either way. The tokens and the
    // expiry stay as they are.
    if (session_ && session_->user.id == user->id) {
        session_->user = *user;
        Q_EMIT authStateChanged(AuthChange::userUpdated, session_);
    }
    co_return *user;
}

// The new values go under "data". The answer is read as a full user record, which replaces the
// session's one under the same id check as in fetchUser().
QCoro::Task<HostedUser> HttpHostedBackendClient::updateUserMetadata(Json data) {
    const HostedSession session = co_await requireUsableSession();
    HttpRequest request = requestTo(QStringLiteral("/auth/v1/user"));
    request.addHeader("Authorization", "Bearer " + session.accessToken.toUtf8());
    const Json change = {{"data", std::move(data)}};
    const std::optional<HostedUser> user = HostedUser::fromJson(co_await exchangeJson(request, QByteArrayLiteral("PUT"), change));
    if (!user) throw HostedRequestError(200, QStringLiteral("bad_user"), QStringLiteral("The backend's answer holds no user"));
    if (session_ && session_->user.id == user->id) {
        session_->user = *user;
        Q_EMIT authStateChanged(AuthChange::userUpdated, session_);
    }
    co_return *user;
}

QCoro::Task<void> HttpHostedBackendClient::signOut() {
    // The token is used as it is, with no refresh first: the backend's answer does not decide the
    // outcome, so an expired token costs no more than a log line.
    if (const std::optional<HostedSession> session = session_) {
        HttpRequest request = requestTo(QStringLiteral("/auth/v1/logout"));
        request.addHeader("Authorization", "Bearer " + session->accessToken.toUtf8());
        try {
            co_await exchangeJson(request, QByteArrayLiteral("POST"), std::nullopt);
        } catch (const std::exception& error) {
            // This computer is signed out all the same.
            logClient(QStringLiteral("Sign-out not confirmed by the backend."), LogLevel::warning,
                      QString::fromUtf8(error.what()));
        }
    }
    endSession();
    // Runs without a session too, so a token left in the store by a restore that failed for the
    // moment is forgotten as well.
    co_await forgetKept(kRefreshTokenCredential);
}

QCoro::Task<QString> HttpHostedBackendClient::bearerToken() {
    // A copy: GCC 12 moves from a member named in co_return, which would empty the key.
    if (!session_) co_return QString(settings_.publishableKey);
    // When the refresh is refused this throws and does not fall back to the publishable key, so a
    // call begun for a user is not sent as a signed-out one.
    const HostedSession session = co_await requireUsableSession();
    co_return session.accessToken;
}

QCoro::Task<Json> HttpHostedBackendClient::select(QString table, QString columns,
                                                  std::vector<std::pair<QString, QString>> equalTo) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), columns);
    // The pair ("id", "7") becomes the query item id=eq.7; an empty list sends no filter.
    for (const auto& [column, value] : equalTo) query.addQueryItem(column, QStringLiteral("eq.") + value);
    HttpRequest request = requestTo(QStringLiteral("/rest/v1/") + table, query);
    request.addHeader("Authorization", "Bearer " + (co_await bearerToken()).toUtf8());
    co_return co_await exchangeJson(request, QByteArrayLiteral("GET"), std::nullopt);
}

// The arguments travel as the JSON body, and an empty answer comes back as null.
QCoro::Task<Json> HttpHostedBackendClient::rpc(QString name, Json arguments) {
    HttpRequest request = requestTo(QStringLiteral("/rest/v1/rpc/") + name);
    request.addHeader("Authorization", "Bearer " + (co_await bearerToken()).toUtf8());
    co_return co_await exchangeJson(request, QByteArrayLiteral("POST"), std::move(arguments));
}

// Does not go through exchangeJson(), because a failing function's body must reach the caller
// whole, inside HostedFunctionError, and because an answer that is not JSON is no error here.
QCoro::Task<Json> HttpHostedBackendClient::invokeFunction(QString name, Json body) {
    if (!configured_) throw StateError(QStringLiteral("The hosted backend is not set up."));
    HttpRequest request = requestTo(QStringLiteral("/functions/v1/") + name);
    request.addHeader("Authorization", "Bearer " + (co_await bearerToken()).toUtf8());
    request.verb = QByteArrayLiteral("POST");
    request.body = QByteArray::fromStdString(body.dump());
    const HttpOutcome outcome = co_await exchangeHttp(http_, std::move(request), timers_, kClientRequestLimit);
    if (outcome.timedOut) throw HostedTimeoutError(QStringLiteral("The hosted backend request timed out."));
    if (!outcome.answer) throw HostedTransportError(outcome.transportError);
    const HttpAnswer& answer = *outcome.answer;
    Json parsed = Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    // Plain text such as done becomes a JSON string. An empty body fails to parse as well and
    // gives an empty string, unlike the null of exchangeJson(). This comes before the status
    // check, so error bodies are read the same way.
    if (parsed.is_discarded()) parsed = answer.body.toStdString();
    if (answer.status < 200 || answer.status > 299)
        throw HostedFunctionError(answer.status, parsed,
                                  answer.reasonPhrase.isEmpty() ? std::nullopt : std::optional<QString>(answer.reasonPhrase));
    co_return parsed;
}

}  // namespace sk
