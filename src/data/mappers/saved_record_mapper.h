#pragma once

#include "data/models/saved_record_model.h"
#include "domain/entities/saved_record.h"

#include <memory>

namespace sk {

struct SavedRecordEntityMapper {
    // A new record of the saved record, its snapshots nested in it and its maps as compact JSON
    // texts. Throws JsonEncodingError when a value has no faithful JSON text, so that the write
    // fails instead of storing something else.
    static std::shared_ptr<SavedRecordModel> toModel(const SavedRecord& record);
};

struct SavedRecordModelMapper {
    // The saved record of a stored record. Nothing is repaired: text that is not JSON, a values,
    // common values or notes text that is not an object (or a student's values that are not an
    // object) throws JsonError, and a status or source position outside its list throws
    // StoredRecordError. Empty texts give empty maps; a null note reads as the empty note and any
    // other note value as its text form; input states keep only what is readable.
    static SavedRecord toEntity(const SavedRecordModel& model);
};

}  // namespace sk
