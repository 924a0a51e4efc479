/*
 * Provides the problem report service and the history of the signed-in account's reports. The
 * history factory looks at the account first and picks one of four ways: wait, fail, answer with
 * an empty list, or ask the service.
 */
#include "state/providers/support_providers.h"

#include "state/providers/account_providers.h"
#include "state/providers/service_provider.h"

#include <qcoro/qcorosignal.h>

namespace sk {

const Provider<ProblemReportService> problemReportServiceProvider =
    serviceProvider<ProblemReportService>("problemReportServiceProvider", [](Ref& ref) {
        return std::make_shared<ProblemReportService>(ref.watch(supabaseClientProvider), ref.watch(timerSourceProvider));
    });

namespace {

// While the account is still loading: waits for its first value, which builds the history
// again (the answer of this run is then discarded).
QCoro::Task<QList<ProblemReportRecord>> historyOnceTheAccountIsKnown(AsyncState<AuthAccount>* account) {
    // The coroutine keeps the bare pointer while it is suspended, so the account state must
    // outlive the wait.
    co_await qCoro(account, &ProviderState::changed);
    co_return QList<ProblemReportRecord>{};
}

// A coroutine without an await, so this case returns the same task type as the others.
QCoro::Task<QList<ProblemReportRecord>> noReportsWhileSignedOut() { co_return QList<ProblemReportRecord>{}; }

}  // namespace

const FutureProvider<QList<ProblemReportRecord>> problemReportHistoryProvider(
    "problemReportHistoryProvider", [](Ref& ref) -> QCoro::Task<QList<ProblemReportRecord>> {
        AsyncState<AuthAccount>& account = ref.watch(authAccountProvider);
        // Loading and error are ruled out before data() is read; keep that order. The service is
        // watched last, so it is not needed while signed out.
        const AsyncValue<AuthAccount>& value = account.value();
        if (value.isLoading()) return historyOnceTheAccountIsKnown(&account);
        if (value.hasError()) throw std::runtime_error(value.errorMessage().toStdString());
        if (!value.data().isSignedIn()) return noReportsWhileSignedOut();
        return ref.watch(problemReportServiceProvider).loadOwnReports();
    });

}  // namespace sk
