#include "data/models/class_group_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<ClassGroupModel> ClassGroupModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<ClassGroupModel>();
    model->id = fields.text(0);
    model->name = fields.text(1);
    model->notes = fields.optionalText(2);
    model->archived = fields.boolean(3, false);
    model->createdAt = fields.dateTime(4);
    model->updatedAt = fields.dateTime(5);
    model->deletedAt = fields.optionalDateTime(6);
    model->colorValue = fields.optionalInteger(7);
    model->code = fields.optionalText(8);
    model->isActive = fields.boolean(9, true);
    model->isPinned = fields.boolean(10, false);
    return model;
}

void ClassGroupModelAdapter::write(borv::BinaryWriter& writer, const ClassGroupModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.name)
        .text(model.notes)
        .boolean(model.archived)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt)
        .dateTime(model.deletedAt)
        .integer(model.colorValue)
        .text(model.code)
        .boolean(model.isActive)
        .boolean(model.isPinned);
}

}  // namespace sk
