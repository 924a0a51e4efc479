/*
 * Sends a problem report in stages and reads back the signed-in user's earlier ones. Submission
 * handles one attachment at a time: ask a function for an upload address, PUT the bytes there,
 * note the object key; a last call then creates the report from the noted keys. The keys exist
 * only once the uploads have succeeded, so the creating call has to come last. Errors from the
 * inner steps travel up as exceptions and are turned into one presentable sentence at the public
 * methods. Reading the history is a separate path that shares only the session check and the time
 * limit.
 */
#include "application/support/problem_report_service.h"

#include "application/account/account_service.h"
#include "application/account/hosted_errors.h"
#include "application/account/hosted_http.h"
#include "application/account/supabase_function_invoker.h"
#include "application/errors/any_error.h"
#include "application/errors/user_facing_error.h"
#include "core/logging/log.h"

#include <QSet>

#include <exception>

namespace sk {
namespace {

const QString kServiceLog = QStringLiteral("ProblemReportService");

void logProblemReports(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kServiceLog, level, error);
}

// Headers an upload never takes from the server's answer: the session's own credentials and
// host, and those that belong to one connection (hop-by-hop).
bool isRefusedUploadHeader(const QString& name) {
    // Entries must be written in lower case, because the lookup lowercases the name and then
    // compares exactly.
    static const QSet<QString> refused = {
        QStringLiteral("authorization"), QStringLiteral("proxy-authorization"), QStringLiteral("cookie"),
        QStringLiteral("host"),          QStringLiteral("connection"),          QStringLiteral("keep-alive"),
        QStringLiteral("proxy-connection"), QStringLiteral("te"),               QStringLiteral("trailer"),
        QStringLiteral("transfer-encoding"), QStringLiteral("upgrade"),         QStringLiteral("content-length"),
        QStringLiteral("apikey")};
    // Trimming matters because upload() trims the name again before sending it: " Cookie " has to
    // be caught here as "cookie".
    return refused.contains(name.trimmed().toLower());
}

Json attachmentEntry(const QString& objectKey, const ProblemReportAttachmentDraft& draft) {
    return {{"objectKey", objectKey.toStdString()},
            {"filename", draft.filename.toStdString()},
            {"contentType", draft.contentType.toStdString()},
            {"sizeBytes", static_cast<std::int64_t>(draft.bytes.size())}};
}

}  // namespace

ProblemReportService::ProblemReportService(HostedBackendClient& client, TimerSource& timers,
                                           std::chrono::milliseconds remoteTimeLimit)
    : client_(client), timers_(timers), remoteTimeLimit_(remoteTimeLimit) {}

// A session whose user id is empty counts as signed out, so callers need to test only the
// optional.
std::optional<QString> ProblemReportService::currentUserId() const {
    const std::optional<HostedSession> session = client_.currentSession();
    if (!session || session->user.id.isEmpty()) return std::nullopt;
    return session->user.id;
}

// The time limit covers the remote call alone; the checks on the payload run after it. On return
// the caller holds a JSON object without a non-blank "error" text, but the fields it needs are
// still its own to check.
QCoro::Task<Json> ProblemReportService::invokeFunction(QString name, Json body, QString timeoutMessage) {
    const HostedFunctionResponse response = co_await withRemoteTimeout(
        invokeProtectedSupabaseFunction(client_, name, std::move(body), timers_, &http_), std::move(timeoutMessage));
    // The body is a variant, so get_if gives null when it holds something other than JSON; an
    // array or a bare value is refused as well.
    const Json* json = std::get_if<Json>(&response.body);
    if (!json || !json->is_object())
        throw AccountActionException(QStringLiteral("Unexpected response payload from the server."));
    // A function can report a failure inside a well-formed answer. Its trimmed text becomes the
    // exception's message and so reaches the user; a blank text is not used as a message.
    if (const auto error = json->find("error"); error != json->end() && error->is_string()) {
        const QString text = QString::fromStdString(error->get<std::string>()).trimmed();
        if (!text.isEmpty()) throw AccountActionException(text);
    }
    co_return *json;
}

// Gives back the HTTP status without judging it; sendReport decides what counts as success. Both
// parameters are taken by value so that they live in the coroutine's own frame: the upload may
// still be running after the caller has stopped waiting for it.
QCoro::Task<int> ProblemReportService::upload(ProblemReportUploadSession session, ProblemReportAttachmentDraft draft) {
    // The address comes from a server's answer: never send the image (or anything) elsewhere
    // than over https, or over http to this computer.
    if (!session.uploadUrl.isValid() || !isAllowedHostedAddress(session.uploadUrl)) {
        logProblemReports(QStringLiteral("Refused upload address for objectKey=%1: only https, or http to this computer.")
                       .arg(session.objectKey),
                   LogLevel::warning);
        throw AccountActionException(QStringLiteral("Unable to upload one of the evidence images right now."));
    }
    HttpRequest request;
    request.url = session.uploadUrl;
    request.verb = QByteArrayLiteral("PUT");
    request.addHeader("content-type", draft.contentType.toUtf8());
    for (const auto& [name, value] : session.headers)
        if (!isRefusedUploadHeader(name)) request.addHeader(name.trimmed().toUtf8(), value.toUtf8());
    request.body = draft.bytes;
    // This limit is twice the one sendReport puts around the whole upload. With the default of 20
    // s the caller gives up after 20 s with its own sentence, while the exchange itself has a
    // bound of 40 s.
    const HttpOutcome outcome = co_await exchangeHttp(http_, std::move(request), timers_, remoteTimeLimit_ * 2);
    if (outcome.timedOut) throw HostedTimeoutError(QStringLiteral("The evidence upload timed out."));
    // Without an answer there is no status to return, so this check has to come before the
    // dereference below.
    if (!outcome.answer) throw HostedTransportError(outcome.transportError);
    co_return outcome.answer->status;
}

// Works strictly in sequence, and the first exception ends it, so the creating call is reached
// only when every attachment was accepted. The list is a by-value parameter, which keeps the
// loop's references to its drafts valid across each co_await.
QCoro::Task<ProblemReportRecord> ProblemReportService::sendReport(QList<ProblemReportAttachmentDraft> attachments,
                                                                 QString description) {
    logProblemReports(QStringLiteral("Starting problem report submission with %1 attachment(s).").arg(attachments.size()));
    // Starts as an explicit array so that a report without attachments sends [] rather than null.
    Json uploaded = Json::array();
    for (const ProblemReportAttachmentDraft& draft : attachments) {
        logProblemReports(QStringLiteral("Requesting upload session for attachment=%1, size=%2.")
                       .arg(draft.filename)
                       .arg(draft.bytes.size()));
        Json request = Json::object();
        request["filename"] = draft.filename.toStdString();
        request["contentType"] = draft.contentType.toStdString();
        request["sizeBytes"] = static_cast<std::int64_t>(draft.bytes.size());
        const Json answer = co_await invokeFunction(
            QStringLiteral("problem-report-upload-url"), std::move(request),
            QStringLiteral("Preparing the problem report upload took too long. Check your connection and try again."));
        const ProblemReportUploadSession session = ProblemReportUploadSession::fromJson(answer);
        logProblemReports(QStringLiteral("Received problem report upload session for objectKey=%1.").arg(session.objectKey));
        const int status = co_await withRemoteTimeout(
            upload(session, draft),
            QStringLiteral("Uploading the evidence image took too long. Check your connection and try again."));
        logProblemReports(QStringLiteral("Evidence upload completed with status %1 for objectKey=%2.").arg(status).arg(session.objectKey));
        // Only 2xx counts as stored: 200 or 204 goes on, while 302 or 403 ends the submission
        // before this image is listed.
        if (status < 200 || status > 299)
            throw AccountActionException(QStringLiteral("Unable to upload one of the evidence images right now."));
        // The object key comes from the server's answer, the other three fields from the draft, so
        // the report describes the file just as the upload request did.
        uploaded.push_back(attachmentEntry(session.objectKey, draft));
    }
    // Counted before the array is moved into the request below; afterwards `uploaded` no longer
    // holds the entries the log line wants to count.
    const qsizetype uploadedCount = qsizetype(uploaded.size());
    Json creation = Json::object();
    creation["description"] = description.trimmed().toStdString();
    creation["attachments"] = std::move(uploaded);
    const Json answer = co_await invokeFunction(
        QStringLiteral("problem-report-create"), std::move(creation),
        QStringLiteral("Submitting the problem report took too long. Check your connection and try again."));
    logProblemReports(QStringLiteral("Problem report create call succeeded with %1 uploaded attachment(s).").arg(uploadedCount));
    const auto report = answer.find("report");
    if (report == answer.end() || !report->is_object())
        throw AccountActionException(QStringLiteral("Unexpected report payload from the server."));
    co_return ProblemReportRecord::fromJson(*report);
}

QCoro::Task<ProblemReportRecord> ProblemReportService::submitReport(QList<ProblemReportAttachmentDraft> attachments,
                                                                   QString description) {
    // Checked before anything is sent, so a signed-out user causes no upload.
    if (!currentUserId()) throw AccountActionException(QStringLiteral("Sign in before sending a problem report."));
    std::exception_ptr failure;
    try {
        co_return co_await sendReport(std::move(attachments), std::move(description));
    } catch (const AccountActionException&) {
        // These already carry a sentence meant for the user, so they pass unchanged instead of
        // being replaced by the general one below.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    logProblemReports(QStringLiteral("Problem report submission failed."), LogLevel::warning, AnyError(failure).textForm());
    logProblemReports(QStringLiteral("Failed to submit problem report: ") + AnyError(failure).textForm(), LogLevel::fine);
    // The original error survives only in the log; the caller gets its user-facing wording, with
    // the given sentence as the fallback.
    throw AccountActionException(
        userFacingErrorMessage(failure, QStringLiteral("Unable to submit the problem report right now.")));
}

QCoro::Task<QList<ProblemReportRecord>> ProblemReportService::loadOwnReports() {
    const std::optional<QString> userId = currentUserId();
    if (!userId) co_return QList<ProblemReportRecord>{};
    std::exception_ptr failure;
    std::vector<std::pair<QString, QString>> ofUser;
    // Restricts the query to rows whose user_id is the signed-in user's.
    ofUser.emplace_back(QStringLiteral("user_id"), *userId);
    try {
        const Json rows = co_await withRemoteTimeout(
            client_.select(QStringLiteral("problem_reports"), kProblemReportHistoryColumns, std::move(ofUser)),
            QStringLiteral("Loading your problem reports took too long. Check your connection and try again."));
        QList<ProblemReportRecord> reports;
        // Thrown inside the try on purpose: an answer of the wrong shape takes the same route as a
        // failed request. An exception while reading one row likewise gives up the whole list.
        if (!rows.is_array()) throw std::invalid_argument("The problem report rows are not a list");
        for (const Json& row : rows) reports.append(ProblemReportRecord::fromJson(row));
        co_return sortProblemReportsForHistory(std::move(reports));
    } catch (...) {
        failure = std::current_exception();
    }
    logProblemReports(QStringLiteral("Failed to load problem reports: ") + AnyError(failure).textForm(), LogLevel::fine);
    // This call has to leave by throwing, since no list is returned after it.
    AccountService::rethrowActionError(failure, QStringLiteral("Unable to load your problem reports right now."));
}

}  // namespace sk
