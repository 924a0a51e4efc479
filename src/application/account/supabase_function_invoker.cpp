/*
 * Calls a named backend function over HTTP on behalf of the signed-in user and turns the answer
 * into a typed body or an exception. A call first secures a session, refreshing it if it is about
 * to expire, then builds the request, sends it under a time limit and decodes the answer by its
 * media type. Time-outs, transport failures and statuses outside 200 to 299 each become their own
 * error type, and they are logged before reaching the caller.
 */
#include "application/account/supabase_function_invoker.h"

#include "application/account/hosted_errors.h"
#include "application/account/hosted_http.h"
#include "application/connections/http_client.h"
#include "core/logging/log.h"
#include "domain/common/result.h"

#include <exception>
#include <memory>
#include <string_view>

namespace sk {
namespace {

const QString kInvokerLog = QStringLiteral("SupabaseFunctionInvoker");

void logInvoker(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kInvokerLog, level, error);
}

// Tells the log the shape of the payload without its content: "none" without a body, "map" for an
// object, otherwise the JSON library's type name, such as "array".
QString payloadKind(const std::optional<Json>& body) {
    if (!body) return QStringLiteral("none");
    if (body->is_object()) return QStringLiteral("map");
    return QString::fromLatin1(body->type_name());
}

QString mediaTypeOf(const QByteArray& header) {
    const QByteArray type = header.isEmpty() ? QByteArrayLiteral("text/plain") : header;
    // Cuts the parameters off, so "Application/JSON; charset=utf-8" becomes "application/json" and
    // can be compared directly; a missing header counts as plain text.
    return QString::fromLatin1(type.left(type.indexOf(';') < 0 ? type.size() : type.indexOf(';'))).trimmed().toLower();
}

HostedFunctionBody decodedBody(const QString& mediaType, const QByteArray& body,
                               HostedJsonAnswer jsonAnswer) {
    if (mediaType == u"application/json") {
        // An empty body is not valid JSON, so it becomes an empty text instead of going to the
        // parser.
        if (body.isEmpty()) return QString();
        if (jsonAnswer == HostedJsonAnswer::text) return HostedJsonText{body};
        return parseJsonText(std::string_view(body.constData(), std::size_t(body.size())));
    }
    if (mediaType == u"application/octet-stream") return body;
    // Other types are read as UTF-8 whatever charset the header named, since its parameters were
    // dropped earlier.
    return QString::fromUtf8(body);
}

QString exceptionText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Steps from sending on: the response, or the failure to pass on.
QCoro::Task<HostedFunctionResponse> exchangeFunctionCall(HttpSender& http, HttpRequest request, QString name,
                                                         TimerSource& timers, HostedJsonAnswer jsonAnswer) {
    const HttpOutcome outcome = co_await exchangeHttp(http, std::move(request), timers, kHostedFunctionTimeLimit);
    // A time-out is tested before the missing answer, so it gets its own message instead of
    // passing as a transport error.
    if (outcome.timedOut) {
        logInvoker(QStringLiteral("Function %1 timed out after %2 ms.").arg(name).arg(kHostedFunctionTimeLimit.count()),
                   LogLevel::warning);
        throw HostedTimeoutError(QStringLiteral("The ") + name +
                                 QStringLiteral(" request timed out. Check your connection and try again."));
    }
    if (!outcome.answer) throw HostedTransportError(outcome.transportError);
    const HttpAnswer& answer = *outcome.answer;
    const QString mediaType = mediaTypeOf(answer.contentType);
    const bool succeeded = answer.status >= 200 && answer.status <= 299;
    // The caller's wish for unparsed JSON text holds for successes only; the details of a failed
    // call are decoded into a JSON value.
    HostedFunctionBody body =
        decodedBody(mediaType, answer.body, succeeded ? jsonAnswer : HostedJsonAnswer::value);
    logInvoker(QStringLiteral("Function %1 responded with status %2 and content-type %3.")
                   .arg(name)
                   .arg(answer.status)
                   .arg(mediaType));
    if (succeeded) co_return HostedFunctionResponse{std::move(body)};
    // This must come before the throw below, which moves the body away. The snippet is filled in
    // last, so a "%1" inside it is not taken for a placeholder.
    logInvoker(QStringLiteral("Function %1 failed with status %2: %3").arg(name).arg(answer.status).arg(loggableSnippet(body)),
               LogLevel::warning);
    throw HostedFunctionError(answer.status, std::move(body),
                              answer.reasonPhrase.isEmpty() ? std::nullopt : std::optional<QString>(answer.reasonPhrase));
}

}  // namespace

QString hostedFunctionBodyText(const HostedFunctionBody& body) {
    if (const QString* text = std::get_if<QString>(&body)) return *text;
    if (const Json* json = std::get_if<Json>(&body)) return dumpJson(*json);
    if (const HostedJsonText* json = std::get_if<HostedJsonText>(&body)) return QString::fromUtf8(json->utf8);
    Json numbers = Json::array();
    // The cast keeps bytes above 127 positive where char is signed: the bytes 01 FF are written as
    // [1,255].
    for (const char byte : std::get<QByteArray>(body)) numbers.push_back(static_cast<unsigned char>(byte));
    return dumpJson(numbers);
}

QString loggableSnippet(const HostedFunctionBody& body) {
    const QString text = hostedFunctionBodyText(body);
    // Longer texts are cut to 500 UTF-16 units plus the dots, 503 in all.
    return text.size() > 500 ? text.left(500) + QStringLiteral("...") : text;
}

// The base class is initialised before the members, so the message is built while details and
// reasonPhrase are still intact; the moves come after. Details and reason are filled in by one
// arg() call, so a "%3" inside the details stays as it is.
HostedFunctionError::HostedFunctionError(int status, HostedFunctionBody details, std::optional<QString> reasonPhrase)
    : std::runtime_error(QStringLiteral("FunctionException(status: %1, details: %2, reasonPhrase: %3)")
                             .arg(status)
                             .arg(hostedFunctionBodyText(details), reasonPhrase.value_or(QStringLiteral("null")))
                             .toStdString()),
      status_(status),
      details_(std::move(details)),
      reasonPhrase_(std::move(reasonPhrase)) {}

QString toText(const HostedFunctionError& error) { return QString::fromUtf8(error.what()); }

// The client, the timers and a passed-in HTTP sender are held by reference or pointer across
// suspensions, so they must live until the task has finished.
QCoro::Task<HostedFunctionResponse> invokeProtectedSupabaseFunction(HostedBackendClient& client, QString name,
                                                                    std::optional<Json> body,
                                                                    TimerSource& timers,
                                                                    HttpSender* httpClient,
                                                                    HostedJsonAnswer jsonAnswer) {
    std::optional<HostedSession> session = client.currentSession();
    // A session that is not about to expire is used as it stands, without a round trip.
    if (session && client.isExpiring(*session)) {
        logInvoker(QStringLiteral("Session expired before invoking %1. Attempting refresh.").arg(name));
        try {
            // The refresh may also give no session without throwing; the check further down then
            // turns that into the request to sign in.
            session = co_await client.refreshSession();
        } catch (const std::exception& error) {
            logInvoker(QStringLiteral("Session refresh failed before invoking %1.").arg(name), LogLevel::warning,
                       QString::fromUtf8(error.what()));
            throw;
        }
    }
    if (!session) throw StateError(QStringLiteral("Sign in before continuing."));

    const QString url = client.settings().endpoint + QStringLiteral("/functions/v1/") + name;
    HttpRequest request;
    request.url = QUrl(url);
    request.verb = QByteArrayLiteral("POST");
    request.addHeader("Authorization", "Bearer " + session->accessToken.toUtf8());
    request.addHeader("apikey", client.settings().publishableKey.toUtf8());
    // Without a body the request is still a POST, but it carries no content type.
    if (body) {
        request.addHeader("Content-Type", "application/json");
        request.body = dumpJson(*body).toUtf8();
    }
    logInvoker(QStringLiteral("Invoking function %1 at %2 with payload kind=%3.").arg(name, url, payloadKind(body)));

    // A client of the call's own is closed (destroyed) when the call ends, whatever the outcome.
    std::unique_ptr<HttpClient> own;
    // Kept in this coroutine's frame, so it stays alive while the exchange below is suspended.
    if (!httpClient) own = std::make_unique<HttpClient>();
    HttpSender& http = httpClient ? *httpClient : *own;
    std::exception_ptr failure;
    std::optional<HostedFunctionResponse> response;
    try {
        response = co_await exchangeFunctionCall(http, std::move(request), name, timers, jsonAnswer);
    } catch (...) {
        // Failures of the exchange, a refused status included, meet here, are logged once more as
        // ended early and are rethrown with their type unchanged. A status of 500 therefore leaves
        // two warnings: one with its snippet, one from here.
        failure = std::current_exception();
    }
    if (failure) {
        logInvoker(QStringLiteral("Function %1 threw before completion.").arg(name), LogLevel::warning,
                   exceptionText(failure));
        std::rethrow_exception(failure);
    }
    // With no failure recorded, the exchange has returned, so the response is set.
    co_return std::move(*response);
}

}  // namespace sk
