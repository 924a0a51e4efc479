/*
 * Converts a group between its in-memory form and a stored record of numbered fields. Reading
 * first loads the whole record into a table of fields and then picks the values out by index, so
 * the order of the stored fields does not matter. Writing goes through a checked writer whose
 * closing call fails if a declared field was left out. Both directions rely on the same Field
 * indexes, so a field added to one needs its counterpart in the other.
 */
#include "data/models/group_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<GroupModel> GroupModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = GroupModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<GroupModel>();
    model->id = fields.text(Field::id);
    model->name = fields.text(Field::name);
    model->description = fields.optionalText(Field::description);
    model->itemsJson = fields.text(Field::itemsJson);
    // A field that is null or lies beyond the record's end takes the fallback given here: a record
    // holding only fields 0 to 9 reads as not archived, with no colorValue and no code. A value of
    // another type still throws.
    model->version = fields.integer(Field::version, 1);
    model->isPinned = fields.boolean(Field::isPinned, false);
    model->isActive = fields.boolean(Field::isActive, true);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    model->archived = fields.boolean(Field::archived, false);
    model->colorValue = fields.optionalInteger(Field::colorValue);
    model->code = fields.optionalText(Field::code);
    return model;
}

void GroupModelAdapter::write(borv::BinaryWriter& writer, const GroupModel& model) const {
    using Field = GroupModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::name, model.name)
        .text(Field::description, model.description)
        .text(Field::itemsJson, model.itemsJson)
        .integer(Field::version, model.version)
        .boolean(Field::isPinned, model.isPinned)
        .boolean(Field::isActive, model.isActive)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .boolean(Field::archived, model.archived)
        .integer(Field::colorValue, model.colorValue)
        .text(Field::code, model.code)
        .finish();
}

}  // namespace sk
