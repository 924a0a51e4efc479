#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// A report's state at the support team. The backend stores it as text; only "closed" is closed.
enum class ProblemReportStatus { open, closed };
ProblemReportStatus problemReportStatusFromStorageValue(const Json& value);

// Why a draft may not be sent, in the order the checks run (the screen maps each to a message).
enum class ProblemReportValidationError {
    missingDescription,
    descriptionTooLong,
    tooManyAttachments,
    unsupportedAttachmentType,
    attachmentTooLarge,
    tooManyOpenReports
};

inline constexpr int kProblemReportDescriptionLimit = 4000;  // UTF-16 code units, trimmed
inline constexpr int kProblemReportAttachmentLimit = 5;
inline constexpr qsizetype kProblemReportAttachmentByteLimit = 5 * 1024 * 1024;
inline constexpr int kProblemReportOpenLimit = 2;  // this many open reports stop a new one

// An image the teacher picked, whole in memory (at most 5 MB).
struct ProblemReportAttachmentDraft {
    QString filename;
    QString contentType;  // "image/png" or "image/jpeg" are sent
    QByteArray bytes;

    bool operator==(const ProblemReportAttachmentDraft&) const = default;
};

struct ProblemReportAttachmentRecord {
    QString id;
    QString filename;

    bool operator==(const ProblemReportAttachmentRecord&) const = default;
    static ProblemReportAttachmentRecord fromJson(const Json& row);
};

// A report as the backend holds it. Read leniently: a missing member takes its default ("",
// open, the epoch, no attachments, no closing note).
struct ProblemReportRecord {
    QString id;
    QString description;
    ProblemReportStatus status = ProblemReportStatus::open;
    Timestamp reportedAt = Timestamp::fromMicrosecondsSinceEpoch(0);
    QList<ProblemReportAttachmentRecord> attachments;
    std::optional<QString> closingNote;

    bool operator==(const ProblemReportRecord&) const = default;
    static ProblemReportRecord fromJson(const Json& row);
};

// Where one image goes: the storage object's key, its signed upload address and the headers the
// upload must carry.
struct ProblemReportUploadSession {
    QString objectKey;
    QUrl uploadUrl;
    std::vector<std::pair<QString, QString>> headers;

    static ProblemReportUploadSession fromJson(const Json& answer);
};

// The first reason the draft may not be sent; none when it may.
std::optional<ProblemReportValidationError> validateProblemReportDraft(
    const QList<ProblemReportAttachmentDraft>& attachments, const QString& description,
    const QList<ProblemReportRecord>& existingReports);

int countOpenProblemReports(const QList<ProblemReportRecord>& reports);

// A new list: open reports before closed ones, newer first within each.
QList<ProblemReportRecord> sortProblemReportsForHistory(QList<ProblemReportRecord> reports);

}  // namespace sk
