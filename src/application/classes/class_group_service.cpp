/*
 * Takes class changes along one path: check the input, write to the repository, then pass the
 * class the repository returned to the outbox, the statistics and the activity log. A failure up
 * to and including the write returns at once as a ClassGroupError; results of the outbox and the
 * activity log go to FollowUpSteps and leave the answer unchanged. Creating and updating share the
 * name and code checks, archiving and unarchiving share one helper, and these four queue their
 * change through the same function. Reads go straight to the repository.
 */
#include "application/classes/class_group_service.h"

#include "application/classes/class_sync_payloads.h"
#include "application/errors/repository_error_mapping.h"
#include "domain/common/enum_names.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/short_code.h"

namespace sk {
namespace {

// toText() looks names up here, so a new error needs a row and a larger count; nameEmpty becomes
// "ClassGroupError.nameEmpty".
constexpr EnumNames<ClassGroupError, 9> kClassGroupErrorNames{{
    {ClassGroupError::nameEmpty, "nameEmpty"},
    {ClassGroupError::nameTooLong, "nameTooLong"},
    {ClassGroupError::codeTooLong, "codeTooLong"},
    {ClassGroupError::codeInvalid, "codeInvalid"},
    {ClassGroupError::notFound, "notFound"},
    {ClassGroupError::alreadyExists, "alreadyExists"},
    {ClassGroupError::storageError, "storageError"},
    {ClassGroupError::validationFailed, "validationFailed"},
    {ClassGroupError::unknown, "unknown"},
}};

// A name and a code as the checks leave them.
struct CheckedNameAndCode {
    QString name;
    std::optional<QString> code;  // none when none was given or it was blank
};

// The name is judged before the code, so input with both wrong reports the name. Lengths are taken
// after trimming: 100 units between blanks pass, 101 fail. A missing code is no error; creating
// then makes one, and updating keeps the old one.
Result<CheckedNameAndCode, ClassGroupError> checkNameAndCode(const QString& name,
                                                             const std::optional<QString>& code) {
    CheckedNameAndCode checked{trimUnicode(name), normalizeShortCode(code)};
    if (checked.name.isEmpty()) return Failure(ClassGroupError::nameEmpty);
    if (checked.name.size() > ClassGroupService::kMaxNameLength) return Failure(ClassGroupError::nameTooLong);
    if (checked.code) {
        if (const auto problem = shortCodeProblem(*checked.code))
            return Failure(*problem == ShortCodeProblem::tooLong ? ClassGroupError::codeTooLong
                                                                 : ClassGroupError::codeInvalid);
    }
    return Success(std::move(checked));
}

// Passes a success through and translates only the error, so repository errors do not leave the
// service.
template <class T>
Result<T, ClassGroupError> classGroupResult(const Result<T, RepositoryError>& result) {
    return withServiceError<ClassGroupError>(result);
}

// The operation and the class id say which call a follow-up's warning belongs to.
FollowUpSteps classFollowUps(const char* operation, const QString& classId) {
    return FollowUpSteps(QStringLiteral("ClassGroupService"), QString::fromLatin1(operation), classId);
}

}  // namespace

QString toText(ClassGroupError error) { return QStringLiteral("ClassGroupError.") + nameIn(kClassGroupErrorNames, error); }

ClassGroupService::ClassGroupService(ClassGroupRepository& classes, OnlineSyncOutboxService& outbox,
                                     UuidSource& ids, const Clock& clock, UsageStatsService* usage,
                                     ActivityLogService* activity)
    : classes_(classes), outbox_(outbox), ids_(ids), clock_(clock), usage_(usage), activity_(activity) {}

QString ClassGroupService::generateClassCode(const QString& name) {
    return generateShortCode(name, kClassCodeFallback);
}

Result<ClassGroup, ClassGroupError> ClassGroupService::createClassGroup(const CreateClassGroupInput& input) {
    const auto checked = checkNameAndCode(input.name, input.code);
    if (checked.isFailure()) return Failure(checked.error());

    const Timestamp now = clock_.now();
    ClassGroup group;
    group.id = input.id ? *input.id : ids_.next();
    group.name = checked.value().name;
    // The fallback code is made from the trimmed name, not from the name as typed.
    group.code = checked.value().code.value_or(generateClassCode(group.name));
    group.notes = trimUnicodeOptional(input.notes);
    group.color = input.color;
    group.isActive = input.isActive;
    group.isPinned = input.isPinned;
    // Both times come from one clock reading, so a new class has equal creation and update times.
    group.createdAt = now;
    group.updatedAt = now;

    const auto created = classes_.create(group);
    if (created.isFailure()) return classGroupResult(created);
    // The follow-ups use what the repository returned, not the group built above. This reference
    // points into the result, which must stay in scope until the end.
    const ClassGroup& stored = created.value();
    const FollowUpSteps steps = classFollowUps("createClassGroup", stored.id);
    queueUpsert(steps, stored);
    if (usage_) usage_->recordClassCreated(stored.id, stored.name);
    if (activity_) steps.check("activity log", activity_->recordClassCreated(stored.id, stored.name));
    return Success(stored);
}

Result<ClassGroup, ClassGroupError> ClassGroupService::updateClassGroup(const UpdateClassGroupInput& input) {
    const auto checked = checkNameAndCode(input.name, input.code);
    if (checked.isFailure()) return Failure(checked.error());
    const auto current = classes_.getById(input.classId);
    if (current.isFailure()) return Failure(ClassGroupError::notFound);

    // The old class is kept unchanged for the activity comparison after the write. Starting from a
    // copy of it carries over what the input does not name, such as the id and the creation time.
    const ClassGroup& before = current.value();
    ClassGroup changed = before;
    changed.name = checked.value().name;
    // With the old code "ABC", the input "XY" and clearCode set, the class ends without a code.
    // The given code was still checked above, so an invalid one fails the call even when clearing.
    if (input.clearCode) {
        changed.code.reset();
    } else if (checked.value().code) {
        changed.code = checked.value().code;
    }
    // A blank text empties the notes; only absent notes leave them as they are.
    if (input.notes) changed.notes = trimUnicode(*input.notes);
    if (input.color) changed.color = input.color;
    // The flags are not optional: a caller changing only the name must pass the current values, or
    // the input's defaults make the class active and unpinned.
    changed.isActive = input.isActive;
    changed.isPinned = input.isPinned;
    changed.updatedAt = clock_.now();

    const auto updated = classes_.update(changed);
    if (updated.isFailure()) return classGroupResult(updated);
    const ClassGroup& stored = updated.value();
    const FollowUpSteps steps = classFollowUps("updateClassGroup", stored.id);
    queueUpsert(steps, stored);
    if (usage_) usage_->recordClassUpdated(stored.id, stored.name);
    steps.check("activity log", recordActivityOfUpdate(before, stored));
    return Success(stored);
}

// Writes up to three entries and stops at the first failure, which it returns for the caller to
// log. Renaming and pinning in one update gives two entries; if the first fails, the pin is not
// recorded.
Result<Unit, RepositoryError> ClassGroupService::recordActivityOfUpdate(const ClassGroup& before,
                                                                       const ClassGroup& after) {
    if (!activity_) return Success(Unit{});
    const bool detailsChanged = before.name != after.name || before.code != after.code ||
                                before.notes != after.notes || before.color != after.color;
    // Starting from success lets an update that changed nothing return success without an entry.
    Result<Unit, RepositoryError> recorded = Success(Unit{});
    if (detailsChanged) recorded = activity_->recordClassUpdated(after.id, after.name);
    if (recorded.isSuccess() && before.isPinned != after.isPinned)
        recorded = activity_->recordClassPinned(after.id, after.name, after.isPinned);
    if (recorded.isSuccess() && before.isActive != after.isActive)
        recorded = activity_->recordClassActive(after.id, after.name, after.isActive);
    return recorded;
}

Result<ClassGroup, ClassGroupError> ClassGroupService::getClassGroup(const QString& classId) {
    return classGroupResult(classes_.getById(classId));
}

Result<std::vector<ClassGroup>, ClassGroupError> ClassGroupService::getAllClassGroups() {
    return classGroupResult(classes_.getAll());
}

WatchStream<std::vector<ClassGroup>> ClassGroupService::watchAllClassGroups(bool includeArchived) {
    return includeArchived ? classes_.watchAllIncludingArchived() : classes_.watchAll();
}

Result<ClassGroup, ClassGroupError> ClassGroupService::archiveClassGroup(const QString& classId) {
    return setArchived(classId, true);
}

Result<ClassGroup, ClassGroupError> ClassGroupService::unarchiveClassGroup(const QString& classId) {
    return setArchived(classId, false);
}

// Does no read of its own: the repository call finds the class, and its failure is the answer. The
// flag also picks the operation name for warnings and the kind of statistic counted.
Result<ClassGroup, ClassGroupError> ClassGroupService::setArchived(const QString& classId, bool archived) {
    const auto written = archived ? classes_.archive(classId) : classes_.unarchive(classId);
    if (written.isFailure()) return classGroupResult(written);
    const ClassGroup& stored = written.value();
    queueUpsert(classFollowUps(archived ? "archiveClassGroup" : "unarchiveClassGroup", stored.id), stored);
    if (usage_) usage_->recordClassArchived(archived, stored.id, stored.name);
    return Success(stored);
}

Result<Unit, ClassGroupError> ClassGroupService::deleteClassGroup(const QString& classId) {
    // Read before the deletion because the statistics and the activity log need the name
    // afterwards. A failed read does not stop the call; the result of the deletion decides.
    const auto before = classes_.getById(classId);
    const auto deleted = classes_.deleteById(classId);
    if (deleted.isFailure()) return classGroupResult(deleted);
    const FollowUpSteps steps = classFollowUps("deleteClassGroup", classId);
    steps.check("outbox", outbox_.enqueueDelete(classId, kClassGroupEntityKind));
    // The class is deleted and its deletion queued, which needs only the id. Without a name the
    // remaining records are skipped, and the call still succeeds.
    if (before.isFailure()) return Success(Unit{});
    if (usage_) usage_->recordClassDeleted(classId, before.value().name);
    if (activity_) steps.check("activity log", activity_->recordClassDeleted(classId, before.value().name));
    return Success(Unit{});
}

// Sends the stored class as the payload, not just the changed values. It returns nothing: a failed
// enqueue goes to the steps' check, and the caller carries on.
void ClassGroupService::queueUpsert(const FollowUpSteps& steps, const ClassGroup& group) {
    steps.check("outbox", outbox_.enqueueUpsert(group.id, kClassGroupEntityKind, classGroupSyncPayload(group)));
}

}  // namespace sk
