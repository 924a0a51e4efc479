#pragma once

#include "application/activity/activity_log_titles.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/settings_document_repository.h"
#include "domain/entities/app_state/activity_log_state.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

// A student as an activity entry names it.
struct ActivityStudent {
    QString id;
    QString displayName;
};

// The history of what happened to classes and their students, kept as one settings document and
// synchronised whole as the document "activity_log" (id "singleton"). The class and student
// services record after each change that succeeded. Each entry is written once, in the language
// the service was made with, and never rewritten.
//
// A recording reads the log, puts the new entry first (newest first, at most 5,000), stores it and
// queues the stored log in the outbox. When the store refuses the log, the recording ends there
// with success: nothing is queued and the caller is not troubled. A failure of the outbox is
// returned. Main thread only; each call finishes before it returns, so recordings never overlap.
class ActivityLogService {
public:
    ActivityLogService(ActivityLogRepository& repository, OnlineSyncOutboxService& outbox, UuidSource& ids,
                       const Clock& clock, ActivityLogLanguage language = ActivityLogLanguage::english);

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

    ActivityLogRepository& repository_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    ActivityLogTitles titles_;
};

}  // namespace sk
