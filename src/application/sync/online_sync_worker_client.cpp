/*
 * Carries the sync requests to the hosted backend over two paths. A route with a matching function
 * goes there first, and the Worker's HTTP address is tried after that function times out or
 * reports an error; other routes go to the Worker at once. Whichever path succeeds hands its raw
 * answer to the caller's reader, which decodes it either as an object or in its own way. When
 * access is given, the signed-in user must be the same before each attempt. If both paths fail,
 * the function's error is the one thrown.
 */
#include "application/sync/online_sync_worker_client.h"

#include "application/account/hosted_errors.h"
#include "application/account/hosted_http.h"
#include "application/account/supabase_function_invoker.h"
#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/result.h"

#include <QStringList>

#include <exception>
#include <string_view>

namespace sk {
namespace {

const QString kWorkerClientLog = QStringLiteral("OnlineSyncWorkerClient");

void logWorkerClient(const QString& message, LogLevel level = LogLevel::info) {
    log(message, kWorkerClientLog, level);
}

QString workerErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// How a worker request failed, for the choice between its own error and the function's.
enum class WorkerFailure { state, timeout, transport };

// Lists the names of the members and none of their values, so the log shows a request's shape
// without its content: "(deviceId, limit)". A body that is not an object gives "()".
QString workerBodyKeys(const Json& body) {
    QStringList keys;
    if (body.is_object())
        for (const auto& [key, value] : body.items()) keys << QString::fromStdString(key);
    return QStringLiteral("(") + keys.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace

QString OnlineSyncWorkerClient::notConfiguredMessage() {
    return QStringLiteral(
        "Online Sync is not configured yet. Deploy the public Worker, then set its URL in "
        "assets/templates/professional_shop_runtime_config.json or pass "
        "-DSK_ONLINE_SYNC_WORKER_URL=<the Worker's https address> (the build key ONLINE_SYNC_WORKER_URL) "
        "before building the app.");
}

// The backend, account, HTTP sender and timers are held by reference and must outlive this client
// and its running requests. The URL is not checked here but on each Worker request.
OnlineSyncWorkerClient::OnlineSyncWorkerClient(HostedBackendClient& backend, AccountService& account,
                                               HttpSender& http, OnlineSyncFunctionInvoker invoker,
                                               QString workerUrl, TimerSource& timers)
    : backend_(backend),
      account_(account),
      http_(http),
      invoker_(std::move(invoker)),
      workerUrl_(std::move(workerUrl)),
      timers_(timers) {}

std::optional<OnlineSyncAccess> OnlineSyncWorkerClient::currentAccess() const {
    const std::optional<HostedSession> session = backend_.currentSession();
    if (!session || session->user.id.trimmed().isEmpty() || session->accessToken.trimmed().isEmpty())
        return std::nullopt;
    // The id is returned exactly as the session holds it, because `requireSameUser` compares it
    // with the session's id character by character. The token is trimmed, since it goes straight
    // into a header.
    return OnlineSyncAccess{session->user.id, session->accessToken.trimmed()};
}

QCoro::Task<Json> OnlineSyncWorkerClient::getJson(QString route, std::optional<OnlineSyncAccess> access) {
    // A GET has no body, so `sendToWorker` adds no content type for it.
    return sendForObject(QByteArrayLiteral("GET"), std::move(route), std::nullopt, std::move(access));
}

QCoro::Task<Json> OnlineSyncWorkerClient::postJson(QString route, Json body,
                                                   std::optional<OnlineSyncAccess> access) {
    return sendForObject(QByteArrayLiteral("POST"), std::move(route), std::move(body), std::move(access));
}

QCoro::Task<void> OnlineSyncWorkerClient::post(QString route, Json body,
                                               std::optional<OnlineSyncAccess> access,
                                               OnlineSyncAnswerReader read) {
    // Hands the reader the undecoded answer, so it can read a large body from its text without
    // building a whole JSON tree first.
    return send(QByteArrayLiteral("POST"), std::move(route), std::move(body), std::move(access),
                std::move(read));
}

// Wraps `send` for callers that want a JSON object. The reader writes into a local of this
// coroutine, which stays alive because the sending is awaited before the return.
QCoro::Task<Json> OnlineSyncWorkerClient::sendForObject(QByteArray verb, QString route,
                                                        std::optional<Json> body,
                                                        std::optional<OnlineSyncAccess> access) {
    Json object;
    QCoro::Task<void> sending = send(std::move(verb), std::move(route), std::move(body), std::move(access),
                                     [&object](const OnlineSyncAnswer& answer) { object = answer.object(); });
    co_await std::move(sending);
    co_return object;
}

std::optional<QString> OnlineSyncWorkerClient::fallbackFunctionName(const QString& route) {
    static const QHash<QString, QString> functions{
        {QStringLiteral("/v1/status"), QStringLiteral("online-sync-delta-status")},
        {QStringLiteral("/v1/sync/push"), QStringLiteral("online-sync-delta-push")},
        {QStringLiteral("/v1/sync/pull"), QStringLiteral("online-sync-delta-pull")},
        {QStringLiteral("/v1/sync/telemetry"), QStringLiteral("online-sync-telemetry")},
        {QStringLiteral("/v1/sync/diagnostics"), QStringLiteral("online-sync-diagnostics")},
    };
    // The lookup ignores case and outer spaces, so " /V1/Status" finds the status function, but
    // the rest must match whole: a route with a query string has no function and goes to the
    // Worker only.
    const auto found = functions.constFind(route.trimmed().toLower());
    if (found == functions.cend()) return std::nullopt;
    return *found;
}

// Guards work begun for one user against a switch of account: signing out counts as a change too.
// Without access there is nothing to compare, and the request runs as whoever is signed in.
void OnlineSyncWorkerClient::requireSameUser(const std::optional<OnlineSyncAccess>& access) const {
    if (!access) return;
    const std::optional<HostedSession> session = backend_.currentSession();
    if (!session || session->user.id != access->userId) throw StateError(kAccountChangedMessage);
}

// Tries the function, then the Worker, and returns after the first answer that the reader takes.
// The reader may thus be called a second time if it fails with one of the errors caught below, so
// it should overwrite its result and not add to it.
QCoro::Task<void> OnlineSyncWorkerClient::send(QByteArray verb, QString route, std::optional<Json> body,
                                               std::optional<OnlineSyncAccess> access,
                                               OnlineSyncAnswerReader read) {
    const bool isGet = verb == "GET";
    const QString prefix = (isGet ? QStringLiteral("getJson: ") : QStringLiteral("postJson: ")) + route;
    const QString method = QString::fromLatin1(verb);
    requireSameUser(access);
    std::exception_ptr functionFailure;
    if (const std::optional<QString> function = fallbackFunctionName(route)) {
        try {
            // The body is passed without being moved from, because the Worker attempt below may
            // still have to send it.
            QCoro::Task<OnlineSyncAnswer> call = invoker_(*function, body);
            const OnlineSyncAnswer answer = co_await std::move(call);
            logWorkerClient(prefix + QStringLiteral(" routed directly to Supabase function (via invoker)"));
            read(answer);
            co_return;
        } catch (const HostedTimeoutError& error) {
            logWorkerClient(prefix + QStringLiteral(" direct function TimeoutException (") +
                                workerErrorText(error) + QStringLiteral("), falling back to Worker HTTP ") +
                                method,
                            LogLevel::warning);
            functionFailure = std::current_exception();
        } catch (const HostedFunctionError& error) {
            logWorkerClient(prefix + QStringLiteral(" direct function FunctionException (") + toText(error) +
                                QStringLiteral("), falling back to Worker HTTP ") + method,
                            LogLevel::warning);
            functionFailure = std::current_exception();
        }
    }
    // The function attempt suspends, and the user may have changed in the meantime. Without this
    // second check the Worker could receive the former user's changes after someone else signed
    // in.
    requireSameUser(access);
    logWorkerClient(prefix + (isGet ? QStringLiteral(" → Worker HTTP GET")
                                    : QStringLiteral(" → Worker HTTP POST, bodyKeys=") +
                                          workerBodyKeys(body.value_or(Json::object()))));
    // Success returns from inside the `try`, and each handler below sets this, so it holds a value
    // wherever it is read further down.
    std::optional<WorkerFailure> failure;
    std::exception_ptr workerFailure;
    QString workerError;
    try {
        // `read` is passed by reference; it lives in this coroutine, which waits here until the
        // request is done.
        QCoro::Task<void> request = sendToWorker(verb, route, std::move(body), access, read);
        co_await std::move(request);
        co_return;
    } catch (const StateError& error) {
        failure = WorkerFailure::state;
        workerError = workerErrorText(error);
        workerFailure = std::current_exception();
    } catch (const HostedTimeoutError& error) {
        failure = WorkerFailure::timeout;
        workerError = workerErrorText(error);
        workerFailure = std::current_exception();
    } catch (const HostedTransportError& error) {
        failure = WorkerFailure::transport;
        workerError = workerErrorText(error);
        workerFailure = std::current_exception();
    }
    // The function is the first path, so its error takes precedence. If it reports an error and
    // the Worker has no address set, the caller gets the function's error and not the "not
    // configured" message, which is only logged as a failed fallback.
    if (functionFailure) {
        switch (*failure) {
            case WorkerFailure::state:
                logWorkerClient(
                    prefix + QStringLiteral(" worker fallback failed after direct function error; rethrowing "
                                            "original direct function failure instead of retrying the same "
                                            "function again"),
                    LogLevel::warning);
                break;
            case WorkerFailure::timeout:
                logWorkerClient(
                    prefix +
                        QStringLiteral(" worker timeout followed a direct function error; rethrowing the "
                                       "original direct function failure"),
                    LogLevel::warning);
                break;
            case WorkerFailure::transport:
                logWorkerClient(
                    prefix + QStringLiteral(" worker client exception followed a direct function error; "
                                            "rethrowing the original direct function failure"),
                    LogLevel::warning);
                break;
        }
        std::rethrow_exception(functionFailure);
    }
    switch (*failure) {
        case WorkerFailure::state:
            logWorkerClient(prefix + QStringLiteral(" Worker StateError (") + workerError +
                                QStringLiteral("), trying Supabase function fallback"),
                            LogLevel::warning);
            break;
        case WorkerFailure::timeout:
            logWorkerClient(
                prefix + QStringLiteral(" Worker TimeoutException, trying Supabase function fallback"),
                LogLevel::warning);
            break;
        case WorkerFailure::transport:
            logWorkerClient(prefix + QStringLiteral(" Worker ClientException (") + workerError +
                                QStringLiteral("), trying Supabase function fallback"),
                            LogLevel::warning);
            break;
    }
    // Reached only for a route without a function, because a failed function call has already been
    // rethrown above; the Worker's error is then the only one there is.
    std::rethrow_exception(workerFailure);
}

// Builds and sends one HTTP request. Address and token are settled before the first suspension, so
// a missing setup or sign-in fails before the device headers are gathered or anything is sent.
QCoro::Task<void> OnlineSyncWorkerClient::sendToWorker(QByteArray verb, QString route,
                                                       std::optional<Json> body,
                                                       std::optional<OnlineSyncAccess> access,
                                                       const OnlineSyncAnswerReader& read) {
    HttpRequest request;
    // Comes before the token is added, so an address that `resolveUri` refuses never has a token
    // put beside it.
    request.url = resolveUri(route);
    request.verb = std::move(verb);
    request.addHeader("Authorization", "Bearer " + bearerToken(access).toUtf8());
    QCoro::Task<QList<QPair<QString, QString>>> deviceHeaders = account_.buildRemoteDeviceRequestHeaders();
    const QList<QPair<QString, QString>> headers = co_await std::move(deviceHeaders);
    for (const auto& [name, value] : headers) request.addHeader(name.toUtf8(), value.toUtf8());
    // The content type goes only with a body; a GET is sent with neither.
    if (body) {
        request.addHeader("Content-Type", "application/json");
        request.body = dumpJson(*body).toUtf8();
    }
    QCoro::Task<HttpOutcome> exchange = exchangeHttp(http_, std::move(request), timers_, kOnlineSyncWorkerTimeLimit);
    const HttpOutcome outcome = co_await std::move(exchange);
    // Tested before the missing answer, so that running out of time is reported as a timeout and
    // not as a transport error.
    if (outcome.timedOut)
        throw HostedTimeoutError(
            QStringLiteral("The Online Sync request timed out. Check your connection and try again."));
    if (!outcome.answer) throw HostedTransportError(outcome.transportError);
    const HttpAnswer& answer = *outcome.answer;
    // An answer of failure throws as it is decoded.
    if (answer.status < 200 || answer.status > 299)
        decodeOnlineSyncWorkerAnswer(answer.status, answer.contentType, answer.body);
    // Passed on undecoded, so an "error" text inside a successful answer comes to light only when
    // the reader calls `object()`.
    read(OnlineSyncAnswer{OnlineSyncAnswer::Source::worker, answer.body, answer.contentType});
}

// A given access wins over the session, which keeps all requests of a cycle on the token it began
// with. Otherwise the current session's token is used, and a blank one counts as signed out.
QString OnlineSyncWorkerClient::bearerToken(const std::optional<OnlineSyncAccess>& access) const {
    if (access) return access->accessToken;
    const std::optional<HostedSession> session = backend_.currentSession();
    const QString token = session ? session->accessToken.trimmed() : QString();
    if (token.isEmpty()) throw StateError(kSignInMessage);
    return token;
}

QUrl OnlineSyncWorkerClient::resolveUri(const QString& route) const {
    const QString base = workerUrl_.trimmed();
    if (base.isEmpty()) throw StateError(notConfiguredMessage());
    // Strict parsing rejects a malformed address instead of repairing it. The checks that follow
    // also refuse one without scheme or host, such as a bare host name.
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty() || !isAllowedHostedAddress(url))
        throw StateError(kInvalidWorkerUrlMessage);
    // Resolving replaces whatever follows the last slash of the base, and a route with a leading
    // slash would start again from the root. With base path "/api" and route "/v1/status", adding
    // the one slash and dropping the other gives "/api/v1/status".
    if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
    const QString relative = route.startsWith(u'/') ? route.mid(1) : route;
    return url.resolved(QUrl(relative));
}

Json OnlineSyncAnswer::object() const {
    // Readers get a Worker answer only after its status was found to be a success, so 200 stands
    // for the whole range here.
    if (source == Source::worker) return decodeOnlineSyncWorkerAnswer(200, contentType, text);
    if (text.isEmpty()) return Json::object();
    Json json = parseJsonText(std::string_view(text.constData(), std::size_t(text.size())));
    // A function's answer that is not an object becomes an empty one, whereas a Worker's is
    // wrapped under "data".
    return json.is_object() ? std::move(json) : Json::object();
}

// Gives the answer as an object or throws StateError with a text fit to show. An empty body counts
// as an empty object, so a success without content is not an error.
Json decodeOnlineSyncWorkerAnswer(int status, const QByteArray& contentType, const QByteArray& body) {
    const QString text = QString::fromUtf8(body).trimmed();
    Json payload = Json::object();
    if (!text.isEmpty()) {
        if (std::optional<Json> decoded = parseJson(text)) {
            if (decoded->is_object())
                payload = std::move(*decoded);
            else
                payload = Json{{"data", std::move(*decoded)}};
        } else {
            // The body may echo what was sent, and the error's text is logged and shown: neither
            // carries it, only its shape is logged.
            logWorkerClient(
                QStringLiteral("Online Sync worker returned a non-JSON response (status=%1, contentType=%2, "
                               "length=%3).")
                    .arg(status)
                    .arg(QString::fromLatin1(contentType))
                    .arg(body.size()),
                LogLevel::warning);
            // Travels on as an ordinary error payload, so the checks below throw this text for a
            // success status as well as for a failed one.
            payload = Json{{"error", "Online Sync server returned an invalid response."}};
        }
    }
    // The server's own text is preferred: status 500 with {"error": "busy"} throws "busy", and
    // with an empty body "Online Sync request failed with status 500."
    if (status < 200 || status > 299) {
        const std::optional<QString> error = trimmedString(jsonMember(payload, "error"));
        throw StateError(error ? *error
                               : QStringLiteral("Online Sync request failed with status %1.").arg(status));
    }
    const Json& error = jsonMember(payload, "error");
    // With a success status only a non-blank string counts as an error; null, a blank text or
    // another kind of value under "error" is returned as part of the payload.
    if (error.is_string() && !QString::fromStdString(error.get<std::string>()).trimmed().isEmpty())
        throw StateError(QString::fromStdString(error.get<std::string>()).trimmed());
    return payload;
}

}  // namespace sk
