#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/connections/http_access.h"
#include "application/sync/online_sync_worker_client.h"
#include "core/time/timer_source.h"

namespace sk {

// The worker client's edge-function caller: invokeProtectedSupabaseFunction over `backend` with
// `http` (left open), giving the JSON text of the answer, none when the answer is no JSON (which
// reads as an empty object). Its failures pass unchanged. Borrows all three, which must outlive the invoker.
OnlineSyncFunctionInvoker onlineSyncFunctionInvoker(HostedBackendClient& backend, TimerSource& timers,
                                                    HttpSender& http);

}  // namespace sk
