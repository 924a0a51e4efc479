#pragma once

#include "data/models/template_snapshot_model.h"
#include "domain/entities/saved_record.h"

#include <memory>
#include <utility>
#include <vector>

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

// While one lives on a thread, the snapshots mapped there are kept beside their models, so that a
// snapshot mapped again (the records of one import repeat their form's) is mapped once: a snapshot
// that would be stored as the same bytes as a kept one gets that one's model. Open one around a
// bulk write of records; nested ones leave the outer one in charge.
class RepeatedSnapshotMapping {
public:
    RepeatedSnapshotMapping();
    ~RepeatedSnapshotMapping();
    RepeatedSnapshotMapping(const RepeatedSnapshotMapping&) = delete;
    RepeatedSnapshotMapping& operator=(const RepeatedSnapshotMapping&) = delete;

private:
    friend struct TemplateSnapshotEntityMapper;
    static constexpr std::size_t kKept = 8;  // the forms one import holds, seldom more than a few
    std::vector<std::pair<TemplateSnapshot, std::shared_ptr<TemplateSnapshotModel>>> kept_;  // latest first
    bool inCharge_ = false;
};

struct TemplateSnapshotModelMapper {
    // The note, header and footer fall back to their defaults for empty text and for JSON that is
    // not an object; text that is not JSON throws JsonError, as do the fields' options. An
    // absent picking flag reads as false.
    static TemplateSnapshot toEntity(const TemplateSnapshotModel& model);
};

}  // namespace sk
