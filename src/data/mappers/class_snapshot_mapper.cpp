/*
 * Converts class and student snapshots between entities and storage records. On the way into a
 * record the texts go through shared() of the object recentTexts() returns, while the colours, and
 * everything on the way back, are copied directly.
 */
#include "data/mappers/class_snapshot_mapper.h"

#include "data/mappers/recent_texts.h"
namespace sk {

std::shared_ptr<ClassSnapshotModel> ClassSnapshotEntityMapper::toModel(const ClassSnapshot& snapshot) {
    auto model = std::make_shared<ClassSnapshotModel>();
    model->name = recentTexts().shared(snapshot.name);
    return model;
}

ClassSnapshot ClassSnapshotModelMapper::toEntity(const ClassSnapshotModel& model) {
    return ClassSnapshot{model.name};
}

std::shared_ptr<StudentSnapshotModel> StudentSnapshotEntityMapper::toModel(const StudentSnapshot& snapshot) {
    auto model = std::make_shared<StudentSnapshotModel>();
    RecentTexts& texts = recentTexts();
    model->id = texts.shared(snapshot.id);
    model->displayName = texts.shared(snapshot.displayName);
    model->studentCode = texts.shared(snapshot.studentCode);
    model->colorValue = snapshot.colorValue;
    model->defaultColorValue = snapshot.defaultColorValue;
    return model;
}

StudentSnapshot StudentSnapshotModelMapper::toEntity(const StudentSnapshotModel& model) {
    // The values are matched by position, so their order must follow StudentSnapshot's own; two
    // neighbours of the same type could be swapped without a compile error.
    return StudentSnapshot{model.id, model.displayName, model.studentCode, model.colorValue,
                           model.defaultColorValue};
}

}  // namespace sk
