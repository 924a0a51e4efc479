#include "data/models/form_field_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<FormFieldModel> FormFieldModelAdapter::read(borv::BinaryReader& reader) const {
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormFieldModel>();
    model->id = fields.text(0);
    model->type = fields.integer(1);
    model->label = fields.optionalText(2);
    model->description = fields.optionalText(3);
    model->required = fields.boolean(4, false);
    model->defaultValue = fields.optionalText(5);
    model->options = fields.optionalText(6);
    model->order = fields.integer(7, 0);
    model->conditionalFieldId = fields.optionalText(8);
    model->conditionalValue = fields.optionalText(9);
    model->moreInfo = fields.optionalText(10);
    model->requiredness = fields.optionalText(11);
    return model;
}

void FormFieldModelAdapter::write(borv::BinaryWriter& writer, const FormFieldModel& model) const {
    RecordWriter(writer, kFieldCount)
        .text(model.id)
        .integer(model.type)
        .text(model.label)
        .text(model.description)
        .boolean(model.required)
        .text(model.defaultValue)
        .text(model.options)
        .integer(model.order)
        .text(model.conditionalFieldId)
        .text(model.conditionalValue)
        .text(model.moreInfo)
        .text(model.requiredness);
}

}  // namespace sk
