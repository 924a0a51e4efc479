/*
 * Converts the frozen class and student copies held inside a saved record. Each type has its own
 * adapter and its own index numbering, so index 0 is the name in a class snapshot but the id in a
 * student snapshot. The two adapters share no state and work alike: load the record, pick values
 * by index, and write them back under the same indexes.
 */
#include "data/models/class_snapshot_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<ClassSnapshotModel> ClassSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = ClassSnapshotModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<ClassSnapshotModel>();
    model->name = fields.text(Field::name);
    return model;
}

void ClassSnapshotModelAdapter::write(borv::BinaryWriter& writer, const ClassSnapshotModel& model) const {
    using Field = ClassSnapshotModel::Field;
    // The count is 1 because the name at index 0 is the whole record.
    RecordWriter(writer, Field::count).text(Field::name, model.name).finish();
}

std::shared_ptr<StudentSnapshotModel> StudentSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = StudentSnapshotModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<StudentSnapshotModel>();
    model->id = fields.text(Field::id);
    model->displayName = fields.text(Field::displayName);
    model->studentCode = fields.optionalText(Field::studentCode);
    model->colorValue = fields.optionalInteger(Field::colorValue);
    // Read separately from colorValue, with no fallback between the two. If only the default is
    // stored, colorValue stays nullopt and choosing between them is left to the user of the model.
    model->defaultColorValue = fields.optionalInteger(Field::defaultColorValue);
    return model;
}

void StudentSnapshotModelAdapter::write(borv::BinaryWriter& writer, const StudentSnapshotModel& model) const {
    using Field = StudentSnapshotModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .text(Field::displayName, model.displayName)
        .text(Field::studentCode, model.studentCode)
        .integer(Field::colorValue, model.colorValue)
        .integer(Field::defaultColorValue, model.defaultColorValue)
        .finish();
}

}  // namespace sk
