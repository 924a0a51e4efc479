#include "data/mappers/saved_record_mapper.h"

#include "data/mappers/class_snapshot_mapper.h"
#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"
#include "data/mappers/template_snapshot_mapper.h"
#include "data/models/record_fields.h"

#include <string>

namespace sk {

namespace {

// Both enums are stored by position, which their declarations keep fixed.
template <class Enum>
Enum atPosition(std::int64_t position, Enum last, const char* what) {
    if (position < 0 || position > static_cast<std::int64_t>(last)) {
        throw StoredRecordError(QString::fromLatin1(what), "The stored " + std::string(what) + " position " +
                                                               std::to_string(position) +
                                                               " is outside its list.");
    }
    return static_cast<Enum>(position);
}

}  // namespace

std::shared_ptr<SavedRecordModel> SavedRecordEntityMapper::toModel(const SavedRecord& record) {
    auto model = std::make_shared<SavedRecordModel>();
    model->id = record.id;
    model->savedAt = record.savedAt;
    model->statusIndex = static_cast<std::int64_t>(record.status);
    model->sourceIndex = static_cast<std::int64_t>(record.source);
    model->sourceReference = record.sourceReference;
    model->deletedAt = record.deletedAt;
    model->templateRefId = record.templateRefId;
    model->classRefId = record.classRefId;
    model->templateSnapshot = TemplateSnapshotEntityMapper::toModel(record.templateSnapshot);
    if (record.classSnapshot)
        model->classSnapshot = ClassSnapshotEntityMapper::toModel(*record.classSnapshot);
    for (const StudentSnapshot& student : record.students) {
        model->students.push_back(StudentSnapshotEntityMapper::toModel(student));
    }
    model->valuesByStudentIdJson = encodeJsonText(record.valuesByStudentId);
    model->notesByStudentIdJson = encodeJsonText(studentNotesToJson(record.notesByStudentId));
    model->inputStatesByStudentIdJson =
        encodeJsonText(encodeStudentInputStates(record.inputStatesByStudentId));
    model->vasoRecFileSizeBytes = record.vasoRecFileSizeBytes;
    model->commonValuesJson = encodeJsonText(record.commonValues);
    model->editedFromRecordId = record.editedFromRecordId;
    model->editedFromSavedAt = record.editedFromSavedAt;
    return model;
}

SavedRecord SavedRecordModelMapper::toEntity(const SavedRecordModel& model) {
    SavedRecord record;
    record.id = model.id;
    record.savedAt = model.savedAt;
    record.status = atPosition(model.statusIndex, RecordStatus::archived, "record status");
    record.source = atPosition(model.sourceIndex, RecordSource::sync, "record source");
    record.sourceReference = model.sourceReference;
    record.editedFromRecordId = model.editedFromRecordId;
    record.editedFromSavedAt = model.editedFromSavedAt;
    record.deletedAt = model.deletedAt;
    record.templateRefId = model.templateRefId;
    record.classRefId = model.classRefId;
    if (!model.templateSnapshot)
        throw StoredRecordError(QStringLiteral("template snapshot"),
                                "The saved record has no template snapshot.");
    record.templateSnapshot = TemplateSnapshotModelMapper::toEntity(*model.templateSnapshot);
    if (model.classSnapshot) record.classSnapshot = ClassSnapshotModelMapper::toEntity(*model.classSnapshot);
    for (const auto& student : model.students) {
        record.students.push_back(StudentSnapshotModelMapper::toEntity(*student));
    }
    // Lists of records never read them: they are decoded when first read.
    record.valuesByStudentId = deferredStudentValuesFromStoredText(model.valuesByStudentIdJson, "saved record");
    record.commonValues = decodeJsonObjectText(model.commonValuesJson, "common values of the saved record");
    record.notesByStudentId = studentNotesFromStoredText(model.notesByStudentIdJson, "saved record");
    record.inputStatesByStudentId =
        studentInputStatesFromStoredText(model.inputStatesByStudentIdJson, "saved record");
    record.vasoRecFileSizeBytes = model.vasoRecFileSizeBytes;
    return record;
}

}  // namespace sk
