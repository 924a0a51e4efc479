#include "data/models/group_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<GroupModel> GroupModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<GroupModel>();
    model->id = fields.text(0);
    model->name = fields.text(1);
    model->description = fields.optionalText(2);
    model->itemsJson = fields.text(3);
    model->version = fields.integer(4, 1);
    model->isPinned = fields.boolean(5, false);
    model->isActive = fields.boolean(6, true);
    model->createdAt = fields.dateTime(7);
    model->updatedAt = fields.dateTime(8);
    model->deletedAt = fields.optionalDateTime(9);
    model->archived = fields.boolean(10, false);
    model->colorValue = fields.optionalInteger(11);
    model->code = fields.optionalText(12);
    return model;
}

void GroupModelAdapter::write(borv::BinaryWriter& writer, const GroupModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.name)
        .text(model.description)
        .text(model.itemsJson)
        .integer(model.version)
        .boolean(model.isPinned)
        .boolean(model.isActive)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt)
        .dateTime(model.deletedAt)
        .boolean(model.archived)
        .integer(model.colorValue)
        .text(model.code);
}

}  // namespace sk
