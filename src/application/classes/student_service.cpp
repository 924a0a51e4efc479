/*
 * Checks student input, writes it through the repository and then runs the follow-up steps. The
 * public calls with an avatar first store the picture and then join the plain calls in the private
 * create and update, which take the hash as an optional and release it when the write cannot go
 * through. Follow-ups come after a successful write and use the student as the repository answered
 * it: first the outbox, then the activity log. Repository errors are translated into StudentError
 * on the way out, while errors of follow-ups go to FollowUpSteps and leave the result alone.
 */
#include "application/classes/student_service.h"

#include "application/classes/class_sync_payloads.h"
#include "application/errors/repository_error_mapping.h"
#include "domain/common/enum_names.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/student_default_color.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Holds one row for each of the nine StudentError values; a new value needs its own row here and a
// larger count.
constexpr EnumNames<StudentError, 9> kStudentErrorNames{{
    {StudentError::nameEmpty, "nameEmpty"},
    {StudentError::nameTooLong, "nameTooLong"},
    {StudentError::avatarInvalidImage, "avatarInvalidImage"},
    {StudentError::avatarTooLarge, "avatarTooLarge"},
    {StudentError::notFound, "notFound"},
    {StudentError::alreadyExists, "alreadyExists"},
    {StudentError::storageError, "storageError"},
    {StudentError::validationFailed, "validationFailed"},
    {StudentError::unknown, "unknown"},
}};

// Only the target error type is named; T is deduced, so the same call serves single students,
// lists and counts.
template <class T>
Result<T, StudentError> studentResult(const Result<T, RepositoryError>& result) {
    return withServiceError<StudentError>(result);
}

// The id is the student's for steps about one student and the class's for a log entry about
// several. The operation is read as Latin-1, so it has to be plain text of that kind.
FollowUpSteps studentFollowUps(const char* operation, const QString& id) {
    return FollowUpSteps(QStringLiteral("StudentService"), QString::fromLatin1(operation), id);
}

// The trimmed display name, or why it cannot be one.
Result<QString, StudentError> checkedName(const QString& displayName) {
    // Trimming comes before both checks, so 100 letters with spaces around them pass, and a name
    // of spaces alone counts as empty. The size is in UTF-16 units: 60 emoji that take two units
    // each count as 120 and are refused.
    QString name = trimUnicode(displayName);
    if (name.isEmpty()) return Failure(StudentError::nameEmpty);
    if (name.size() > StudentService::kMaxNameLength) return Failure(StudentError::nameTooLong);
    return Success(std::move(name));
}

// A value given, cleared or kept.
template <class T>
std::optional<T> changedValue(const std::optional<T>& stored, const std::optional<T>& given, bool clear) {
    // Clearing wins over a given value. A given empty text is still a given value, so it replaces
    // the stored one rather than keeping it.
    if (clear) return std::nullopt;
    return given ? given : stored;
}

std::int64_t generatedColor(const QString& classGroupId, const QString& name, std::int64_t position) {
    return generateStudentDefaultColorValue(classGroupId, name, position);
}

std::vector<ActivityStudent> named(const std::vector<Student>& students) {
    std::vector<ActivityStudent> list;
    list.reserve(students.size());
    for (const Student& student : students) list.push_back({student.id, student.displayName});
    return list;
}

// The switch has no default, so a compiler that checks switches over enums can point out a new
// avatar error that is not handled; storageError leaves the switch for the shared return at the
// end.
StudentError studentErrorOf(StudentAvatarError error) {
    switch (error) {
    case StudentAvatarError::invalidImage:
        return StudentError::avatarInvalidImage;
    case StudentAvatarError::tooLarge:
        return StudentError::avatarTooLarge;
    case StudentAvatarError::storageError:
        break;
    }
    return StudentError::storageError;
}

// Works from the highest place and not from the number of students, because deletions leave gaps:
// places 0, 1 and 4 give 5, where counting would give 3 and later run into the taken 4. Starting
// at 0 covers the empty class.
std::int64_t nextSortOrderAfter(const std::vector<Student>& students) {
    std::int64_t next = 0;
    for (const Student& student : students) next = std::max(next, student.sortOrder + 1);
    return next;
}

}  // namespace

QString toText(StudentError error) { return QStringLiteral("StudentError.") + nameIn(kStudentErrorNames, error); }

StudentService::StudentService(StudentRepository& students, OnlineSyncOutboxService& outbox, UuidSource& ids,
                               const Clock& clock, ActivityLogService* activity, AttachmentService* attachments,
                               const AttachmentProcessingService* processing)
    : students_(students), outbox_(outbox), ids_(ids), clock_(clock), activity_(activity),
      avatars_(attachments, processing) {}

Result<std::int64_t, StudentError> StudentService::getNextStudentSortOrder(const QString& classGroupId) {
    return studentResult(students_.getByClassGroup(classGroupId).map(nextSortOrderAfter));
}

Result<Student, StudentError> StudentService::createStudent(const CreateStudentInput& input) {
    return create(input, std::nullopt);
}

QCoro::Task<Result<Student, StudentError>> StudentService::createStudentWithAvatar(CreateStudentInput input,
                                                                                  QByteArray avatarImageBytes,
                                                                                  AttachmentImageProfile profile) {
    // The name is checked before the picture is stored, so a bad name leaves no blob behind. The
    // same check in create then cannot fail for this input, which is why create releases nothing
    // on that path.
    const auto name = checkedName(input.displayName);
    if (name.isFailure()) co_return Failure(name.error());
    if (avatarImageBytes.isEmpty()) co_return create(input, std::nullopt);
    const auto avatar = co_await avatars_.store(std::move(avatarImageBytes), profile);
    if (avatar.isFailure()) co_return Failure(studentErrorOf(avatar.error()));
    co_return create(input, avatar.value());
}

Result<Student, StudentError> StudentService::create(const CreateStudentInput& input,
                                                     const std::optional<QString>& avatar) {
    const auto name = checkedName(input.displayName);
    if (name.isFailure()) return Failure(name.error());
    const auto sortOrder = getNextStudentSortOrder(input.classGroupId);
    if (sortOrder.isFailure()) {
        // The picture was stored before this read, and no student will name it now, so it has to
        // be released on this way out too. Without an avatar the call does nothing.
        avatars_.releaseIfUnreferenced(avatar);
        return Failure(sortOrder.error());
    }

    // One reading of the clock serves both times, so a new student has equal createdAt and
    // updatedAt.
    const Timestamp now = clock_.now();
    Student student;
    student.id = ids_.next();
    student.classGroupId = input.classGroupId;
    student.displayName = name.value();
    student.studentCode = trimUnicodeOptional(input.studentCode);
    student.color = input.color;
    // May stay absent here, unlike in a batch; the first update of the student then generates it.
    student.defaultColorValue = input.defaultColorValue;
    student.avatarImageSha256 = avatar;
    student.isActive = input.isActive;
    student.sortOrder = sortOrder.value();
    student.createdAt = now;
    student.updatedAt = now;

    const auto created = students_.create(student);
    if (created.isFailure()) {
        avatars_.releaseIfUnreferenced(avatar);
        return studentResult(created);
    }
    const Student& stored = created.value();
    const FollowUpSteps steps = studentFollowUps("createStudent", stored.id);
    queueUpsert(steps, stored);
    if (activity_) steps.check("activity log", activity_->recordStudentsAdded(stored.classGroupId, named({stored})));
    return Success(stored);
}

Result<std::vector<Student>, StudentError> StudentService::createStudentsBatch(
    const QString& classGroupId, const std::vector<StudentInput>& inputs) {
    // All names are checked and kept before anything is read or written. The list has one entry
    // for each input in the same order, so the loop below can use one index for both.
    QStringList names;
    for (const StudentInput& input : inputs) {
        const auto name = checkedName(input.displayName);
        if (name.isFailure()) return Failure(name.error());
        names.append(name.value());
    }
    const auto firstSortOrder = getNextStudentSortOrder(classGroupId);
    if (firstSortOrder.isFailure()) return Failure(firstSortOrder.error());

    const Timestamp now = clock_.now();
    std::vector<Student> batch;
    batch.reserve(inputs.size());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const StudentInput& input = inputs[index];
        Student student;
        student.id = ids_.next();
        student.classGroupId = classGroupId;
        student.displayName = names[static_cast<qsizetype>(index)];
        student.studentCode = trimUnicodeOptional(input.studentCode);
        student.color = input.color;
        // With a first place of 3, three inputs get 3, 4 and 5. The place is set before the
        // default colour because the generated colour depends on it.
        student.sortOrder = firstSortOrder.value() + static_cast<std::int64_t>(index);
        student.defaultColorValue = input.defaultColorValue
                                        ? *input.defaultColorValue
                                        : generatedColor(classGroupId, student.displayName, student.sortOrder);
        student.isActive = input.isActive;
        student.createdAt = now;
        student.updatedAt = now;
        batch.push_back(std::move(student));
    }
    // The empty list is answered only after the class was read, so a failed read is reported even
    // when there is nothing to store.
    if (batch.empty()) return Success(std::move(batch));

    const auto created = students_.createBatch(batch);
    if (created.isFailure()) return studentResult(created);
    // Each student is queued on its own, under its own id, while the log entry below covers the
    // whole batch under the class's id.
    for (const Student& stored : created.value()) queueUpsert(studentFollowUps("createStudentsBatch", stored.id), stored);
    if (activity_) {
        studentFollowUps("createStudentsBatch", classGroupId)
            .check("activity log", activity_->recordStudentsAdded(classGroupId, named(created.value())));
    }
    return Success(created.value());
}

Result<std::vector<Student>, StudentError> StudentService::reorderStudents(const QString& classGroupId,
                                                                           const QStringList& orderedStudentIds) {
    const auto current = students_.getByClassGroup(classGroupId);
    if (current.isFailure()) return studentResult(current);

    std::vector<Student> ordered;
    // The ids already taken over. The set drops repeated ids in the first loop and tells the
    // second loop which students are left. With students a, b, c and the wanted ids b, x, b, the
    // result is b, a, c.
    QSet<QString> placed;
    for (const QString& id : orderedStudentIds) {
        if (placed.contains(id)) continue;
        const auto found = std::find_if(current.value().begin(), current.value().end(),
                                        [&](const Student& student) { return student.id == id; });
        if (found == current.value().end()) continue;
        placed.insert(id);
        ordered.push_back(*found);
    }
    for (const Student& student : current.value()) {
        if (!placed.contains(student.id)) ordered.push_back(student);
    }

    const Timestamp now = clock_.now();
    for (std::size_t position = 0; position < ordered.size(); ++position) {
        Student& student = ordered[position];
        // A student already in its place is neither written nor queued. When a, b, c at 0, 1, 2
        // become b, a, c, only b and a are written and c keeps its old updatedAt.
        if (student.sortOrder == static_cast<std::int64_t>(position)) continue;
        student.sortOrder = static_cast<std::int64_t>(position);
        student.updatedAt = now;
        const auto updated = students_.update(student);
        // The failure of a single update is turned into a failure of the whole list, so only the
        // error is translated, not the result.
        if (updated.isFailure()) return Failure(serviceErrorOf<StudentError>(updated.error()));
        // The list takes over what the repository answered, so that the queued payload and the
        // returned student are the same.
        student = updated.value();
        queueUpsert(studentFollowUps("reorderStudents", student.id), student);
    }
    return Success(std::move(ordered));
}

Result<Student, StudentError> StudentService::updateStudent(const UpdateStudentInput& input) {
    return update(input, std::nullopt);
}

QCoro::Task<Result<Student, StudentError>> StudentService::updateStudentWithAvatar(UpdateStudentInput input,
                                                                                  QByteArray avatarImageBytes,
                                                                                  AttachmentImageProfile profile) {
    const auto name = checkedName(input.displayName);
    if (name.isFailure()) co_return Failure(name.error());
    // This early read only avoids preparing a picture for a student that cannot be found. Its
    // result is dropped, since the student may change or be deleted while the picture is prepared;
    // update reads it again.
    if (students_.getById(input.studentId).isFailure()) co_return Failure(StudentError::notFound);
    // Without this, empty bytes together with the clear flag would reach update and remove the
    // picture.
    input.clearAvatarImage = false;
    if (avatarImageBytes.isEmpty()) co_return update(input, std::nullopt);
    const auto avatar = co_await avatars_.store(std::move(avatarImageBytes), profile);
    if (avatar.isFailure()) co_return Failure(studentErrorOf(avatar.error()));
    co_return update(input, avatar.value());
}

Result<Student, StudentError> StudentService::update(const UpdateStudentInput& input,
                                                     const std::optional<QString>& newAvatar) {
    // Nothing is released on failure here: the call with an avatar has already passed this check
    // with the same name, and the plain call brings no hash.
    const auto name = checkedName(input.displayName);
    if (name.isFailure()) return Failure(name.error());
    const auto current = students_.getById(input.studentId);
    if (current.isFailure()) {
        avatars_.releaseIfUnreferenced(newAvatar);  // deleted while the avatar was prepared
        return Failure(StudentError::notFound);
    }

    const Student& before = current.value();
    // Starts from a copy of the stored student, so fields the input does not mention, such as
    // tags, place and creation time, go back unchanged.
    Student changed = before;
    changed.displayName = name.value();
    if (newAvatar) {
        changed.avatarImageSha256 = newAvatar;
    } else if (input.clearAvatarImage) {
        changed.avatarImageSha256.reset();
    }
    // An absent optional equals neither false nor true, so the first two cases need a value that
    // was really given. Deactivation is tested first and wins when the input asks for inactive and
    // pinned at once.
    if (input.isActive == false) {
        changed.isActive = false;
        changed.isPinned = false;
    } else if (input.isPinned == true) {
        changed.isActive = true;
        changed.isPinned = true;
    } else {
        // Here isActive is true or absent and isPinned is false or absent. A stored pinned student
        // with isPinned false stays active and loses the pin; an inactive one with neither value
        // stays inactive and unpinned.
        changed.isActive = input.isActive.value_or(before.isActive);
        changed.isPinned = changed.isActive && input.isPinned.value_or(before.isPinned);
    }
    changed.studentCode = changedValue(before.studentCode, trimUnicodeOptional(input.studentCode), input.clearStudentCode);
    changed.notes = changedValue(before.notes, trimUnicodeOptional(input.notes), input.clearNotes);
    changed.color = changedValue(before.color, input.color, input.clearColor);
    // Generated only when absent, so a later change of name does not change a default colour the
    // student already has.
    if (!changed.defaultColorValue)
        changed.defaultColorValue = generatedColor(before.classGroupId, changed.displayName, before.sortOrder);
    changed.updatedAt = clock_.now();

    const auto updated = students_.update(changed);
    if (updated.isFailure()) {
        avatars_.releaseIfUnreferenced(newAvatar);
        return studentResult(updated);
    }
    const Student& stored = updated.value();
    // Has to follow the write: before it, the stored student still names the old hash, and the
    // reference check would keep the blob. When the avatar did not change, both hashes are equal
    // and nothing is released.
    avatars_.releaseReplaced(stored.avatarImageSha256, before.avatarImageSha256);
    const FollowUpSteps steps = studentFollowUps("updateStudent", stored.id);
    queueUpsert(steps, stored);
    steps.check("activity log", recordActivityOfUpdate(before, stored));
    return Success(stored);
}

Result<Unit, RepositoryError> StudentService::recordActivityOfUpdate(const Student& before, const Student& after) {
    if (!activity_) return Success(Unit{});
    // Compares the student before and after the write rather than the input, so giving the stored
    // name again makes no entry. A change of the avatar alone makes none either.
    const bool detailsChanged = before.displayName != after.displayName || before.studentCode != after.studentCode ||
                                before.notes != after.notes || before.color != after.color;
    const std::vector<ActivityStudent> student = named({after});
    Result<Unit, RepositoryError> recorded = Success(Unit{});
    if (detailsChanged) recorded = activity_->recordStudentUpdated(after.classGroupId, after.id, after.displayName);
    // One update can make several entries: pinning an inactive student changes both flags and
    // records both. The chain stops at the first entry that fails, and that error is the one
    // returned.
    if (recorded.isSuccess() && before.isPinned != after.isPinned)
        recorded = activity_->recordStudentsPinned(after.classGroupId, after.isPinned, student);
    if (recorded.isSuccess() && before.isActive != after.isActive)
        recorded = activity_->recordStudentsActive(after.classGroupId, after.isActive, student);
    return recorded;
}

Result<std::vector<Student>, StudentError> StudentService::setMultipleStudentsActive(const QStringList& studentIds,
                                                                                     bool isActive) {
    const Timestamp now = clock_.now();
    std::vector<Student> stored;
    for (const QString& id : studentIds) {
        const auto current = students_.getById(id);
        if (current.isFailure()) continue;
        Student changed = current.value();
        changed.isActive = isActive;
        // Deactivating removes the pin, while activating leaves it as stored and so never pins a
        // student.
        changed.isPinned = isActive && changed.isPinned;
        changed.updatedAt = now;
        const auto updated = students_.update(changed);
        if (updated.isFailure()) continue;
        queueUpsert(studentFollowUps("setMultipleStudentsActive", id), updated.value());
        stored.push_back(updated.value());
    }
    // The entry is made from the students that were really written, so ids passed over above do
    // not appear in it, and there is no entry when none was written.
    if (activity_ && !stored.empty()) {
        const QString& classGroupId = stored.front().classGroupId;
        studentFollowUps("setMultipleStudentsActive", classGroupId)
            .check("activity log", activity_->recordStudentsActive(classGroupId, isActive, named(stored)));
    }
    return Success(std::move(stored));
}

Result<Unit, StudentError> StudentService::deleteStudent(const QString& studentId) {
    // Read before the deletion because the later steps still need the avatar hash, the class and
    // the name.
    const auto current = students_.getById(studentId);
    if (current.isFailure()) return Failure(StudentError::notFound);
    const auto deleted = students_.deleteById(studentId);
    if (deleted.isFailure()) return studentResult(deleted);
    const FollowUpSteps steps = studentFollowUps("deleteStudent", studentId);
    steps.check("outbox", outbox_.enqueueDelete(studentId, kStudentEntityKind));
    // Comes after the deletion, as the student would otherwise still count as a user of its own
    // picture.
    avatars_.releaseIfUnreferenced(current.value().avatarImageSha256);
    const Student& student = current.value();
    if (activity_) steps.check("activity log", activity_->recordStudentsRemoved(student.classGroupId, named({student})));
    return Success(Unit{});
}

// A failed read keeps its own translated error here, while updates and deletions answer notFound
// for it.
Result<Student, StudentError> StudentService::getStudent(const QString& studentId) {
    return studentResult(students_.getById(studentId));
}

Result<std::vector<Student>, StudentError> StudentService::getStudentsByClassGroup(const QString& classGroupId) {
    return studentResult(students_.getByClassGroup(classGroupId));
}

Result<std::int64_t, StudentError> StudentService::getStudentCount(const QString& classGroupId) {
    return studentResult(students_.countByClassGroup(classGroupId));
}

WatchStream<std::vector<Student>> StudentService::watchStudentsByClassGroup(const QString& classGroupId) {
    return students_.watchByClassGroup(classGroupId);
}

// The payload is the student's full state, not the changed fields, so callers pass the student as
// stored after the write. A failure to queue goes to the steps and not to the caller.
void StudentService::queueUpsert(const FollowUpSteps& steps, const Student& student) {
    steps.check("outbox", outbox_.enqueueUpsert(student.id, kStudentEntityKind, studentSyncPayload(student)));
}

}  // namespace sk
