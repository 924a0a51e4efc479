/*
 * Converts a record entry between its in-memory form and a stored record of twelve numbered
 * fields. Reading builds a table of the stored fields and fills the model from it by index;
 * writing hands each member to a checked writer under the same index. The values map passes
 * through as JSON text and is not parsed here.
 */
#include "data/models/record_entry_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<RecordEntryModel> RecordEntryModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = RecordEntryModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<RecordEntryModel>();
    model->id = fields.text(Field::id);
    model->templateId = fields.text(Field::templateId);
    // Has no fallback, unlike statusIndex below: a record without a template version fails to read
    // instead of getting an invented one.
    model->templateVersion = fields.integer(Field::templateVersion);
    model->classGroupId = fields.text(Field::classGroupId);
    model->studentId = fields.text(Field::studentId);
    model->occurredAt = fields.dateTime(Field::occurredAt);
    // A null or absent map becomes an empty JSON object. Since the model holds a plain text,
    // writing such an entry back stores "{}" where the null was.
    model->valuesJson = fields.optionalText(Field::valuesJson).value_or(QStringLiteral("{}"));
    // The number is taken over without a range check, so code that turns it into a status has to
    // cope with values outside 0 to 2.
    model->statusIndex = fields.integer(Field::statusIndex, 0);
    model->authorDeviceId = fields.optionalText(Field::authorDeviceId);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    return model;
}

void RecordEntryModelAdapter::write(borv::BinaryWriter& writer, const RecordEntryModel& model) const {
    using Field = RecordEntryModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::templateId, model.templateId)
        .integer(Field::templateVersion, model.templateVersion)
        .text(Field::classGroupId, model.classGroupId)
        .text(Field::studentId, model.studentId)
        .dateTime(Field::occurredAt, model.occurredAt)
        .text(Field::valuesJson, model.valuesJson)
        .integer(Field::statusIndex, model.statusIndex)
        .text(Field::authorDeviceId, model.authorDeviceId)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .finish();
}

}  // namespace sk
