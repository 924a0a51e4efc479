#pragma once

#include "data/models/template_snapshot_model.h"
#include "domain/entities/saved_record.h"

#include <memory>

namespace sk {

struct FieldSnapshotEntityMapper {
    // Throws JsonEncodingError when the options have no faithful JSON text.
    static std::shared_ptr<FieldSnapshotModel> toModel(const FieldSnapshot& snapshot);
};

struct FieldSnapshotModelMapper {
    // Empty options text gives an empty map; text that is not JSON, or JSON that is not an
    // object, throws JsonError.
    static FieldSnapshot toEntity(const FieldSnapshotModel& model);
};

struct TemplateSnapshotEntityMapper {
    // The header and footer settings are sanitised on every write; the note is written as it
    // stands. Throws JsonEncodingError when a part has no faithful JSON text.
    static std::shared_ptr<TemplateSnapshotModel> toModel(const TemplateSnapshot& snapshot);
};

struct TemplateSnapshotModelMapper {
    // The note, header and footer fall back to their defaults for empty text and for JSON that is
    // not an object; text that is not JSON throws JsonError, as do the fields' options. An
    // absent picking flag reads as false.
    static TemplateSnapshot toEntity(const TemplateSnapshotModel& model);
};

}  // namespace sk
