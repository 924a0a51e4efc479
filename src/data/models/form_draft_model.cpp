#include "data/models/form_draft_model.h"

#include "data/models/record_fields.h"

namespace sk {
namespace {

QString textOrEmptyObject(const RecordFields& fields, int index) {
    return fields.optionalText(index).value_or(QStringLiteral("{}"));
}

}  // namespace

std::shared_ptr<FormDraftModel> FormDraftModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormDraftModel>();
    model->templateId = fields.text(0);
    model->templateVersion = fields.integer(1);
    model->selectedClassId = fields.optionalText(2);
    model->commonValues = textOrEmptyObject(fields, 3);
    model->valuesByStudentId = textOrEmptyObject(fields, 4);
    model->updatedAt = fields.holdsDateTime(5) ? fields.dateTime(5) : fields.dateTime(6);
    model->notesByStudentId = fields.holdsText(5) ? fields.text(5) : textOrEmptyObject(fields, 6);
    model->inputStatesByStudentId = textOrEmptyObject(fields, 7);
    return model;
}

void FormDraftModelAdapter::write(borv::BinaryWriter& writer, const FormDraftModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.templateId)
        .integer(model.templateVersion)
        .text(model.selectedClassId)
        .text(model.commonValues)
        .text(model.valuesByStudentId)
        .dateTime(model.updatedAt)
        .text(model.notesByStudentId)
        .text(model.inputStatesByStudentId);
}

}  // namespace sk
