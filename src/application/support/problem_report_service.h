#pragma once

#include "application/account/account_action_exception.h"
#include "application/account/hosted_backend_client.h"
#include "application/account/remote_time_limit.h"
#include "application/connections/http_client.h"
#include "application/support/problem_report.h"
#include "core/time/timer_source.h"

#include <chrono>

namespace sk {

// The columns read for the problem report history, with the report's attachments embedded.
inline const QString kProblemReportHistoryColumns = QStringLiteral(
    "id, description, status, closing_note, closed_by, closed_at, reported_at, updated_at, "
    "attachments:problem_report_attachments(id, filename, content_type, size_bytes, created_at)");

// Sends the signed-in teacher's problem reports and reads their history: each image goes to a
// storage address that the edge function "problem-report-upload-url" hands out, then
// "problem-report-create" makes the report. Uploads go only to https addresses (http only to
// this computer) and never carry the session's Authorization, cookies or host. Each remote step
// has its own time limit; a step past it runs on, its outcome ignored. Keeps no state between
// calls; owns its HTTP client. `client` and `timers` must outlive it. Main thread only. Logs under
// "ProblemReportService". Every failure is an AccountActionException with the sentence to show.
class ProblemReportService {
public:
    ProblemReportService(HostedBackendClient& client, TimerSource& timers,
                         std::chrono::milliseconds remoteTimeLimit = std::chrono::seconds(20));

    // Sends the drafts (one after the other, in order) and then the report; gives the report as
    // the backend made it. A failure part-way leaves the images uploaded so far and makes no report.
    QCoro::Task<ProblemReportRecord> submitReport(QList<ProblemReportAttachmentDraft> attachments, QString description);
    // The teacher's own reports in history order; empty when nobody is signed in (nothing is sent).
    QCoro::Task<QList<ProblemReportRecord>> loadOwnReports();

private:
    template <class T>
    QCoro::Task<T> withRemoteTimeout(QCoro::Task<T> action, QString message) {
        return withTimeLimit(timers_, remoteTimeLimit_, std::move(action),
                             [message] { return AccountActionException(message); });
    }
    QCoro::Task<Json> invokeFunction(QString name, Json body, QString timeoutMessage);
    QCoro::Task<int> upload(ProblemReportUploadSession session, ProblemReportAttachmentDraft draft);
    QCoro::Task<ProblemReportRecord> sendReport(QList<ProblemReportAttachmentDraft> attachments, QString description);
    std::optional<QString> currentUserId() const;

    HostedBackendClient& client_;
    TimerSource& timers_;
    std::chrono::milliseconds remoteTimeLimit_;
    HttpClient http_;
};

}  // namespace sk
