#pragma once

#include "application/support/problem_report_service.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The problem report service over the one hosted backend client, with an HTTP client of its own
// and 20 s per remote step.
extern const Provider<ProblemReportService> problemReportServiceProvider;
// The signed-in teacher's reports in history order: an empty list without a request while signed
// out; every new account value runs it again. The problem report screen invalidates it after
// sending and on the teacher's refresh.
extern const FutureProvider<QList<ProblemReportRecord>> problemReportHistoryProvider;

}  // namespace sk
