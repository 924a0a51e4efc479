/*
 * Stores record entries through an EntityBox, which does the mapping, lookups and soft deletion;
 * the calls pass straight to it. Only update() adds a step, setting the time of the change.
 */
#include "data/repositories/borv_record_entry_repository.h"

#include "data/mappers/record_entry_mapper.h"

namespace sk {

std::unique_ptr<BorvRecordEntryRepository> BorvRecordEntryRepository::open(borv::BorvImpl& store,
                                                                           const Clock& clock) {
    return std::unique_ptr<BorvRecordEntryRepository>(
        new BorvRecordEntryRepository(requireOk(store.openBox<RecordEntryModel>(kBoxName)), clock));
}

BorvRecordEntryRepository::BorvRecordEntryRepository(std::shared_ptr<borv::Box<RecordEntryModel>> box,
                                                     const Clock& clock)
    : entries_(std::move(box), QStringLiteral("BorvRecordEntryRepository"),
               {RecordEntryEntityMapper::toModel, RecordEntryModelMapper::toEntity, {}, {}}, clock,
               /*logsCaughtErrors=*/false) {}

Result<RecordEntry, RepositoryError> BorvRecordEntryRepository::create(const RecordEntry& entry) {
    return entries_.create(entry);
}

Result<RecordEntry, RepositoryError> BorvRecordEntryRepository::update(const RecordEntry& entry) {
    // The caller's entry is const, so a copy takes the stamp. Whatever updatedAt the caller set is
    // replaced, while create() passes its entry on untouched.
    RecordEntry stamped = entry;
    stamped.updatedAt = entries_.clock().now().toUtc();
    return entries_.update(stamped);
}

Result<RecordEntry, RepositoryError> BorvRecordEntryRepository::getById(const QString& id) {
    return entries_.getById(id);
}

Result<Unit, RepositoryError> BorvRecordEntryRepository::deleteById(const QString& id) {
    return entries_.softDelete(id);
}

Result<Unit, RepositoryError> BorvRecordEntryRepository::clearAll() { return entries_.clearAll(); }

}  // namespace sk
