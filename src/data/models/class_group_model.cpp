/*
 * Converts classes to and from their stored form, including shorter records that lack the later
 * fields. Compatibility rests on the read side, where each flag has a fallback and the other late
 * fields are optional; the write side names all eleven fields, so saving an older record brings it
 * to the full layout.
 */
#include "data/models/class_group_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<ClassGroupModel> ClassGroupModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = ClassGroupModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<ClassGroupModel>();
    model->id = fields.text(Field::id);
    model->name = fields.text(Field::name);
    model->notes = fields.optionalText(Field::notes);
    model->archived = fields.boolean(Field::archived, false);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    // No fallback colour is put in here: nullopt reaches the caller, which can tell a class
    // without a colour from one with a chosen colour.
    model->colorValue = fields.optionalInteger(Field::colorValue);
    model->code = fields.optionalText(Field::code);
    // The one flag here that falls back to true. A record that ends at index 6 thus gives isActive
    // true and isPinned false; a false fallback would turn older classes inactive.
    model->isActive = fields.boolean(Field::isActive, true);
    model->isPinned = fields.boolean(Field::isPinned, false);
    return model;
}

void ClassGroupModelAdapter::write(borv::BinaryWriter& writer, const ClassGroupModel& model) const {
    using Field = ClassGroupModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::name, model.name)
        .text(Field::notes, model.notes)
        .boolean(Field::archived, model.archived)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .integer(Field::colorValue, model.colorValue)
        .text(Field::code, model.code)
        .boolean(Field::isActive, model.isActive)
        .boolean(Field::isPinned, model.isPinned)
        .finish();
}

}  // namespace sk
