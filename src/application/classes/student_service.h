#pragma once

#include "application/activity/activity_log_service.h"
#include "application/classes/student_avatars.h"
#include "application/errors/follow_up_steps.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/student_repository.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// Why a student operation failed. The last five are the repository's errors, one to one.
enum class StudentError {
    nameEmpty,    // the trimmed display name is empty
    nameTooLong,  // the trimmed display name is longer than 100 UTF-16 code units
    avatarInvalidImage,  // the avatar bytes are no usable picture
    avatarTooLarge,      // the avatar is still too large once prepared
    notFound,     // also any failed read before an update or a deletion
    alreadyExists,
    storageError,  // also an avatar that cannot be stored
    validationFailed,
    unknown,
};

// "StudentError." followed by the value's name.
QString toText(StudentError error);

struct CreateStudentInput {
    QString classGroupId;  // not checked
    QString displayName;
    std::optional<std::int64_t> color;              // ARGB32
    std::optional<std::int64_t> defaultColorValue;  // stored as given
    bool isActive = true;
    std::optional<QString> studentCode;  // trimmed; a blank code is kept as the empty text
};

// One student of a batch.
struct StudentInput {
    QString displayName;
    std::optional<QString> studentCode;             // trimmed; a blank code is kept as the empty text
    std::optional<std::int64_t> color;              // ARGB32
    std::optional<std::int64_t> defaultColorValue;  // absent: generated from class, name and position
    bool isActive = true;
};

// What an update sets; an absent value keeps the stored one, a clear flag empties its field.
struct UpdateStudentInput {
    QString studentId;
    QString displayName;
    std::optional<QString> studentCode;  // trimmed
    bool clearStudentCode = false;
    std::optional<QString> notes;  // trimmed
    bool clearNotes = false;
    std::optional<std::int64_t> color;
    bool clearColor = false;
    std::optional<bool> isActive;
    std::optional<bool> isPinned;
    bool clearAvatarImage = false;  // ignored when new avatar bytes come with the update
};

// The students of the classes: created one by one or as a batch, each given the next place in its
// class's order, updated, reordered, switched active or inactive together, and deleted. Display
// names are trimmed and 1 to 100 UTF-16 code units long; a failed check changes nothing. A pinned
// student is always active, and an inactive one never pinned.
//
// After every write the store took, the student is queued in the outbox (kind "student"), and,
// except for reordering, the activity log records it (skipped without an activity service). The
// write decides the answer: once the store has the student the call succeeds, and a step after
// it that fails leaves a warning in the log while the later steps still run (see FollowUpSteps),
// so that a caller that retries on an error never makes a second student.
//
// Avatars are pictures in the attachment store (see StudentAvatars); storing one needs both the
// attachment and the processing service (`storageError` without them). An avatar stored for a
// write the store then refused, one replaced or cleared, and the avatar of a deleted student are
// released: their blob goes when nothing else shows it.
//
// Main thread only; a call is finished when it returns. The references must outlive the service.
class StudentService {
public:
    static constexpr qsizetype kMaxNameLength = 100;

    StudentService(StudentRepository& students, OnlineSyncOutboxService& outbox, UuidSource& ids,
                   const Clock& clock, ActivityLogService* activity = nullptr,
                   AttachmentService* attachments = nullptr, const AttachmentProcessingService* processing = nullptr);

    // Stores a new student at the end of its class's order: active as given, not pinned, no tags
    // and no notes, stamped now (UTC).
    Result<Student, StudentError> createStudent(const CreateStudentInput& input);
    // The same with an avatar made from the bytes under the profile (none for empty bytes), stored
    // once the name passed its check. `avatarInvalidImage`, `avatarTooLarge` or `storageError`
    // when it cannot be stored, and then nothing is written.
    QCoro::Task<Result<Student, StudentError>> createStudentWithAvatar(
        CreateStudentInput input, QByteArray avatarImageBytes,
        AttachmentImageProfile profile = AttachmentImageProfile::standard);

    // Stores all students with one write, or none: the names are checked first, in order, and the
    // first bad one is the answer. They take the places after the class's last student in input
    // order and one creation time; the activity log gets one entry naming them all. An empty list
    // stores and queues nothing.
    Result<std::vector<Student>, StudentError> createStudentsBatch(const QString& classGroupId,
                                                                   const std::vector<StudentInput>& inputs);

    // One more than the highest sort order among the class's live students; 0 for none. Places of
    // deleted students count no more.
    Result<std::int64_t, StudentError> getNextStudentSortOrder(const QString& classGroupId);

    // Numbers the class's students 0, 1, 2, ... in the wanted order: first the listed ids that are
    // live students of the class, each at its first appearance, then the others in display order;
    // other ids are passed over. Only students whose number changes are written (with `updatedAt`
    // now) and queued; the first failed write stops the walk, and those written before it stay.
    // Answers the students in their new order. No activity entry.
    Result<std::vector<Student>, StudentError> reorderStudents(const QString& classGroupId,
                                                               const QStringList& orderedStudentIds);

    // Stores the live student with the new name and the given values. Active and pinned: `isActive`
    // false makes the student inactive and unpinned; else `isPinned` true makes it pinned and
    // active; else it stays as active as given or stored, pinned as given or stored while active.
    // A student without a default colour gets the one of its class, new name and place. The
    // activity log gets an entry for a change of name, code, notes or colour, one for the pinned
    // flag and one for the active flag.
    // `clearAvatarImage` removes the avatar.
    Result<Student, StudentError> updateStudent(const UpdateStudentInput& input);
    // The same with a new avatar made from the bytes (empty bytes keep the avatar as it is, even
    // with `clearAvatarImage`), stored once the name passed its check and the student was found.
    QCoro::Task<Result<Student, StudentError>> updateStudentWithAvatar(
        UpdateStudentInput input, QByteArray avatarImageBytes,
        AttachmentImageProfile profile = AttachmentImageProfile::standard);

    // Sets the active flag of each listed student (an inactive one is unpinned), one time for all;
    // ids that cannot be read or written are passed over, and students that already had the flag
    // are written all the same. One activity entry names the stored students. Answers them.
    Result<std::vector<Student>, StudentError> setMultipleStudentsActive(const QStringList& studentIds,
                                                                         bool isActive);

    // Soft-deletes the live student, queues its deletion and releases its avatar. Its saved
    // records and attachments stay.
    Result<Unit, StudentError> deleteStudent(const QString& studentId);

    Result<Student, StudentError> getStudent(const QString& studentId);
    // The class's live students: pinned first, then active, then inactive, each by sort order.
    Result<std::vector<Student>, StudentError> getStudentsByClassGroup(const QString& classGroupId);
    Result<std::int64_t, StudentError> getStudentCount(const QString& classGroupId);
    // The getStudentsByClassGroup list, again after every change.
    WatchStream<std::vector<Student>> watchStudentsByClassGroup(const QString& classGroupId);

private:
    Result<Student, StudentError> create(const CreateStudentInput& input, const std::optional<QString>& avatar);
    // `newAvatar`: a hash stored for this update, released again when the write fails.
    Result<Student, StudentError> update(const UpdateStudentInput& input, const std::optional<QString>& newAvatar);
    void queueUpsert(const FollowUpSteps& steps, const Student& student);
    Result<Unit, RepositoryError> recordActivityOfUpdate(const Student& before, const Student& after);

    StudentRepository& students_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
    ActivityLogService* activity_;
    StudentAvatars avatars_;
};

}  // namespace sk
