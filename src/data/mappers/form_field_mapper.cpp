/*
 * Turns a form field into its storage record and back, with the type as a numeric code, the
 * requiredness as a name plus a legacy flag, and the free-form parts as JSON text. The local
 * helpers carry the JSON work: one writes values, the other two read and treat unusable text as
 * absent. No state is kept between calls.
 */
#include "data/mappers/form_field_mapper.h"

#include "data/mappers/json_text.h"

#include <limits>

namespace sk {

namespace {

// The retired code of section headers; their stored options belong to another shape.
constexpr int kLegacySectionHeaderCode = 15;

std::optional<QString> valueText(const std::optional<Json>& value) {
    // An absent value and a JSON null are stored alike, so the difference between them does not
    // survive a reload.
    if (!value || value->is_null()) return std::nullopt;
    return encodeJsonText(*value);
}

std::optional<Json> valueFromText(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    auto value = parseJson(*text);
    if (!value || value->is_null()) return std::nullopt;
    return value;
}

Json optionsFromText(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return Json::object();
    auto value = parseJson(*text);
    if (!value || !value->is_object()) return Json::object();
    return *value;
}

}  // namespace

std::shared_ptr<FormFieldModel> FormFieldEntityMapper::toModel(const FormField& field) {
    auto model = std::make_shared<FormFieldModel>();
    // Resolved once, so that the legacy flag and the stored name below cannot disagree.
    const FormFieldRequirementState requiredness = field.requiredness();
    model->id = field.id;
    model->type = formFieldTypeToStorageCode(field.type);
    model->label = field.label;
    model->description = field.description;
    model->required = requiredness == FormFieldRequirementState::required;
    model->defaultValue = valueText(field.defaultValue);
    model->options = field.options.empty() ? std::nullopt : std::optional(encodeJsonText(field.options));
    model->order = field.order;
    model->conditionalFieldId = field.conditionalFieldId;
    model->conditionalValue = valueText(field.conditionalValue);
    model->moreInfo = field.moreInfo;
    model->requiredness = formFieldRequirementStateName(requiredness);
    return model;
}

FormField FormFieldModelMapper::toEntity(const FormFieldModel& model) {
    FormField field;
    field.id = model.id;
    // The range is checked before narrowing because a bare cast could wrap onto a valid code:
    // 4294967297 would become 1. Codes that do not fit are passed on as -1 instead.
    const bool codeFitsInt =
        model.type >= std::numeric_limits<int>::min() && model.type <= std::numeric_limits<int>::max();
    field.type = formFieldTypeFromStorageCode(codeFitsInt ? static_cast<int>(model.type) : -1);
    field.label = model.label;
    field.description = model.description;
    field.moreInfo = model.moreInfo;
    // The type must already be set, since the fallback reads it; value_or also evaluates that
    // fallback when the name parses.
    field.storedRequiredness =
        parseFormFieldRequirementState(model.requiredness)
            .value_or(resolveLegacyFormFieldRequirementState(model.required, field.type));
    field.legacyRequired = false;
    field.defaultValue = valueFromText(model.defaultValue);
    // Tests the raw stored code, because the mapped type need not show any more that the code was
    // the retired one.
    field.options = model.type == kLegacySectionHeaderCode ? Json::object() : optionsFromText(model.options);
    field.order = model.order;
    field.conditionalFieldId = model.conditionalFieldId;
    field.conditionalValue = valueFromText(model.conditionalValue);
    return field;
}

}  // namespace sk
