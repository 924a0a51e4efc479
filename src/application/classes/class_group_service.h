#pragma once

#include "application/activity/activity_log_service.h"
#include "application/errors/follow_up_steps.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/usage/usage_stats_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/class_group_repository.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// Why a class operation failed. The last five are the repository's errors, one to one.
enum class ClassGroupError {
    nameEmpty,         // the trimmed name is empty
    nameTooLong,       // the trimmed name is longer than 100 UTF-16 code units
    codeTooLong,       // the normalised code is longer than 3
    codeInvalid,       // the normalised code holds more than "A"-"Z", "0"-"9" and "-"
    notFound,          // also any failed read before an update
    alreadyExists,
    storageError,
    validationFailed,
    unknown,
};

// "ClassGroupError." followed by the value's name.
QString toText(ClassGroupError error);

struct CreateClassGroupInput {
    QString name;
    std::optional<QString> code;        // blank or absent: made from the name
    std::optional<std::int64_t> color;  // ARGB32
    std::optional<QString> id;          // taken as it is; a new UUID when absent
    bool isActive = true;
    bool isPinned = false;
    std::optional<QString> notes;       // trimmed; a blank text is kept as the empty text
};

struct UpdateClassGroupInput {
    QString classId;
    QString name;
    std::optional<QString> code;        // blank or absent: the code stays
    std::optional<std::int64_t> color;  // absent: the colour stays
    bool isActive = true;
    bool isPinned = false;
    std::optional<QString> notes;       // trimmed; absent: the notes stay
    bool clearCode = false;             // wins over a given code
};

// The one way classes are created, changed, archived and deleted. Names are trimmed and 1 to 100
// UTF-16 code units long; a code is trimmed and upper-cased and at most 3 of "A"-"Z", "0"-"9" and
// "-". The checks run before anything is read or written, and a failed one changes nothing.
//
// After every write the store took, in this order: the change is queued in the outbox (kind
// "class_group"), the usage statistics count it, and the activity log records creation, changes
// and deletion. Without a usage or an activity service those steps are skipped. The write
// decides the answer: once the store has the class the call succeeds, and a step after it that
// fails leaves a warning in the log while the later steps still run (see FollowUpSteps), so that
// a caller that retries on an error never makes a second class.
// A class's students are left alone: the student service keeps them.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class ClassGroupService {
public:
    static constexpr qsizetype kMaxNameLength = 100;

    ClassGroupService(ClassGroupRepository& classes, OnlineSyncOutboxService& outbox, UuidSource& ids,
                      const Clock& clock, UsageStatsService* usage = nullptr, ActivityLogService* activity = nullptr);

    // Stores a new class, not archived, stamped now (UTC) as created and updated. `alreadyExists`
    // when a live class has the id; a deleted one with the id is replaced.
    Result<ClassGroup, ClassGroupError> createClassGroup(const CreateClassGroupInput& input);

    // Stores the live class with the new name, flags and the given values; the id, the archived
    // flag, the creation time and the deletion time stay, `updatedAt` is now. Notes and colour can
    // only be replaced here, the code also cleared. The activity log gets one entry for a change of
    // name, code, notes or colour, one for a change of the pinned flag and one for the active flag.
    Result<ClassGroup, ClassGroupError> updateClassGroup(const UpdateClassGroupInput& input);

    // The live class, archived or not.
    Result<ClassGroup, ClassGroupError> getClassGroup(const QString& classId);
    // The live classes that are not archived, by id.
    Result<std::vector<ClassGroup>, ClassGroupError> getAllClassGroups();
    // The live classes (with the archived ones when asked), again after every change.
    WatchStream<std::vector<ClassGroup>> watchAllClassGroups(bool includeArchived = false);

    // Sets or clears the archived flag of the live class (also when it already has that value),
    // with `updatedAt` now. Counted in the usage statistics; no activity entry.
    Result<ClassGroup, ClassGroupError> archiveClassGroup(const QString& classId);
    Result<ClassGroup, ClassGroupError> unarchiveClassGroup(const QString& classId);

    // Soft-deletes the live class and queues its deletion; `notFound` for a missing or deleted one.
    Result<Unit, ClassGroupError> deleteClassGroup(const QString& classId);

    // The code a class without one gets: see generateShortCode, with the fallback "CLS".
    static QString generateClassCode(const QString& name);

private:
    Result<ClassGroup, ClassGroupError> setArchived(const QString& classId, bool archived);
    void queueUpsert(const FollowUpSteps& steps, const ClassGroup& group);
    Result<Unit, RepositoryError> recordActivityOfUpdate(const ClassGroup& before, const ClassGroup& after);

    ClassGroupRepository& classes_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    UsageStatsService* usage_;
    ActivityLogService* activity_;
};

}  // namespace sk
