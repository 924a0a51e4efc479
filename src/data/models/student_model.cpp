#include "data/models/student_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<StudentModel> StudentModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<StudentModel>();
    model->id = fields.text(0);
    model->classGroupId = fields.text(1);
    model->displayName = fields.text(2);
    model->studentCode = fields.optionalText(3);
    model->tags = fields.texts(4);
    model->notes = fields.optionalText(5);
    model->createdAt = fields.dateTime(6);
    model->updatedAt = fields.dateTime(7);
    model->deletedAt = fields.optionalDateTime(8);
    model->colorValue = fields.optionalInteger(9);
    model->isActive = fields.boolean(10, true);
    model->isPinned = fields.boolean(11, false);
    model->sortOrder = fields.integer(12, 0);
    model->avatarImageSha256 = fields.optionalText(13);
    model->defaultColorValue = fields.optionalInteger(14);
    return model;
}

void StudentModelAdapter::write(borv::BinaryWriter& writer, const StudentModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.classGroupId)
        .text(model.displayName)
        .text(model.studentCode)
        .texts(model.tags)
        .text(model.notes)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt)
        .dateTime(model.deletedAt)
        .integer(model.colorValue)
        .boolean(model.isActive)
        .boolean(model.isPinned)
        .integer(model.sortOrder)
        .text(model.avatarImageSha256)
        .integer(model.defaultColorValue);
}

}  // namespace sk
