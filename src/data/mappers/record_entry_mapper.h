#pragma once

#include "data/models/record_entry_model.h"
#include "domain/entities/record_entry.h"

#include <memory>

namespace sk {

struct RecordEntryEntityMapper {
    // Throws JsonEncodingError for values JSON cannot hold.
    static std::shared_ptr<RecordEntryModel> toModel(const RecordEntry& entry);
};

struct RecordEntryModelMapper {
    // Throws JsonError for values text that is not JSON or not a map, StoredRecordError for a
    // status position outside draft, complete, archived.
    static RecordEntry toEntity(const RecordEntryModel& model);
};

}  // namespace sk
