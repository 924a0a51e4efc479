#include "data/models/saved_record_model.h"

#include "data/models/record_fields.h"

namespace sk {

// Held by no count, and never destroyed, so that copies may outlive the statics: every new model
// starts with this list and most drop it for the students they read, on many threads at once,
// which a shared count would make them wait on one another for.
const std::shared_ptr<const StudentSnapshotModels>& noStudents() {
    static const auto* const empty = new StudentSnapshotModels();
    static const std::shared_ptr<const StudentSnapshotModels> none(std::shared_ptr<void>(), empty);
    return none;
}

std::shared_ptr<SavedRecordModel> SavedRecordModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = SavedRecordModel::Field;
    // Records saved from one form version for one class repeat its snapshot, the class and its
    // students; the per-student values are kept in UTF-8 as stored, to be decoded when first read.
    const RecordFields fields =
        RecordFields::read(reader, {Field::templateSnapshot, Field::classSnapshot, Field::students},
                           {Field::valuesByStudentIdJson});
    auto model = std::make_shared<SavedRecordModel>();
    model->id = fields.text(Field::id);
    model->savedAt = fields.dateTime(Field::savedAt);
    model->statusIndex = fields.integer(Field::statusIndex, 1);
    model->sourceIndex = fields.integer(Field::sourceIndex, 0);
    model->sourceReference = fields.optionalText(Field::sourceReference);
    model->deletedAt = fields.optionalDateTime(Field::deletedAt);
    model->templateRefId = fields.optionalText(Field::templateRefId);
    model->classRefId = fields.optionalText(Field::classRefId);
    model->templateSnapshot = fields.object<TemplateSnapshotModel>(Field::templateSnapshot);
    model->classSnapshot = fields.optionalObject<ClassSnapshotModel>(Field::classSnapshot);
    model->students = fields.sharedObjects<StudentSnapshotModel>(Field::students);
    model->valuesByStudentIdJson =
        fields.optionalUtf8Text(Field::valuesByStudentIdJson).value_or("{}");
    model->notesByStudentIdJson =
        fields.optionalText(Field::notesByStudentIdJson).value_or(QStringLiteral("{}"));
    model->inputStatesByStudentIdJson =
        fields.optionalText(Field::inputStatesByStudentIdJson).value_or(QStringLiteral("{}"));
    model->vasoRecFileSizeBytes = fields.optionalInteger(Field::vasoRecFileSizeBytes);
    model->commonValuesJson = fields.optionalText(Field::commonValuesJson).value_or(QStringLiteral("{}"));
    model->editedFromRecordId = fields.optionalText(Field::editedFromRecordId);
    model->editedFromSavedAt = fields.optionalDateTime(Field::editedFromSavedAt);
    return model;
}

void SavedRecordModelAdapter::write(borv::BinaryWriter& writer, const SavedRecordModel& model) const {
    using Field = SavedRecordModel::Field;
    const std::vector<std::shared_ptr<borv::Object>> students(model.students->begin(), model.students->end());
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .dateTime(Field::savedAt, model.savedAt)
        .integer(Field::statusIndex, model.statusIndex)
        .integer(Field::sourceIndex, model.sourceIndex)
        .text(Field::sourceReference, model.sourceReference)
        .dateTime(Field::deletedAt, model.deletedAt)
        .text(Field::templateRefId, model.templateRefId)
        .text(Field::classRefId, model.classRefId)
        .object(Field::templateSnapshot, model.templateSnapshot)
        .object(Field::classSnapshot, model.classSnapshot)
        .objects(Field::students, students)
        .utf8Text(Field::valuesByStudentIdJson, model.valuesByStudentIdJson.view())
        .text(Field::notesByStudentIdJson, model.notesByStudentIdJson)
        .text(Field::inputStatesByStudentIdJson, model.inputStatesByStudentIdJson)
        .integer(Field::vasoRecFileSizeBytes, model.vasoRecFileSizeBytes)
        .text(Field::commonValuesJson, model.commonValuesJson)
        .text(Field::editedFromRecordId, model.editedFromRecordId)
        .dateTime(Field::editedFromSavedAt, model.editedFromSavedAt)
        .finish();
}

}  // namespace sk
