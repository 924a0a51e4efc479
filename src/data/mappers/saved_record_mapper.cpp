#include "data/mappers/saved_record_mapper.h"

#include "data/mappers/class_snapshot_mapper.h"
#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"
#include "data/mappers/template_snapshot_mapper.h"
#include "data/models/record_fields.h"
#include "domain/common/text_form.h"

#include <string>

namespace sk {

namespace {

// Both enums are stored by position, which their declarations keep fixed.
template <class Enum>
Enum atPosition(std::int64_t position, Enum last, const char* what) {
    if (position < 0 || position > static_cast<std::int64_t>(last)) {
        throw RecordCastError("The stored " + std::string(what) + " position " + std::to_string(position) +
                              " is outside its list.");
    }
    return static_cast<Enum>(position);
}

Json notesJson(const QMap<QString, QString>& notes) {
    Json json = Json::object();
    for (auto note = notes.cbegin(); note != notes.cend(); ++note) {
        json[note.key().toStdString()] = toJson(note.value());
    }
    return json;
}

QMap<QString, QString> notesFromText(const QString& text) {
    QMap<QString, QString> notes;
    const Json stored = decodeJsonObjectText(text, "student notes of the saved record");
    for (const auto& [studentId, note] : stored.items()) {
        notes.insert(QString::fromStdString(studentId), note.is_null() ? QString() : textForm(note));
    }
    return notes;
}

Json valuesFromText(const QString& text) {
    Json values = decodeJsonObjectText(text, "student values of the saved record");
    for (const auto& [studentId, studentValues] : values.items()) {
        if (!studentValues.is_object())
            throw StoredJsonError("The stored values of a student are not a JSON object.");
    }
    return values;
}

StudentInputStates inputStatesFromText(const QString& text) {
    const auto json = decodeJsonText(text, "input states of the saved record");
    return json ? decodeStudentInputStates(*json) : StudentInputStates{};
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
    model->notesByStudentIdJson = encodeJsonText(notesJson(record.notesByStudentId));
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
    if (!model.templateSnapshot) throw RecordCastError("The saved record has no template snapshot.");
    record.templateSnapshot = TemplateSnapshotModelMapper::toEntity(*model.templateSnapshot);
    if (model.classSnapshot) record.classSnapshot = ClassSnapshotModelMapper::toEntity(*model.classSnapshot);
    for (const auto& student : model.students) {
        record.students.push_back(StudentSnapshotModelMapper::toEntity(*student));
    }
    record.valuesByStudentId = valuesFromText(model.valuesByStudentIdJson);
    record.commonValues = decodeJsonObjectText(model.commonValuesJson, "common values of the saved record");
    record.notesByStudentId = notesFromText(model.notesByStudentIdJson);
    record.inputStatesByStudentId = inputStatesFromText(model.inputStatesByStudentIdJson);
    record.vasoRecFileSizeBytes = model.vasoRecFileSizeBytes;
    return record;
}

}  // namespace sk
