/*
 * Answers student requests from one EntityBox. Single-record calls go straight to it, while the
 * batch, class and count methods work on its box inside guardRepository, which turns what they
 * throw into a failed Result. Class reads filter the stored models with recordsOfClass, sort those
 * and only then map them to students, because the order rests on stored flags. Deleting by id or
 * by class marks records with a time instead of removing them, so the class filters have to test
 * `deletedAt`.
 */
#include "data/repositories/borv_student_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/logged_clear_all.h"
#include "data/common/readable_records.h"
#include "data/mappers/student_mapper.h"
#include "data/migrations/student_default_colors.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sk {

namespace {

const QString kBorvStudentRepositoryLog = QStringLiteral("BorvStudentRepository");

// The last two members stay empty: no student counts as archived and the box's own lists have no
// sort order. Student order is made in orderedStudents alone.
EntityMapping<StudentModel, Student> studentMapping() {
    return {&StudentEntityMapper::toModel, &StudentModelMapper::toEntity, {}, {}};
}

// The live records (or all of them) of the class, in box order; unreadable ones are left out
// with a warning.
std::vector<StudentModel> recordsOfClass(const EntityBox<StudentModel, Student>& students,
                                         const char* operation, const QString& classGroupId,
                                         bool includeDeleted = false) {
    // The result holds copies of the models, so callers may sort them or write to the box while
    // they walk the list.
    return readableRecords(
        *students.box(), students.operation(operation),
        [&](const StudentModel& record) {
            return record.classGroupId == classGroupId && (includeDeleted || !record.deletedAt);
        },
        [](const StudentModel& record) { return record; });
}

// Pinned first, by the stored flag, so a record an earlier version stored as pinned and inactive
// still leads; then active, then inactive.
int rank(const StudentModel& record) {
    if (record.isPinned) return 0;
    return record.isActive ? 1 : 2;
}

}  // namespace

std::unique_ptr<BorvStudentRepository> BorvStudentRepository::open(borv::BorvImpl& store,
                                                                   const Clock& clock) {
    auto box = requireOk(store.openBox<StudentModel>(kBoxName));
    // Has to come before the next statement, which moves `box` away.
    backfillStudentDefaultColors(*box);
    return std::unique_ptr<BorvStudentRepository>(new BorvStudentRepository(std::move(box), clock));
}

BorvStudentRepository::BorvStudentRepository(std::shared_ptr<borv::Box<StudentModel>> box, const Clock& clock)
    : entities_(std::move(box), kBorvStudentRepositoryLog, studentMapping(), clock) {}

Result<Student, RepositoryError> BorvStudentRepository::create(const Student& student) {
    return entities_.create(student);
}

// All or nothing up to the write: every student is checked and mapped first, so one live id fails
// the batch while the box is still untouched.
Result<std::vector<Student>, RepositoryError> BorvStudentRepository::createBatch(
    const std::vector<Student>& students) {
    return guardRepository<std::vector<Student>>(
        entities_.operation("createBatch"), [&]() -> Result<std::vector<Student>, RepositoryError> {
            std::vector<std::pair<borv::Key, std::shared_ptr<StudentModel>>> entries;
            // Found by hash: a pulled page brings hundreds of students at once.
            std::unordered_map<QString, std::size_t> slotOfId;
            slotOfId.reserve(students.size());
            for (const Student& student : students) {
                if (entities_.isLiveId(student.id))
                    return Failure(keyedError(RepositoryError::alreadyExists, student.id));
                auto record = StudentEntityMapper::toModel(student);
                // `entries.size()` is the index the next entry will get, so the map leads from an
                // id to its slot. With ids A, B, A the slots are A to 0 and B to 1; the third
                // student finds slot 0 and replaces the record there. Two entries are written and
                // the last A wins.
                const auto [slot, isNew] = slotOfId.try_emplace(student.id, entries.size());
                if (isNew)
                    entries.emplace_back(boxKey(student.id), std::move(record));
                else
                    entries[slot->second].second = std::move(record);
            }
            // An empty batch succeeds without a write.
            if (!entries.empty()) requireOk(entities_.box()->putAll(std::move(entries)));
            // Answers with the list as it was given, so an id that came twice is returned twice
            // although it is stored once.
            return Success(students);
        });
}

Result<Student, RepositoryError> BorvStudentRepository::update(const Student& student) {
    return entities_.update(student);
}

Result<Student, RepositoryError> BorvStudentRepository::getById(const QString& id) {
    return entities_.getById(id);
}

Result<Student, RepositoryError> BorvStudentRepository::getByIdIncludingDeleted(const QString& id) {
    return entities_.getByIdIncludingDeleted(id);
}

// The answer is a set: repeated ids come back once and the order of `ids` is lost.
Result<QSet<QString>, RepositoryError> BorvStudentRepository::storedIdsAmong(const QList<QString>& ids) {
    return guardRepository<QSet<QString>>(entities_.operation("storedIdsAmong"), [&] {
        QSet<QString> stored;
        for (const QString& id : ids)
            if (entities_.holdsId(id)) stored.insert(id);
        return stored;
    });
}

Result<Unit, RepositoryError> BorvStudentRepository::deleteById(const QString& id) {
    return entities_.softDelete(id);
}

// The matching records are collected in full before the first put, so the scan never runs over a
// box that is being changed. Students already deleted are not collected and keep their earlier
// `deletedAt`. Each student is a write of its own: if one throws, those before it stay deleted and
// a second call takes up the rest.
Result<Unit, RepositoryError> BorvStudentRepository::deleteByClassGroup(const QString& classGroupId) {
    return guardRepository<Unit>(entities_.operation("deleteByClassGroup"), [&] {
        // Read once, so all students of the class carry the same deletion time.
        const Timestamp now = entities_.clock().now();
        for (const StudentModel& record : recordsOfClass(entities_, "deleteByClassGroup", classGroupId))
            entities_.put(record.id, softDeletedCopy(record, now));
        return Unit{};
    });
}

// Static, with the EntityBox passed in, so that a watch can call it on its own copy without
// holding the repository.
std::vector<Student> BorvStudentRepository::orderedStudents(const Students& students, const char* operation,
                                                            const QString& classGroupId,
                                                            bool includeDeleted) {
    auto records = recordsOfClass(students, operation, classGroupId, includeDeleted);
    // Stable, so students equal in rank and position keep box order.
    std::stable_sort(records.begin(), records.end(), [](const StudentModel& a, const StudentModel& b) {
        // Rank decides first and `sortOrder` only within a rank. As (rank, sortOrder) pairs, (0,
        // 9) comes before (1, 2), then (1, 5), then (2, 0): a pinned student with a high position
        // still leads, and an inactive one with position 0 comes last.
        return std::make_tuple(rank(a), a.sortOrder) < std::make_tuple(rank(b), b.sortOrder);
    });
    std::vector<Student> ordered;
    ordered.reserve(records.size());
    for (const StudentModel& record : records) ordered.push_back(students.toEntity(record));
    return ordered;
}

Result<std::vector<Student>, RepositoryError> BorvStudentRepository::getByClassGroup(
    const QString& classGroupId) {
    return guardRepository<std::vector<Student>>(entities_.operation("getByClassGroup"), [&] {
        return orderedStudents(entities_, "getByClassGroup", classGroupId, false);
    });
}

// Deleted students are sorted in among the others by the same rank and position, not put at the
// end, so a caller must look at `deletedAt` to tell them apart.
Result<std::vector<Student>, RepositoryError> BorvStudentRepository::getByClassGroupIncludingDeleted(
    const QString& classGroupId) {
    return guardRepository<std::vector<Student>>(entities_.operation("getByClassGroupIncludingDeleted"), [&] {
        return orderedStudents(entities_, "getByClassGroupIncludingDeleted", classGroupId, true);
    });
}

// Uses the same filter as getByClassGroup, so the count matches that list: deleted and unreadable
// records are not in it.
Result<std::int64_t, RepositoryError> BorvStudentRepository::countByClassGroup(const QString& classGroupId) {
    return guardRepository<std::int64_t>(entities_.operation("countByClassGroup"), [&] {
        return static_cast<std::int64_t>(recordsOfClass(entities_, "countByClassGroup", classGroupId).size());
    });
}

// Looks across all classes. A deleted student does not count as a user of the image, even though
// the stored record still names it.
Result<std::int64_t, RepositoryError> BorvStudentRepository::countByAvatarImageSha256(const QString& sha256) {
    return guardRepository<std::int64_t>(entities_.operation("countByAvatarImageSha256"), [&] {
        const auto users = readableRecords(
            *entities_.box(), entities_.operation("countByAvatarImageSha256"),
            [&](const StudentModel& record) {
                return !record.deletedAt && record.avatarImageSha256 == sha256;
            },
            [](const StudentModel& record) { return record.id; });
        // Only the number matters, so the scan above keeps just the ids and not whole records.
        return static_cast<std::int64_t>(users.size());
    });
}

// The reader owns a copy of the EntityBox and of the class id, since it runs again after this call
// has returned and the reference may be gone. It listens to the whole box, so a change to a
// student of another class makes it scan again too. The "called" line is logged once per call, the
// "found" line on each read.
WatchStream<std::vector<Student>> BorvStudentRepository::watchByClassGroup(const QString& classGroupId) {
    log("watchByClassGroup(" + classGroupId + ") called", kBorvStudentRepositoryLog);
    return WatchStream<std::vector<Student>>(boxChanges(entities_.box()),
                                             [students = entities_, classGroupId] {
                                                 auto list = orderedStudents(students, "watchByClassGroup",
                                                                             classGroupId, false);
                                                 log("getCurrentStudents for " + classGroupId + ": found " +
                                                         QString::number(list.size()) + " students",
                                                     kBorvStudentRepositoryLog);
                                                 return list;
                                             })
        .beforeEachEmission([classGroupId](bool initial) {
            // `initial` only picks the wording of the log line; the list is built the same way for
            // the first emission and for later ones.
            log((initial ? "Emitting initial students for class "
                         : "Box changed, emitting updated students for ") +
                    classGroupId,
                kBorvStudentRepositoryLog);
        });
}

Result<Unit, RepositoryError> BorvStudentRepository::clearAll() {
    return clearAllWithLogLines(entities_, kBorvStudentRepositoryLog, QStringLiteral("students"));
}

}  // namespace sk
