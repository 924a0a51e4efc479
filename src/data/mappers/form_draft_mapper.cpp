/*
 * Turns a form draft into a storage record and back. Identifiers, version and time are copied,
 * while the four maps (common values, and values, notes and input states by student) travel as
 * JSON text, each through its own encoder and decoder. Those pairs must stay in step, since the
 * text one direction writes is what the other parses.
 */
#include "data/mappers/form_draft_mapper.h"

#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"

namespace sk {

std::shared_ptr<FormDraftModel> FormDraftEntityMapper::toModel(const FormDraft& draft) {
    // Null maps are written as empty ones; the others are written where they are, not copied.
    static const Json kEmptyMap = Json::object();
    // The spelled-out reference return type is what avoids the copy, as a deduced one would return
    // Json by value. Both results outlive the call: the static empty map, or the draft's own
    // member.
    const auto mapOf = [](const Json& value) -> const Json& { return value.is_null() ? kEmptyMap : value; };
    auto model = std::make_shared<FormDraftModel>();
    model->templateId = draft.templateId;
    model->templateVersion = draft.templateVersion;
    model->selectedClassId = draft.selectedClassId;
    model->commonValues = encodeJsonText(mapOf(draft.commonValues));
    model->valuesByStudentId = encodeJsonText(mapOf(draft.valuesByStudentId));
    model->updatedAt = draft.updatedAt;
    model->notesByStudentId = encodeJsonText(studentNotesToJson(draft.notesByStudentId));
    model->inputStatesByStudentId = QString::fromStdString(encodeStudentInputStatesText(draft.inputStatesByStudentId));
    return model;
}

FormDraft FormDraftModelMapper::toEntity(const FormDraftModel& model) {
    FormDraft draft;
    draft.templateId = model.templateId;
    draft.templateVersion = model.templateVersion;
    draft.selectedClassId = model.selectedClassId;
    draft.commonValues = decodeJsonObjectText(model.commonValues, "common values of the draft");
    draft.valuesByStudentId = studentValuesFromStoredText(model.valuesByStudentId, "draft");
    draft.notesByStudentId = studentNotesFromStoredText(model.notesByStudentId, "draft");
    draft.inputStatesByStudentId = studentInputStatesFromStoredText(model.inputStatesByStudentId, "draft");
    draft.updatedAt = model.updatedAt;
    return draft;
}

}  // namespace sk
