/*
 * Keeps groups as stored models and hands them out as entities, with an EntityBox doing the
 * reading, listing, watching and soft deletion. What is added here are the rules for groups: no
 * two live groups share a name, and item text about to be overwritten goes to the backup first.
 * Create and update both check the stored record, then the name, then write through replace();
 * archiving ends in update() as well, so it passes the same checks.
 */
#include "data/repositories/borv_group_repository.h"

#include "data/mappers/group_mapper.h"
#include "domain/common/unicode_text.h"

#include <algorithm>
#include <tuple>

namespace sk {

namespace {

const QString kBorvGroupRepositoryLog = QStringLiteral("BorvGroupRepository");

// Pinned first, then active, then by the lower-cased name as it stands (not trimmed).
void sortGroups(std::vector<Group>& groups) {
    // false sorts before true, so the flags are negated to bring pinned and active groups to the
    // front: a pinned inactive "b" comes before an unpinned active "a". Groups equal in all three
    // keep the order they came in.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return std::make_tuple(!a.isPinned, !a.isActive, a.name.toLower()) <
               std::make_tuple(!b.isPinned, !b.isActive, b.name.toLower());
    });
}

EntityMapping<GroupModel, Group> groupMapping() {
    return {
        &GroupEntityMapper::toModel,
        &GroupModelMapper::toEntity,
        [](const GroupModel& model) { return model.archived; },
        &sortGroups,
    };
}

// " Math " and "math" give the same key, so they count as one name. The key is only compared, and
// the name is stored as the user's group holds it.
QString nameKey(const QString& name) { return trimUnicode(name).toLower(); }

}  // namespace

std::unique_ptr<BorvGroupRepository> BorvGroupRepository::open(borv::BorvImpl& store, const Clock& clock) {
    auto box = requireOk(store.openBox<GroupModel>(kBoxName));
    auto backupBox = requireOk(store.openBox<std::string>(GroupItemsBackup::kBoxName));
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<BorvGroupRepository>(
        new BorvGroupRepository(std::move(box), GroupItemsBackup(std::move(backupBox), clock), clock));
}

BorvGroupRepository::BorvGroupRepository(std::shared_ptr<borv::Box<GroupModel>> box, GroupItemsBackup backup,
                                         const Clock& clock)
    : entities_(std::move(box), kBorvGroupRepositoryLog, groupMapping(), clock), backup_(std::move(backup)) {}

bool BorvGroupRepository::hasConflictingName(const QString& name,
                                             const std::optional<QString>& excludingId) const {
    const QString wanted = nameKey(name);
    bool conflicting = false;
    // The return skips one record and does not end the scan. Deleted groups do not hold on to
    // their names, but archived ones do, as nothing here tests for them.
    forEachReadableRecord(*entities_.box(), entities_.operation("hasConflictingName"),
                          [&](const std::shared_ptr<GroupModel>& record) {
                              if (record->deletedAt || (excludingId && record->id == *excludingId)) return;
                              if (nameKey(record->name) == wanted) conflicting = true;
                          });
    return conflicting;
}

void BorvGroupRepository::replace(const std::shared_ptr<GroupModel>& stored, const Group& group) const {
    auto record = GroupEntityMapper::toModel(group);
    // This must come before the put, which overwrites the old text. A null stored record means the
    // id is new and there is nothing to keep; unchanged text needs no copy, since the new record
    // carries it on.
    if (stored && stored->itemsJson != record->itemsJson) backup_.keepIfDamaged(*stored, kBorvGroupRepositoryLog);
    entities_.put(group.id, std::move(record));
}

Result<Group, RepositoryError> BorvGroupRepository::create(const Group& group) {
    return guardRepository<Group>(entities_.operation("create"), [&]() -> Result<Group, RepositoryError> {
        const auto stored = entities_.record(group.id);
        // Only a live record blocks the id. A deleted one is written over, and goes to replace()
        // so that its items are looked at too.
        if (isLive(stored)) return Failure(keyedError(RepositoryError::alreadyExists, group.id));
        if (hasConflictingName(group.name, std::nullopt))
            return Failure(keyedError(RepositoryError::alreadyExists, group.name, "name"));
        replace(stored, group);
        return Success(group);
    });
}

Result<Group, RepositoryError> BorvGroupRepository::update(const Group& group) {
    return guardRepository<Group>(entities_.operation("update"), [&]() -> Result<Group, RepositoryError> {
        const auto stored = entities_.record(group.id);
        if (!isLive(stored)) return Failure(keyedError(RepositoryError::notFound, group.id));
        // The group's own id is left out, or saving it under an unchanged name would conflict with
        // its own stored record.
        if (hasConflictingName(group.name, group.id))
            return Failure(keyedError(RepositoryError::alreadyExists, group.name, "name"));
        replace(stored, group);
        return Success(group);
    });
}

Result<Group, RepositoryError> BorvGroupRepository::getById(const QString& id) {
    return entities_.getById(id);
}

Result<Group, RepositoryError> BorvGroupRepository::getByIdIncludingDeleted(const QString& id) {
    return entities_.getByIdIncludingDeleted(id);
}

Result<std::vector<Group>, RepositoryError> BorvGroupRepository::getAll() {
    return entities_.list(RecordFilter::liveNotArchived, "getAll");
}

Result<std::vector<Group>, RepositoryError> BorvGroupRepository::getAllIncludingArchived() {
    return entities_.list(RecordFilter::live, "getAllIncludingArchived");
}

Result<std::vector<Group>, RepositoryError> BorvGroupRepository::getAllIncludingDeleted() {
    return entities_.list(RecordFilter::all, "getAllIncludingDeleted");
}

Result<Unit, RepositoryError> BorvGroupRepository::deleteById(const QString& id) {
    return entities_.softDelete(id);
}

Result<Group, RepositoryError> BorvGroupRepository::setArchived(const QString& id, bool archived) {
    // The changed group is written by update() rather than put directly, so archiving can fail as
    // an update does, for instance with alreadyExists when another live group has the name.
    return entities_.rewrite(
        id, [archived](Group& group) { group.archived = archived; },
        [this](const Group& group) { return update(group); });
}

Result<Group, RepositoryError> BorvGroupRepository::archive(const QString& id) {
    return setArchived(id, true);
}

Result<Group, RepositoryError> BorvGroupRepository::unarchive(const QString& id) {
    return setArchived(id, false);
}

WatchStream<std::vector<Group>> BorvGroupRepository::watchAll() {
    return entities_.watchList(RecordFilter::liveNotArchived, "watchAll")
        .beforeEachEmission([](bool initial) {
            if (initial) log("Emitting initial groups", kBorvGroupRepositoryLog);
        });
}

WatchStream<std::vector<Group>> BorvGroupRepository::watchAllIncludingArchived() {
    return entities_.watchList(RecordFilter::live, "watchAllIncludingArchived");
}

WatchStream<std::optional<Group>> BorvGroupRepository::watchById(const QString& id) {
    return entities_.watchById(id);
}

Result<Unit, RepositoryError> BorvGroupRepository::clearAll() {
    return guardRepository<Unit>(entities_.operation("clearAll"), [&]() -> Result<Unit, RepositoryError> {
        // The groups go first: if clearing them fails, the failure is returned and the backup
        // stays as it was.
        const auto cleared = entities_.clearAll();
        if (cleared.isFailure()) return cleared;
        // Clearing is the teacher's "delete all data": the kept texts are group data too.
        backup_.clear();
        return Success(Unit{});
    });
}

}  // namespace sk
