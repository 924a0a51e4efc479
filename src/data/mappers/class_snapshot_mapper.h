#pragma once

#include "data/models/class_snapshot_model.h"
#include "domain/entities/saved_record.h"

#include <memory>

namespace sk {

// The class and student snapshots are copied field for field; null stays null.
struct ClassSnapshotEntityMapper {
    static std::shared_ptr<ClassSnapshotModel> toModel(const ClassSnapshot& snapshot);
};

struct ClassSnapshotModelMapper {
    static ClassSnapshot toEntity(const ClassSnapshotModel& model);
};

struct StudentSnapshotEntityMapper {
    static std::shared_ptr<StudentSnapshotModel> toModel(const StudentSnapshot& snapshot);
};

struct StudentSnapshotModelMapper {
    static StudentSnapshot toEntity(const StudentSnapshotModel& model);
};

}  // namespace sk
