/*
 * Converts a student between its in-memory model and its stored record. Reading gathers the
 * record's fields and then picks each by its index, with fallbacks for some of them; writing emits
 * the fields under the same indexes. Both directions must stay in step with the Field enum: a new
 * field needs its own index, a raised count, a read line and a write line.
 */
#include "data/models/student_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<StudentModel> StudentModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = StudentModel::Field;
    // The reader is used only here; the lines below look fields up in the result by index.
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<StudentModel>();
    model->id = fields.text(Field::id);
    model->classGroupId = fields.text(Field::classGroupId);
    model->displayName = fields.text(Field::displayName);
    model->studentCode = fields.optionalText(Field::studentCode);
    model->tags = fields.texts(Field::tags);
    model->notes = fields.optionalText(Field::notes);
    model->createdAt = fields.dateTime(Field::createdAt);
    model->updatedAt = fields.dateTime(Field::updatedAt);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    model->colorValue = fields.optionalInteger(Field::colorValue);
    // These fallbacks repeat the model's initialisers, so a changed default has to be changed in
    // both places.
    model->isActive = fields.boolean(Field::isActive, true);
    model->isPinned = fields.boolean(Field::isPinned, false);
    model->sortOrder = fields.integer(Field::sortOrder, 0);
    model->avatarImageSha256 = fields.optionalText(Field::avatarImageSha256);
    model->defaultColorValue = fields.optionalInteger(Field::defaultColorValue);
    return model;
}

void StudentModelAdapter::write(borv::BinaryWriter& writer, const StudentModel& model) const {
    using Field = StudentModel::Field;
    // The count given here must match the fields written below, 15 for indexes 0 to 14, because
    // the record layout opens with its field count.
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::classGroupId, model.classGroupId)
        .text(Field::displayName, model.displayName)
        .text(Field::studentCode, model.studentCode)
        .texts(Field::tags, model.tags)
        .text(Field::notes, model.notes)
        .dateTime(Field::createdAt, model.createdAt)
        .dateTime(Field::updatedAt, model.updatedAt)
        .dateTime(Field::deletedAt, model.deletedAt)
        .integer(Field::colorValue, model.colorValue)
        .boolean(Field::isActive, model.isActive)
        .boolean(Field::isPinned, model.isPinned)
        .integer(Field::sortOrder, model.sortOrder)
        .text(Field::avatarImageSha256, model.avatarImageSha256)
        .integer(Field::defaultColorValue, model.defaultColorValue)
        .finish();
}

}  // namespace sk
