#pragma once

#include "application/activity/activity_log_titles.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/sync_payload_source.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/settings_document_repository.h"
#include "domain/entities/app_state/activity_log_state.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// A student as an activity entry names it.
struct ActivityStudent {
    QString id;
    QString displayName;
};

// The history of what happened to classes and their students, kept as one settings document and
// synchronised whole as the document "activity_log" (id "singleton"): its upsert is queued without
// its payload, which the outbox takes from here (storedPayload) when the queue is read. The class and student
// services record after each change that succeeded. Each entry is written once, in the language
// its language source answers when it is recorded (the interface's language in the program), and
// never rewritten.
//
// A recording stores the new entry first in the log (newest first, at most 5,000; the repository
// writes only the entry, whatever the log holds) and queues the log's upsert in the outbox. When
// the stored log cannot be read, or the store refuses the entry, the recording ends there with
// success: the log stays as it was, nothing is queued, the caller is not troubled, and a warning
// is logged at the first such recording (and again only after one succeeded). A failure of the
// outbox is returned. Main thread only; each call finishes before it returns, so recordings never
// overlap.
class ActivityLogService final : public SyncPayloadSource {
public:
    // The entity kind of the log's upserts, with the entity id "singleton".
    static inline const QString kDocumentKind = QStringLiteral("activity_log");

    using LanguageSource = std::function<ActivityLogLanguage()>;

    // Without a language source every entry is written in English.
    ActivityLogService(ActivityLogRepository& repository, OnlineSyncOutboxService& outbox, UuidSource& ids,
                       const Clock& clock, LanguageSource language = {});

    // Class events: the class name becomes the subtitle.
    Result<Unit, RepositoryError> recordClassCreated(const QString& classId, const QString& className);
    Result<Unit, RepositoryError> recordClassUpdated(const QString& classId, const QString& className);
    Result<Unit, RepositoryError> recordClassDeleted(const QString& classId, const QString& className);
    Result<Unit, RepositoryError> recordClassPinned(const QString& classId, const QString& className, bool pinned);
    Result<Unit, RepositoryError> recordClassActive(const QString& classId, const QString& className, bool active);

    // Student events: no subtitle; the entry lists the students' ids in their order.
    Result<Unit, RepositoryError> recordStudentsAdded(const QString& classId,
                                                      const std::vector<ActivityStudent>& students);
    Result<Unit, RepositoryError> recordStudentsRemoved(const QString& classId,
                                                        const std::vector<ActivityStudent>& students);
    Result<Unit, RepositoryError> recordStudentsPinned(const QString& classId, bool pinned,
                                                       const std::vector<ActivityStudent>& students);
    Result<Unit, RepositoryError> recordStudentsActive(const QString& classId, bool active,
                                                       const std::vector<ActivityStudent>& students);
    Result<Unit, RepositoryError> recordStudentUpdated(const QString& classId, const QString& studentId,
                                                       const QString& displayName);

    // Records one entry stamped now with a new id: title and subtitle trimmed, blank student ids
    // left out (the others kept as given).
    Result<Unit, RepositoryError> recordEntry(const std::optional<QString>& classId, const QString& subtitle,
                                              const QString& title, const QStringList& studentIds = {});

    // The payload of the document "activity_log": {"state": the stored log}; none when the log
    // cannot be read, so a read that failed never reaches the other side as an empty log.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override;

    // The stored log, or the empty log when it cannot be read.
    ActivityLogState getState();
    // The log now, then again after every change of the stored document.
    SharedWatch<ActivityLogState> watchState();
    // The entries of the class (its own events and its students'), newest first.
    SharedWatch<std::vector<ActivityLogEntry>> watchEntriesForClass(const QString& classId);
    // The entries that name the student, newest first.
    SharedWatch<std::vector<ActivityLogEntry>> watchEntriesForStudent(const QString& studentId);

private:
    Result<Unit, RepositoryError> recordStudentsEvent(const QString& classId,
                                                      const std::vector<ActivityStudent>& students,
                                                      const QString& title);
    static QStringList namesOf(const std::vector<ActivityStudent>& students);
    ActivityLogTitles titles() const;

    ActivityLogRepository& repository_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    LanguageSource language_;
    bool failureLogged_ = false;
};

}  // namespace sk
