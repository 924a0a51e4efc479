/*
 * Converts a class group between its domain entity and its storage record by plain assignment,
 * with no checks, parsing or shared state. The two functions mirror each other, so a field added
 * to one needs its line in the other too, or its value is lost on a save and reload.
 */
#include "data/mappers/class_group_mapper.h"

namespace sk {

std::shared_ptr<ClassGroupModel> ClassGroupEntityMapper::toModel(const ClassGroup& group) {
    auto model = std::make_shared<ClassGroupModel>();
    model->id = group.id;
    model->name = group.name;
    model->notes = group.notes;
    model->archived = group.archived;
    model->createdAt = group.createdAt;
    model->updatedAt = group.updatedAt;
    model->deletedAt = group.deletedAt;
    // Only the name differs here: the record's colorValue is the entity's color.
    model->colorValue = group.color;
    model->code = group.code;
    model->isActive = group.isActive;
    model->isPinned = group.isPinned;
    return model;
}

ClassGroup ClassGroupModelMapper::toEntity(const ClassGroupModel& model) {
    ClassGroup group;
    group.id = model.id;
    group.name = model.name;
    group.code = model.code;
    group.notes = model.notes;
    group.color = model.colorValue;
    group.archived = model.archived;
    group.isActive = model.isActive;
    group.isPinned = model.isPinned;
    group.createdAt = model.createdAt;
    group.updatedAt = model.updatedAt;
    group.deletedAt = model.deletedAt;
    return group;
}

}  // namespace sk
