#pragma once

#include "application/account/hosted_backend_client.h"
#include "application/sync/online_sync_worker_client.h"
#include "core/time/timer_source.h"

class QNetworkAccessManager;

namespace sk {

// The worker client's edge-function caller: invokeProtectedSupabaseFunction over `backend` with
// `http` (left open), giving the answer's JSON object, or an empty object when the answer is no
// object. Its failures pass unchanged. Borrows all three, which must outlive the invoker.
OnlineSyncFunctionInvoker onlineSyncFunctionInvoker(HostedBackendClient& backend, TimerSource& timers,
                                                    QNetworkAccessManager& http);

}  // namespace sk
