#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/connections/http_access.h"
#include "core/time/timer_source.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <variant>

namespace sk {

// The JSON text of an answer of success as it came, for a caller that reads it itself.
struct HostedJsonText {
    QByteArray utf8;

    bool operator==(const HostedJsonText&) const = default;
};

// How the JSON body of an answer of success is given: as its value, or as its text (a caller that
// reads a large answer straight into its own values). A failure's body is always its value.
enum class HostedJsonAnswer { value, text };

// A decoded answer body: JSON (an application/json body, its value or its text as the caller
// asked), raw bytes (application/octet-stream) or text (every other type, and an empty JSON
// body, which gives the empty text).
using HostedFunctionBody = std::variant<Json, QByteArray, QString, HostedJsonText>;

// The body as text: text as it is, JSON as its compact text, bytes as a JSON list of numbers.
QString hostedFunctionBodyText(const HostedFunctionBody& body);

struct HostedFunctionResponse {
    HostedFunctionBody body;
};

// An edge function answered with a status outside 200 to 299. Its text form is
// "FunctionException(status: <status>, details: <details>, reasonPhrase: <phrase>)", which the
// sentence rules treat as technical.
class HostedFunctionError : public std::runtime_error {
public:
    HostedFunctionError(int status, HostedFunctionBody details, std::optional<QString> reasonPhrase);
    int status() const { return status_; }
    const HostedFunctionBody& details() const { return details_; }
    const std::optional<QString>& reasonPhrase() const { return reasonPhrase_; }

private:
    int status_;
    HostedFunctionBody details_;
    std::optional<QString> reasonPhrase_;
};
QString toText(const HostedFunctionError& error);

inline constexpr std::chrono::milliseconds kHostedFunctionTimeLimit = std::chrono::seconds(20);

// The body as it is logged: its text, cut to the first 500 characters and "..." when longer.
QString loggableSnippet(const HostedFunctionBody& body);

// Calls the edge function `name` of the hosted backend for the signed-in user: POST to
// "<endpoint>/functions/v1/<name>" with the session's access token, the publishable key and, when
// `body` is given, its JSON text. A session that expires within 30 s is refreshed first. Sending
// and reading have 20 s as `timers` count them. Logs each step under "SupabaseFunctionInvoker"
// (never a token). `httpClient`, when given, is used and left open; otherwise the call makes its
// own and closes it when it ends.
// Fails with StateError "Sign in before continuing." without a usable session (nothing is sent),
// with the refresh's own error when the refresh fails, with HostedTimeoutError "The <name> request
// timed out. Check your connection and try again." at the limit, with HostedFunctionError for a
// status outside 200 to 299, and with HostedTransportError when no answer came.
// A JSON answer of success is given as `jsonAnswer` asks.
QCoro::Task<HostedFunctionResponse> invokeProtectedSupabaseFunction(
    HostedBackendClient& client, QString name, std::optional<Json> body, TimerSource& timers,
    HttpSender* httpClient = nullptr, HostedJsonAnswer jsonAnswer = HostedJsonAnswer::value);

}  // namespace sk
