/*
 * Turns a form field into a JSON object and back. Writing leaves out optional members that are
 * unset, while reading starts from a default field and fills it member by member, so a value of
 * the wrong type costs only that member. Requiredness travels twice, as a flag and as a name, and
 * reading keeps the two in separate members.
 */
#include "domain/entities/form_field_json.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"

namespace sk {
namespace {

// A value that is not a string, such as a number under "label", counts as absent and is not
// converted.
std::optional<QString> optionalText(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return trimmedString(*found);
}

std::optional<Json> optionalValue(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return std::nullopt;
    return *found;
}

}  // namespace

Json formFieldToJson(const FormField& field) {
    Json json = Json::object();
    json["id"] = toJson(field.id);
    json["type"] = toJson(formFieldTypeName(field.type));
    if (field.label) json["label"] = toJson(*field.label);
    if (field.description) json["description"] = toJson(*field.description);
    if (field.moreInfo) json["moreInfo"] = toJson(*field.moreInfo);
    // Both keys come from the field's methods, so a requiredness name is written even when
    // storedRequiredness is unset.
    json["required"] = field.required();
    json["requiredness"] = toJson(formFieldRequirementStateName(field.requiredness()));
    if (field.defaultValue) json["defaultValue"] = *field.defaultValue;
    // The key is written even without options: anything but an object goes out as {}.
    json["options"] = field.options.is_object() ? field.options : Json::object();
    json["order"] = field.order;
    if (field.conditionalFieldId) json["conditionalFieldId"] = toJson(*field.conditionalFieldId);
    if (field.conditionalValue) json["conditionalValue"] = *field.conditionalValue;
    return json;
}

FormField formFieldFromJson(const Json& json) {
    FormField field;
    if (!json.is_object()) return field;
    field.id = optionalText(json, "id").value_or(QString());
    field.type = parseFormFieldTypeName(optionalText(json, "type")).value_or(FormFieldType::textInput);
    field.label = optionalText(json, "label");
    field.description = optionalText(json, "description");
    field.moreInfo = optionalText(json, "moreInfo");
    // Only a JSON true sets the flag; 1 or "true" leaves it false.
    const Json legacyRequired = jsonMember(json, "required");
    field.legacyRequired = legacyRequired.is_boolean() && legacyRequired.get<bool>();
    field.storedRequiredness = parseFormFieldRequirementState(optionalText(json, "requiredness"));
    field.defaultValue = optionalValue(json, "defaultValue");
    if (const auto options = optionalValue(json, "options"); options && options->is_object())
        field.options = *options;
    field.order = asInt(jsonMember(json, "order")).value_or(0);
    field.conditionalFieldId = optionalText(json, "conditionalFieldId");
    field.conditionalValue = optionalValue(json, "conditionalValue");
    return field;
}

}  // namespace sk
