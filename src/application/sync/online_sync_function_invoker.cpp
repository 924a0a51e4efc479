#include "application/sync/online_sync_function_invoker.h"

#include "application/account/supabase_function_invoker.h"

namespace sk {
namespace {

QCoro::Task<Json> invokeSyncFunction(HostedBackendClient& backend, TimerSource& timers,
                                     QNetworkAccessManager& http, QString name, std::optional<Json> body) {
    QCoro::Task<HostedFunctionResponse> call =
        invokeProtectedSupabaseFunction(backend, std::move(name), std::move(body), timers, &http);
    HostedFunctionResponse response = co_await std::move(call);
    Json* json = std::get_if<Json>(&response.body);
    if (!json || !json->is_object()) co_return Json::object();
    co_return std::move(*json);
}

}  // namespace

OnlineSyncFunctionInvoker onlineSyncFunctionInvoker(HostedBackendClient& backend, TimerSource& timers,
                                                    QNetworkAccessManager& http) {
    return [&backend, &timers, &http](QString name, std::optional<Json> body) {
        return invokeSyncFunction(backend, timers, http, std::move(name), std::move(body));
    };
}

}  // namespace sk
