/*
 * Turns backend JSON into problem reports and upload sessions, checks a draft before it is sent,
 * and orders reports for display. The status read from JSON drives both the open-report limit and
 * the history order, so a change in how it is read shifts both.
 */
#include "application/support/problem_report.h"

#include "application/account/hosted_json.h"

#include <algorithm>

namespace sk {
// The match is exact: null, a number or "Closed" all read as open, and so count towards the open
// limit.
ProblemReportStatus problemReportStatusFromStorageValue(const Json& value) {
    return value.is_string() && value.get<std::string>() == "closed" ? ProblemReportStatus::closed
                                                                       : ProblemReportStatus::open;
}

ProblemReportAttachmentRecord ProblemReportAttachmentRecord::fromJson(const Json& row) {
    return {jsonMemberTextForm(row, "id"), jsonMemberTextForm(row, "filename")};
}

ProblemReportRecord ProblemReportRecord::fromJson(const Json& row) {
    ProblemReportRecord report;
    if (!row.is_object()) return report;
    report.id = jsonMemberTextForm(row, "id");
    report.description = jsonMemberTextForm(row, "description");
    report.status = problemReportStatusFromStorageValue(row.contains("status") ? row["status"] : Json(nullptr));
    // A time that does not parse leaves the epoch, which puts the report behind later-dated ones
    // of its status.
    if (const std::optional<Timestamp> at = Timestamp::parseIso8601(jsonMemberTextForm(row, "reported_at")))
        report.reportedAt = at->toUtc();
    // The second name is tried only when "attachments" is absent; a null "attachments" still wins
    // and gives an empty list.
    const auto attachments = row.contains("attachments") ? row.find("attachments") : row.find("problem_report_attachments");
    if (attachments != row.end() && attachments->is_array())
        for (const Json& element : *attachments)
            if (element.is_object()) report.attachments.append(ProblemReportAttachmentRecord::fromJson(element));
    // A null note stays nullopt, so it remains distinct from an empty text.
    if (const auto note = row.find("closing_note"); note != row.end() && !note->is_null()) report.closingNote = jsonTextForm(*note);
    return report;
}

ProblemReportUploadSession ProblemReportUploadSession::fromJson(const Json& answer) {
    ProblemReportUploadSession session;
    session.objectKey = jsonMemberTextForm(answer, "objectKey");
    if (const QString url = jsonMemberTextForm(answer, "uploadUrl"); !url.isEmpty()) session.uploadUrl = QUrl(url);
    if (const auto headers = answer.find("headers"); headers != answer.end() && headers->is_object())
        for (const auto& [name, value] : headers->items())
            session.headers.emplace_back(QString::fromStdString(name), jsonTextForm(value));
    return session;
}

std::optional<ProblemReportValidationError> validateProblemReportDraft(
    const QList<ProblemReportAttachmentDraft>& attachments, const QString& description,
    const QList<ProblemReportRecord>& existingReports) {
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty()) return ProblemReportValidationError::missingDescription;
    // Exactly 4000 code units pass; surrounding white space does not count.
    if (trimmed.size() > kProblemReportDescriptionLimit) return ProblemReportValidationError::descriptionTooLong;
    if (attachments.size() > kProblemReportAttachmentLimit) return ProblemReportValidationError::tooManyAttachments;
    // Each image has its type and then its size checked before the next one, so an oversized first
    // PNG is reported ahead of an unsupported second file.
    for (const ProblemReportAttachmentDraft& attachment : attachments) {
        if (attachment.contentType != u"image/png" && attachment.contentType != u"image/jpeg")
            return ProblemReportValidationError::unsupportedAttachmentType;
        if (attachment.bytes.size() > kProblemReportAttachmentByteLimit)
            return ProblemReportValidationError::attachmentTooLarge;
    }
    // With a limit of 2, one open report still lets a draft through and two stop it; closed ones
    // do not count.
    if (countOpenProblemReports(existingReports) >= kProblemReportOpenLimit)
        return ProblemReportValidationError::tooManyOpenReports;
    return std::nullopt;
}

int countOpenProblemReports(const QList<ProblemReportRecord>& reports) {
    return int(std::count_if(reports.begin(), reports.end(),
                             [](const ProblemReportRecord& report) { return report.status == ProblemReportStatus::open; }));
}

QList<ProblemReportRecord> sortProblemReportsForHistory(QList<ProblemReportRecord> reports) {
    // Reports equal in status and time keep their incoming order, which an unstable sort would not
    // promise. The list is taken by value, so the caller's own order is unchanged.
    std::stable_sort(reports.begin(), reports.end(), [](const ProblemReportRecord& a, const ProblemReportRecord& b) {
        if (a.status != b.status) return a.status == ProblemReportStatus::open;
        return a.reportedAt.microsecondsSinceEpoch() > b.reportedAt.microsecondsSinceEpoch();
    });
    return reports;
}

}  // namespace sk
