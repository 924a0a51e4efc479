#include "data/repositories/borv_saved_record_reads.h"

#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/mappers/saved_record_mapper.h"

#include <algorithm>

namespace sk {

SavedRecordReads::SavedRecordReads(std::shared_ptr<borv::Box<SavedRecordModel>> box, QString repositoryName)
    : box_(std::move(box)), repositoryName_(std::move(repositoryName)) {}

SavedRecordReads::Listed SavedRecordReads::listedOf(const QString& id,
                                                   const std::shared_ptr<SavedRecordModel>& stored) const {
    const auto found = mapped_.find(id);
    if (found != mapped_.end() && found->second.stored == stored) return found->second;
    return Listed{stored, std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*stored))};
}

std::shared_ptr<const SavedRecordReads::List> SavedRecordReads::all(const QString& operationName) {
    const std::uint64_t revision = box_->revision();
    if (all_ && allRevision_ == revision) return all_;

    auto list = std::make_shared<List>();
    list->reserve(box_->length());
    std::unordered_map<QString, Listed> kept;
    kept.reserve(box_->length());
    forEachReadableRecord(*box_, RepositoryOperation{repositoryName_, operationName},
                          [&](const std::shared_ptr<SavedRecordModel>& stored) {
                              Listed listed = listedOf(stored->id, stored);
                              kept.insert_or_assign(stored->id, listed);
                              list->push_back(std::move(listed));
                          });
    std::stable_sort(list->begin(), list->end(),
                     [](const Listed& a, const Listed& b) { return a.record->savedAt > b.record->savedAt; });
    // Only what the box still holds stays mapped.
    mapped_ = std::move(kept);
    all_ = std::move(list);
    allRevision_ = revision;
    return all_;
}

std::optional<SavedRecordReads::Listed> SavedRecordReads::find(const QString& id) {
    const std::shared_ptr<SavedRecordModel> stored = box_->read(boxKey(id));
    if (!stored) return std::nullopt;
    Listed listed = listedOf(id, stored);
    mapped_.insert_or_assign(id, listed);
    return listed;
}

}  // namespace sk
