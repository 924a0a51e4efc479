/*
 * Turns class and student changes into entries of the stored activity log and announces the log to
 * the outbox. The event methods get a sentence from titles() and end in recordEntry, which builds
 * the entry, stores it and then queues an upsert that carries no content. The outbox fetches that
 * content through storedPayload, which reads the repository at that moment, so storing has to come
 * before queuing. The watch methods narrow the repository's live state to one class or student.
 * failureLogged_ is shared between recordings and keeps a run of store failures down to one
 * warning.
 */
#include "application/activity/activity_log_service.h"

#include "core/logging/log.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/app_state/activity_log_json.h"

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// recordEntry queues the log under this id and storedPayload compares against it. If the two
// differed, the queued upsert would get no payload.
const QString kSyncEntityId = QStringLiteral("singleton");

// Derives a watch that holds the entries for which keep answers true. The predicate is moved into
// the mapping because the mapping runs after this function has returned. Copying preserves the
// order of the state, so a log that is newest first gives a list that is newest first.
template <class Keep>
SharedWatch<std::vector<ActivityLogEntry>> watchEntries(const SharedWatch<ActivityLogState>& states, Keep keep) {
    return states.map([keep = std::move(keep)](const ActivityLogState& state) {
        std::vector<ActivityLogEntry> kept;
        std::copy_if(state.entries.begin(), state.entries.end(), std::back_inserter(kept), keep);
        return kept;
    });
}

}  // namespace

ActivityLogService::ActivityLogService(ActivityLogRepository& repository, OnlineSyncOutboxService& outbox,
                                       UuidSource& ids, const Clock& clock, LanguageSource language)
    : repository_(repository), outbox_(outbox), ids_(ids), clock_(clock), language_(std::move(language)) {}

// The language is asked for at each recording, so a switch takes effect with the next entry. The
// test for an empty source is needed because calling an empty std::function throws.
ActivityLogTitles ActivityLogService::titles() const {
    return ActivityLogTitles(language_ ? language_() : ActivityLogLanguage::english);
}

Result<Unit, RepositoryError> ActivityLogService::recordClassCreated(const QString& classId,
                                                                     const QString& className) {
    return recordEntry(classId, className, titles().classCreated());
}

Result<Unit, RepositoryError> ActivityLogService::recordClassUpdated(const QString& classId,
                                                                     const QString& className) {
    return recordEntry(classId, className, titles().classUpdated());
}

Result<Unit, RepositoryError> ActivityLogService::recordClassDeleted(const QString& classId,
                                                                     const QString& className) {
    return recordEntry(classId, className, titles().classDeleted());
}

// The flag only picks the sentence. No field of the entry is set from it, so the title alone tells
// pinning from unpinning.
Result<Unit, RepositoryError> ActivityLogService::recordClassPinned(const QString& classId,
                                                                    const QString& className, bool pinned) {
    return recordEntry(classId, className, titles().classPinned(pinned));
}

Result<Unit, RepositoryError> ActivityLogService::recordClassActive(const QString& classId,
                                                                    const QString& className, bool active) {
    return recordEntry(classId, className, titles().classActive(active));
}

// The names go into the title and the ids into the entry, so a student with a blank name is
// missing from the sentence but still linked by id. An empty list is recorded too, as "Added
// students to the class." with no ids.
Result<Unit, RepositoryError> ActivityLogService::recordStudentsAdded(const QString& classId,
                                                                      const std::vector<ActivityStudent>& students) {
    return recordStudentsEvent(classId, students, titles().studentsAdded(namesOf(students)));
}

Result<Unit, RepositoryError> ActivityLogService::recordStudentsRemoved(
    const QString& classId, const std::vector<ActivityStudent>& students) {
    return recordStudentsEvent(classId, students, titles().studentsRemoved(namesOf(students)));
}

Result<Unit, RepositoryError> ActivityLogService::recordStudentsPinned(
    const QString& classId, bool pinned, const std::vector<ActivityStudent>& students) {
    return recordStudentsEvent(classId, students, titles().studentsPinned(pinned, namesOf(students)));
}

Result<Unit, RepositoryError> ActivityLogService::recordStudentsActive(
    const QString& classId, bool active, const std::vector<ActivityStudent>& students) {
    return recordStudentsEvent(classId, students, titles().studentsActive(active, namesOf(students)));
}

Result<Unit, RepositoryError> ActivityLogService::recordStudentUpdated(const QString& classId,
                                                                       const QString& studentId,
                                                                       const QString& displayName) {
    return recordEntry(classId, QString(), titles().studentUpdated(displayName), {studentId});
}

// The caller builds the title because its wording differs by event, while the id list is the same
// for all of them. Ids are passed on unfiltered, since recordEntry drops the blank ones.
Result<Unit, RepositoryError> ActivityLogService::recordStudentsEvent(const QString& classId,
                                                                      const std::vector<ActivityStudent>& students,
                                                                      const QString& title) {
    QStringList ids;
    for (const ActivityStudent& student : students) ids << student.id;
    return recordEntry(classId, QString(), title, ids);
}

QStringList ActivityLogService::namesOf(const std::vector<ActivityStudent>& students) {
    QStringList names;
    for (const ActivityStudent& student : students) names << student.displayName;
    return names;
}

// An entry without a class id is stored but does not show up in watchEntriesForClass, because an
// empty optional is unequal to any id.
Result<Unit, RepositoryError> ActivityLogService::recordEntry(const std::optional<QString>& classId,
                                                              const QString& subtitle, const QString& title,
                                                              const QStringList& studentIds) {
    ActivityLogEntry entry;
    entry.id = ids_.next();
    entry.timestamp = clock_.now().toUtc();
    entry.title = trimUnicode(title);
    entry.subtitle = trimUnicode(subtitle);
    entry.classGroupId = classId;
    for (const QString& id : studentIds) {
        // Ids that are kept are not trimmed, since watchEntriesForStudent looks for an exact
        // match. If all are blank the entry is still recorded, naming no student.
        if (!isBlank(id)) entry.studentIds << id;
    }

    const auto recorded = repository_.recordEntry(entry);
    if (recorded.isFailure()) {
        // The entry is dropped and the stored log stays as it is; said once, not for every change
        // while the store keeps failing.
        if (!std::exchange(failureLogged_, true)) {
            // std::exchange hands back the old flag and leaves it true, so three failures in a row
            // give one warning, at the first.
            log("ActivityLogService.recordEntry: the activity log cannot be read or stored, so changes are not "
                "logged until it can: " + recorded.error().detail,
                QStringLiteral("ActivityLogService"), LogLevel::warning);
        }
        return Success(Unit{});
    }
    // Reset as soon as the store has accepted an entry, before the outbox is tried, so an outbox
    // failure does not affect when the next store warning appears.
    failureLogged_ = false;
    // The payload, the whole log, is taken when the outbox is read (storedPayload), so queuing
    // costs the same whatever the log holds.
    return outbox_.enqueueUpsertOfStored(kSyncEntityId, ActivityLogService::kDocumentKind);
}

// An empty answer means either that another document was asked for or that the log could not be
// read; the two look the same to the caller. The repository is read directly because getState
// would turn a failed read into an empty log.
std::optional<Json> ActivityLogService::storedPayload(const QString& entityKind, const QString& entityId) const {
    if (entityKind != ActivityLogService::kDocumentKind || entityId != kSyncEntityId) return std::nullopt;
    const auto stored = repository_.get();
    if (stored.isFailure()) return std::nullopt;
    Json payload = Json::object();
    payload["state"] = activityLogStateToJson(stored.value());
    return payload;
}

ActivityLogState ActivityLogService::getState() {
    return repository_.get().getOrElse([](RepositoryError) { return ActivityLogState::empty(); });
}

SharedWatch<ActivityLogState> ActivityLogService::watchState() { return repository_.watch(); }

// The id is captured by value, since the watch can outlive the caller's string.
SharedWatch<std::vector<ActivityLogEntry>> ActivityLogService::watchEntriesForClass(const QString& classId) {
    return watchEntries(watchState(),
                        [classId](const ActivityLogEntry& entry) { return entry.classGroupId == classId; });
}

// An entry about several students appears in the watch of each of them.
SharedWatch<std::vector<ActivityLogEntry>> ActivityLogService::watchEntriesForStudent(const QString& studentId) {
    return watchEntries(watchState(),
                        [studentId](const ActivityLogEntry& entry) { return entry.studentIds.contains(studentId); });
}

}  // namespace sk
