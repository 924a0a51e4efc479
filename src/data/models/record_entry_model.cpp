#include "data/models/record_entry_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<RecordEntryModel> RecordEntryModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<RecordEntryModel>();
    model->id = fields.text(0);
    model->templateId = fields.text(1);
    model->templateVersion = fields.integer(2);
    model->classGroupId = fields.text(3);
    model->studentId = fields.text(4);
    model->occurredAt = fields.dateTime(5);
    model->valuesJson = fields.optionalText(6).value_or(QStringLiteral("{}"));
    model->statusIndex = fields.integer(7, 0);
    model->authorDeviceId = fields.optionalText(8);
    model->createdAt = fields.dateTime(9);
    model->updatedAt = fields.dateTime(10);
    model->deletedAt = fields.optionalDateTime(11);
    return model;
}

void RecordEntryModelAdapter::write(borv::BinaryWriter& writer, const RecordEntryModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.templateId)
        .integer(model.templateVersion)
        .text(model.classGroupId)
        .text(model.studentId)
        .dateTime(model.occurredAt)
        .text(model.valuesJson)
        .integer(model.statusIndex)
        .text(model.authorDeviceId)
        .dateTime(model.createdAt)
        .dateTime(model.updatedAt)
        .dateTime(model.deletedAt);
}

}  // namespace sk
