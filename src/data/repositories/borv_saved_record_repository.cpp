#include "data/repositories/borv_saved_record_repository.h"

#include "data/common/box_change_source.h"
#include "data/mappers/saved_record_mapper.h"

#include <algorithm>

namespace sk {

namespace {

constexpr auto kArchivedStatusIndex = static_cast<std::int64_t>(RecordStatus::archived);

EntityMapping<SavedRecordModel, SavedRecord> savedRecordMapping() {
    return {
        &SavedRecordEntityMapper::toModel,
        &SavedRecordModelMapper::toEntity,
        [](const SavedRecordModel& model) { return model.statusIndex == kArchivedStatusIndex; },
        [](std::vector<SavedRecord>& records) {
            // Stable, so records saved at the same instant keep box order.
            std::stable_sort(records.begin(), records.end(), [](const SavedRecord& a, const SavedRecord& b) {
                return a.savedAt > b.savedAt;
            });
        },
    };
}

}  // namespace

std::unique_ptr<BorvSavedRecordRepository> BorvSavedRecordRepository::open(borv::BorvImpl& store,
                                                                           const Clock& clock) {
    auto box = requireOk(store.openBox<SavedRecordModel>(kBoxName));
    return std::unique_ptr<BorvSavedRecordRepository>(new BorvSavedRecordRepository(std::move(box), clock));
}

BorvSavedRecordRepository::BorvSavedRecordRepository(std::shared_ptr<borv::Box<SavedRecordModel>> box,
                                                     const Clock& clock)
    : entities_(std::move(box), QStringLiteral("BorvSavedRecordRepository"), savedRecordMapping(), clock) {}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::create(const SavedRecord& record) {
    return entities_.create(record);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::update(const SavedRecord& record) {
    return entities_.update(record);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::getById(const QString& id) {
    return entities_.getById(id);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::getByIdIncludingDeleted(const QString& id) {
    return entities_.getByIdIncludingDeleted(id);
}

Result<std::vector<SavedRecord>, RepositoryError> BorvSavedRecordRepository::getAll() {
    return entities_.list(RecordFilter::liveNotArchived, "getAll");
}

Result<std::vector<SavedRecord>, RepositoryError> BorvSavedRecordRepository::getAllIncludingArchived() {
    return entities_.list(RecordFilter::live, "getAllIncludingArchived");
}

Result<std::vector<SavedRecord>, RepositoryError> BorvSavedRecordRepository::getAllIncludingDeleted() {
    return entities_.list(RecordFilter::all, "getAllIncludingDeleted");
}

// Unlike the other entity stores, a deleted record may be deleted again: sync replays deletions,
// and the later stamp wins.
Result<Unit, RepositoryError> BorvSavedRecordRepository::deleteById(const QString& id) {
    return guardRepository<Unit>(entities_.operation("delete"), [&]() -> Result<Unit, RepositoryError> {
        const auto stored = entities_.record(id);
        if (!stored) return Failure(keyedError(RepositoryError::notFound, id));
        entities_.put(id, softDeletedCopy(*stored, entities_.clock().now()));
        return Success(Unit{});
    });
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::withStatus(const QString& id,
                                                                           RecordStatus status) {
    auto current = getById(id);
    if (current.isFailure()) return current;
    SavedRecord copy = current.value();
    copy.status = status;
    return update(copy);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::archive(const QString& id) {
    return withStatus(id, RecordStatus::archived);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::unarchive(const QString& id) {
    return withStatus(id, RecordStatus::complete);
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchAll() {
    return entities_.watchList(RecordFilter::liveNotArchived, "watchAll");
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchAllIncludingArchived() {
    return entities_.watchList(RecordFilter::live, "watchAllIncludingArchived");
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchActive(
    const char* operationName, std::function<bool(const SavedRecord&)> keep) const {
    return WatchStream<std::vector<SavedRecord>>(
        boxChanges(entities_.box()),
        [entities = entities_, name = QString::fromLatin1(operationName), keep = std::move(keep)] {
            auto records = entities.readList(RecordFilter::liveNotArchived, name);
            std::erase_if(records, [&](const SavedRecord& record) { return !keep(record); });
            return records;
        });
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchBySource(RecordSource source) {
    return watchActive("watchBySource",
                       [source](const SavedRecord& record) { return record.source == source; });
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchByClassRef(const QString& classId) {
    return watchActive("watchByClassRef",
                       [classId](const SavedRecord& record) { return record.classRefId == classId; });
}

WatchStream<std::vector<SavedRecord>> BorvSavedRecordRepository::watchByTemplateRef(
    const QString& templateId) {
    return watchActive("watchByTemplateRef", [templateId](const SavedRecord& record) {
        return record.templateRefId == templateId;
    });
}

WatchStream<std::optional<SavedRecord>> BorvSavedRecordRepository::watchById(const QString& id) {
    return entities_.watchById(id);
}

Result<Unit, RepositoryError> BorvSavedRecordRepository::clearAll() { return entities_.clearAll(); }

}  // namespace sk
