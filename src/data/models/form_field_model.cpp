/*
 * Converts single template fields to and from their stored form. Default value, options and
 * conditional value pass through as JSON text and are neither parsed nor checked here. Reading and
 * writing use the same twelve indexes, so a change to one method needs the same change in the
 * other.
 */
#include "data/models/form_field_model.h"

#include "data/models/record_fields.h"

namespace sk {

std::shared_ptr<FormFieldModel> FormFieldModelAdapter::read(borv::BinaryReader& reader) const {
    using Field = FormFieldModel::Field;
    const RecordFields fields = RecordFields::read(reader);
    auto model = std::make_shared<FormFieldModel>();
    model->id = fields.text(Field::id);
    // Kept as the raw storage code, so a code unknown to the program still survives reading and
    // writing unchanged.
    model->type = fields.integer(Field::type);
    model->label = fields.optionalText(Field::label);
    model->description = fields.optionalText(Field::description);
    model->required = fields.boolean(Field::required, false);
    model->defaultValue = fields.optionalText(Field::defaultValue);
    model->options = fields.optionalText(Field::options);
    // Fields without a stored order all get 0, so they tie when sorted by it.
    model->order = fields.integer(Field::order, 0);
    model->conditionalFieldId = fields.optionalText(Field::conditionalFieldId);
    model->conditionalValue = fields.optionalText(Field::conditionalValue);
    model->moreInfo = fields.optionalText(Field::moreInfo);
    // Not derived from the required flag: a record without this text gives nullopt even when
    // required is true. Code that sets one of the two must set the other, since write stores both
    // as they are.
    model->requiredness = fields.optionalText(Field::requiredness);
    return model;
}

void FormFieldModelAdapter::write(borv::BinaryWriter& writer, const FormFieldModel& model) const {
    using Field = FormFieldModel::Field;
    RecordWriter(writer, Field::count)
        .text(Field::id, model.id)
        .integer(Field::type, model.type)
        .text(Field::label, model.label)
        .text(Field::description, model.description)
        .boolean(Field::required, model.required)
        .text(Field::defaultValue, model.defaultValue)
        .text(Field::options, model.options)
        .integer(Field::order, model.order)
        .text(Field::conditionalFieldId, model.conditionalFieldId)
        .text(Field::conditionalValue, model.conditionalValue)
        .text(Field::moreInfo, model.moreInfo)
        .text(Field::requiredness, model.requiredness)
        .finish();
}

}  // namespace sk
