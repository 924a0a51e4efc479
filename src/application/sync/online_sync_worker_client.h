#pragma once

#include "application/account/account_service.h"
#include "application/account/hosted_backend_client.h"
#include "application/connections/http_access.h"
#include "core/time/timer_source.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace sk {

// Whose data a sync request carries: the user and the access token taken once when a sync cycle
// began. Every request of the cycle goes with them, so entries read from one user's outbox never
// travel under another user's token.
struct OnlineSyncAccess {
    QString userId;
    QString accessToken;

    bool operator==(const OnlineSyncAccess&) const = default;
};

// An answer of success of a sync route as it came: the text of its body, read by the one who asked
// for it (a pulled page straight into its mutations, any other answer as its JSON object).
struct OnlineSyncAnswer {
    // Who answered, which decides how a text that is no JSON object reads.
    enum class Source { function, worker };

    Source source = Source::function;
    QByteArray text;  // the JSON text of the function's answer (empty for any other), the worker's body
    QByteArray contentType;  // the worker's

    // The answer's JSON object: the function's JSON object, or an empty object for any other answer
    // (a text that is no JSON throws what parseJsonText throws); the worker's as
    // decodeOnlineSyncWorkerAnswer reads an answer of success, with its failures.
    Json object() const;
};

// Reads an answer of success into what the caller keeps. What it throws is the request's failure,
// as if the answer had failed.
using OnlineSyncAnswerReader = std::function<void(const OnlineSyncAnswer& answer)>;

// Calls an edge function of the hosted backend with an optional JSON body and gives its answer.
// Its failures are those of invokeProtectedSupabaseFunction.
using OnlineSyncFunctionInvoker =
    std::function<QCoro::Task<OnlineSyncAnswer>(QString functionName, std::optional<Json> body)>;

inline constexpr std::chrono::milliseconds kOnlineSyncWorkerTimeLimit = std::chrono::seconds(20);

// The JSON transport of online sync. A route ("/v1/status", "/v1/sync/push", ...) that has an
// edge function goes to the function first; only when it times out (HostedTimeoutError) or
// answers a failing status (HostedFunctionError) does the same request go to the online sync
// worker, whose address is `workerUrl` (the build's key over the runtime configuration). Any other
// failure of the function (signed out: StateError "Sign in before continuing.", no connection:
// HostedTransportError) reaches the caller at once. When the worker fails too with a state error,
// a time-out or a transport error, the function's failure is thrown again.
//
// The worker is sent the bearer token, so its address must be https (http only to this computer);
// another one fails with StateError "Online Sync worker URL is invalid for this build.". Request
// headers are never logged. Logs under "OnlineSyncWorkerClient". Borrows everything it is given,
// which must outlive it. Main thread only; calls may run side by side.
class OnlineSyncWorkerClient {
public:
    static inline const QString kInvalidWorkerUrlMessage =
        QStringLiteral("Online Sync worker URL is invalid for this build.");
    static inline const QString kSignInMessage = QStringLiteral("Sign in before using Online Sync.");
    static inline const QString kAccountChangedMessage = QStringLiteral(
        "The signed-in account changed while Online Sync was running. Sync again to continue.");
    // The state error without a worker address, naming where the address is set.
    static QString notConfiguredMessage();

    OnlineSyncWorkerClient(HostedBackendClient& backend, AccountService& account, HttpSender& http,
                           OnlineSyncFunctionInvoker invoker, QString workerUrl, TimerSource& timers);

    // The signed-in user and the session's access token; none when nobody is signed in.
    std::optional<OnlineSyncAccess> currentAccess() const;

    // GET of the route (its function is called without a body), or POST of `body`, giving the
    // answer's JSON object. With `access`, the request fails with StateError kAccountChangedMessage
    // when the session's user is no longer that user, and the worker gets that access token;
    // without, the session of the moment is used.
    QCoro::Task<Json> getJson(QString route, std::optional<OnlineSyncAccess> access = std::nullopt);
    QCoro::Task<Json> postJson(QString route, Json body,
                               std::optional<OnlineSyncAccess> access = std::nullopt);
    // POST of `body`, its answer of success given to `read`, which reads it where postJson would
    // read its JSON object (a failure of `read` fails the request alike).
    QCoro::Task<void> post(QString route, Json body, std::optional<OnlineSyncAccess> access,
                           OnlineSyncAnswerReader read);

    // The route's edge function: the route trimmed and lower-cased, looked up in the table of
    // status, push, pull, telemetry and diagnostics; none for any other route.
    static std::optional<QString> fallbackFunctionName(const QString& route);

private:
    QCoro::Task<Json> sendForObject(QByteArray verb, QString route, std::optional<Json> body,
                                    std::optional<OnlineSyncAccess> access);
    QCoro::Task<void> send(QByteArray verb, QString route, std::optional<Json> body,
                           std::optional<OnlineSyncAccess> access, OnlineSyncAnswerReader read);
    QCoro::Task<void> sendToWorker(QByteArray verb, QString route, std::optional<Json> body,
                                   std::optional<OnlineSyncAccess> access,
                                   const OnlineSyncAnswerReader& read);
    void requireSameUser(const std::optional<OnlineSyncAccess>& access) const;
    QUrl resolveUri(const QString& route) const;
    QString bearerToken(const std::optional<OnlineSyncAccess>& access) const;

    HostedBackendClient& backend_;
    AccountService& account_;
    HttpSender& http_;
    OnlineSyncFunctionInvoker invoker_;
    QString workerUrl_;
    TimerSource& timers_;
};

// The worker's answer as a JSON object: a blank body gives an empty object, a JSON object itself,
// another JSON value {"data": value}. A body that is not JSON is logged with its status, content
// type and length only, and reads as {"error": "Online Sync server returned an invalid response."}. A status
// outside 200 to 299 fails with StateError: the answer's "error" as text, else "Online Sync
// request failed with status <status>."; a success with a non-blank text "error" fails with it.
Json decodeOnlineSyncWorkerAnswer(int status, const QByteArray& contentType, const QByteArray& body);

}  // namespace sk
