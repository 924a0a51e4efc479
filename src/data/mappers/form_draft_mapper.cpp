#include "data/mappers/form_draft_mapper.h"

#include "data/mappers/json_text.h"
#include "data/models/record_fields.h"
#include "domain/common/text_form.h"
#include "domain/entities/student_field_input_state.h"

#include <string>

namespace sk {
namespace {

// The JSON object of a stored map text; the empty text is the empty map.
Json storedObject(const QString& text, const char* what) {
    const auto json = decodeJsonText(text, std::string(what) + " of the draft");
    if (!json) return Json::object();
    if (!json->is_object())
        throw RecordCastError(std::string("The stored ") + what + " of the draft is not a map.");
    return *json;
}

Json encodeNotes(const QMap<QString, QString>& notes) {
    Json json = Json::object();
    for (auto note = notes.begin(); note != notes.end(); ++note)
        json[note.key().toStdString()] = toJson(note.value());
    return json;
}

}  // namespace

std::shared_ptr<FormDraftModel> FormDraftEntityMapper::toModel(const FormDraft& draft) {
    auto model = std::make_shared<FormDraftModel>();
    model->templateId = draft.templateId;
    model->templateVersion = draft.templateVersion;
    model->selectedClassId = draft.selectedClassId;
    model->commonValues = encodeJsonText(draft.commonValues.is_null() ? Json::object() : draft.commonValues);
    model->valuesByStudentId =
        encodeJsonText(draft.valuesByStudentId.is_null() ? Json::object() : draft.valuesByStudentId);
    model->updatedAt = draft.updatedAt;
    model->notesByStudentId = encodeJsonText(encodeNotes(draft.notesByStudentId));
    model->inputStatesByStudentId = encodeJsonText(encodeStudentInputStates(draft.inputStatesByStudentId));
    return model;
}

FormDraft FormDraftModelMapper::toEntity(const FormDraftModel& model) {
    FormDraft draft;
    draft.templateId = model.templateId;
    draft.templateVersion = model.templateVersion;
    draft.selectedClassId = model.selectedClassId;
    draft.commonValues = storedObject(model.commonValues, "common values");
    draft.valuesByStudentId = storedObject(model.valuesByStudentId, "student values");
    for (const auto& [studentId, values] : draft.valuesByStudentId.items()) {
        if (!values.is_object())
            throw RecordCastError("The stored values of student " + studentId +
                                  " of the draft are not a map.");
    }
    const Json notes = storedObject(model.notesByStudentId, "notes");
    for (const auto& [studentId, note] : notes.items())
        draft.notesByStudentId.insert(QString::fromStdString(studentId),
                                      note.is_null() ? QString() : textForm(note));
    if (const auto states = decodeJsonText(model.inputStatesByStudentId, "input states of the draft"))
        draft.inputStatesByStudentId = decodeStudentInputStates(*states);
    draft.updatedAt = model.updatedAt;
    return draft;
}

}  // namespace sk
