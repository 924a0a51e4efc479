/*
 * Converts form drafts to and from their stored form and accepts two layouts on reading. The type
 * of the value at index 5 tells the layouts apart, and writing uses only the current one, so a
 * swapped draft is put right when it is next saved.
 */
#include "data/models/form_draft_model.h"

#include "data/models/record_fields.h"

namespace sk {
namespace {

// Gives "{}" for an absent map, so that code parsing the text gets a valid empty JSON object and
// not an empty string, which is not valid JSON.
QString textOrEmptyObject(const RecordFields& fields, RecordField field) {
    return fields.optionalText(field).value_or(QStringLiteral("{}"));
}

}  // namespace

std::shared_ptr<FormDraftModel> FormDraftModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = FormDraftModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormDraftModel>();
    model->templateId = fields.text(Field::templateId);
    model->templateVersion = fields.integer(Field::templateVersion);
    model->selectedClassId = fields.optionalText(Field::selectedClassId);
    model->commonValues = textOrEmptyObject(fields, Field::commonValues);
    model->valuesByStudentId = textOrEmptyObject(fields, Field::valuesByStudentId);
    // A date at index 5 means the current layout. If index 5 holds the notes text instead, the
    // date is taken from index 6, the slot named for the notes.
    model->updatedAt = fields.holdsDateTime(Field::updatedAt) ? fields.dateTime(Field::updatedAt)
                                                              : fields.dateTime(Field::notesByStudentId);
    // The counterpart of the test above: text at index 5 can only be swapped notes. With "{}" at 5
    // and a date at 6, the notes become "{}" and updatedAt gets the date.
    model->notesByStudentId = fields.holdsText(Field::updatedAt)
                                  ? fields.text(Field::updatedAt)
                                  : textOrEmptyObject(fields, Field::notesByStudentId);
    model->inputStatesByStudentId = textOrEmptyObject(fields, Field::inputStatesByStudentId);
    return model;
}

void FormDraftModelAdapter::write(borv::BinaryWriter& writer, const FormDraftModel& model) const {
    using Field = FormDraftModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::templateId, model.templateId)
        .integer(Field::templateVersion, model.templateVersion)
        .text(Field::selectedClassId, model.selectedClassId)
        .text(Field::commonValues, model.commonValues)
        .text(Field::valuesByStudentId, model.valuesByStudentId)
        .dateTime(Field::updatedAt, model.updatedAt)
        .text(Field::notesByStudentId, model.notesByStudentId)
        .text(Field::inputStatesByStudentId, model.inputStatesByStudentId)
        .finish();
}

}  // namespace sk
