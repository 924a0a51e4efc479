/*
 * Stores class groups by handing the work to one shared `EntityBox`, which is set up here with the
 * mappers, the archived test and the log name. The reads differ in the record filter they pass:
 * live and not archived, live, or all. Archiving and unarchiving go through the same update as a
 * caller's edit. The two streams reread their whole list from the box when it reports a change,
 * and write log lines as they do so.
 */
#include "data/repositories/borv_class_group_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/logged_clear_all.h"
#include "data/mappers/class_group_mapper.h"

namespace sk {

namespace {

const QString kBorvClassGroupRepositoryLog = QStringLiteral("BorvClassGroupRepository");

// The members are filled by position: model to entity, entity to model, the archived test that the
// `liveNotArchived` filter needs, and the sort. An empty sort leaves the list as the box gives it.
EntityMapping<ClassGroupModel, ClassGroup> classGroupMapping() {
    return {
        &ClassGroupEntityMapper::toModel,
        &ClassGroupModelMapper::toEntity,
        [](const ClassGroupModel& model) { return model.archived; },
        {},  // box order, which is id order
    };
}

}  // namespace

std::unique_ptr<BorvClassGroupRepository> BorvClassGroupRepository::open(borv::BorvImpl& store,
                                                                         const Clock& clock) {
    // `requireOk` throws here if the box did not open, so a repository is not built around a
    // missing box.
    auto box = requireOk(store.openBox<ClassGroupModel>(kBoxName));
    return std::unique_ptr<BorvClassGroupRepository>(new BorvClassGroupRepository(std::move(box), clock));
}

BorvClassGroupRepository::BorvClassGroupRepository(std::shared_ptr<borv::Box<ClassGroupModel>> box,
                                                   const Clock& clock)
    : entities_(std::move(box), kBorvClassGroupRepositoryLog, classGroupMapping(), clock, /*logsCaughtErrors=*/false) {}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::create(const ClassGroup& group) {
    return entities_.create(group);
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::update(const ClassGroup& group) {
    return entities_.update(group);
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::getById(const QString& id) {
    return entities_.getById(id);
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::getByIdIncludingDeleted(const QString& id) {
    return entities_.getByIdIncludingDeleted(id);
}

Result<std::vector<ClassGroup>, RepositoryError> BorvClassGroupRepository::getAll() {
    return entities_.list(RecordFilter::liveNotArchived, "getAll");
}

Result<std::vector<ClassGroup>, RepositoryError> BorvClassGroupRepository::getAllIncludingArchived() {
    return entities_.list(RecordFilter::live, "getAllIncludingArchived");
}

Result<std::vector<ClassGroup>, RepositoryError> BorvClassGroupRepository::getAllIncludingDeleted() {
    return entities_.list(RecordFilter::all, "getAllIncludingDeleted");
}

Result<Unit, RepositoryError> BorvClassGroupRepository::deleteById(const QString& id) {
    return entities_.softDelete(id);
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::setArchived(const QString& id, bool archived) {
    // The first callback changes the flag alone, and the second stores the result through
    // `update`, so the checks and errors of an ordinary update apply to archiving too.
    return entities_.rewrite(
        id, [archived](ClassGroup& group) { group.archived = archived; },
        [this](const ClassGroup& group) { return update(group); });
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::archive(const QString& id) {
    return setArchived(id, true);
}

Result<ClassGroup, RepositoryError> BorvClassGroupRepository::unarchive(const QString& id) {
    return setArchived(id, false);
}

WatchStream<std::vector<ClassGroup>> BorvClassGroupRepository::watchAll() {
    log("watchAll() called", kBorvClassGroupRepositoryLog);
    return WatchStream<std::vector<ClassGroup>>(
               boxChanges(entities_.box()),
               [entities = entities_] {
                   auto groups = entities.readList(RecordFilter::liveNotArchived, QStringLiteral("watchAll"));
                   log("getCurrentGroups: found " + QString::number(groups.size()) + " active class groups",
                       kBorvClassGroupRepositoryLog);
                   return groups;
               })
        .beforeEachEmission([](bool initial) {
            log(initial ? "Emitting initial class groups" : "Box changed, emitting updated class groups",
                kBorvClassGroupRepositoryLog);
        });
}

WatchStream<std::vector<ClassGroup>> BorvClassGroupRepository::watchAllIncludingArchived() {
    log("watchAllIncludingArchived() called", kBorvClassGroupRepositoryLog);
    // Reads with `live`, so archiving a class leaves it in this list while it drops out of
    // `watchAll`. The callback again captures a copy instead of `this`.
    return WatchStream<std::vector<ClassGroup>>(boxChanges(entities_.box()), [entities = entities_] {
        auto groups = entities.readList(RecordFilter::live, QStringLiteral("watchAllIncludingArchived"));
        log("getCurrentGroupsIncludingArchived: found " + QString::number(groups.size()) + " class groups",
            kBorvClassGroupRepositoryLog);
        return groups;
    });
}

Result<Unit, RepositoryError> BorvClassGroupRepository::clearAll() {
    return clearAllWithLogLines(entities_, kBorvClassGroupRepositoryLog, QStringLiteral("class groups"));
}

}  // namespace sk
