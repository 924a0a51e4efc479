#include "data/models/saved_record_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<SavedRecordModel> SavedRecordModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<SavedRecordModel>();
    model->id = fields.text(0);
    model->savedAt = fields.dateTime(1);
    model->statusIndex = fields.integer(2, 1);
    model->sourceIndex = fields.integer(3, 0);
    model->sourceReference = fields.optionalText(4);
    model->deletedAt = fields.optionalDateTime(5);
    model->templateRefId = fields.optionalText(6);
    model->classRefId = fields.optionalText(7);
    model->templateSnapshot = fields.object<TemplateSnapshotModel>(8);
    model->classSnapshot = fields.optionalObject<ClassSnapshotModel>(9);
    model->students = fields.objects<StudentSnapshotModel>(10);
    model->valuesByStudentIdJson = fields.optionalText(11).value_or(QStringLiteral("{}"));
    model->notesByStudentIdJson = fields.optionalText(12).value_or(QStringLiteral("{}"));
    model->inputStatesByStudentIdJson = fields.optionalText(13).value_or(QStringLiteral("{}"));
    model->vasoRecFileSizeBytes = fields.optionalInteger(14);
    model->commonValuesJson = fields.optionalText(15).value_or(QStringLiteral("{}"));
    model->editedFromRecordId = fields.optionalText(16);
    model->editedFromSavedAt = fields.optionalDateTime(17);
    return model;
}

void SavedRecordModelAdapter::write(borv::BinaryWriter& writer, const SavedRecordModel& model) const {
    const std::vector<std::shared_ptr<borv::Object>> students(model.students.begin(), model.students.end());
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .dateTime(model.savedAt)
        .integer(model.statusIndex)
        .integer(model.sourceIndex)
        .text(model.sourceReference)
        .dateTime(model.deletedAt)
        .text(model.templateRefId)
        .text(model.classRefId)
        .object(model.templateSnapshot)
        .object(model.classSnapshot)
        .objects(students)
        .text(model.valuesByStudentIdJson)
        .text(model.notesByStudentIdJson)
        .text(model.inputStatesByStudentIdJson)
        .integer(model.vasoRecFileSizeBytes)
        .text(model.commonValuesJson)
        .text(model.editedFromRecordId)
        .dateTime(model.editedFromSavedAt);
}

}  // namespace sk
