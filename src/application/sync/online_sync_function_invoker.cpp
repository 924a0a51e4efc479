/*
 * Adapts protected edge-function calls to the callable that the sync worker client takes. Calling
 * the invoker starts a coroutine that awaits the shared account function, asks it for the answer
 * as JSON text and moves that text into the sync answer.
 */
#include "application/sync/online_sync_function_invoker.h"

#include "application/account/supabase_function_invoker.h"

namespace sk {
namespace {

QCoro::Task<OnlineSyncAnswer> invokeSyncFunction(HostedBackendClient& backend, TimerSource& timers,
                                                 HttpSender& http, QString name,
                                                 std::optional<Json> body) {
    QCoro::Task<HostedFunctionResponse> call = invokeProtectedSupabaseFunction(
        backend, std::move(name), std::move(body), timers, &http, HostedJsonAnswer::text);
    HostedFunctionResponse response = co_await std::move(call);
    OnlineSyncAnswer answer;
    // A body without JSON text leaves `answer.text` as constructed, which still counts as an
    // answer, not a failure.
    if (HostedJsonText* json = std::get_if<HostedJsonText>(&response.body))
        answer.text = std::move(json->utf8);
    co_return answer;
}

}  // namespace

OnlineSyncFunctionInvoker onlineSyncFunctionInvoker(HostedBackendClient& backend, TimerSource& timers,
                                                    HttpSender& http) {
    return [&backend, &timers, &http](QString name, std::optional<Json> body) {
        return invokeSyncFunction(backend, timers, http, std::move(name), std::move(body));
    };
}

}  // namespace sk
