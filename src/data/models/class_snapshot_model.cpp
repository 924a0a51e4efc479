#include "data/models/class_snapshot_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<ClassSnapshotModel> ClassSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<ClassSnapshotModel>();
    model->name = fields.text(0);
    return model;
}

void ClassSnapshotModelAdapter::write(borv::BinaryWriter& writer, const ClassSnapshotModel& model) const {
    RecordWriter(writer, kFieldCount).text(model.name);
}

std::shared_ptr<StudentSnapshotModel> StudentSnapshotModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<StudentSnapshotModel>();
    model->id = fields.text(0);
    model->displayName = fields.text(1);
    model->studentCode = fields.optionalText(2);
    model->colorValue = fields.optionalInteger(3);
    model->defaultColorValue = fields.optionalInteger(4);
    return model;
}

void StudentSnapshotModelAdapter::write(borv::BinaryWriter& writer, const StudentSnapshotModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .text(model.displayName)
        .text(model.studentCode)
        .integer(model.colorValue)
        .integer(model.defaultColorValue);
}

}  // namespace sk
