/*
 * Decides whether a field offers its last saved value again, and which value that is.
 * fieldReuseFor picks the state of the button; reusableFieldValue takes the value from the newest
 * record, reuseChangesValue tells whether applying it would alter the field, and
 * cloneReusableValue makes what is handed on.
 */
#include "ui/fields/field_reuse.h"

#include "domain/common/text_form.h"
#include "domain/entities/record_common_value.h"
#include "domain/schema/field_value_normalization.h"

namespace sk {
namespace {

// Zero, false and objects count as values worth offering; only null, blank text and empty lists do
// not.
bool isReusable(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_string()) return !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
    if (value.is_array()) return !value.empty();
    return true;
}

}  // namespace

bool supportsReuseAction(FormFieldType type) {
    switch (type) {
    case FormFieldType::textInput:
    case FormFieldType::number:
    case FormFieldType::rating:
    case FormFieldType::slider:
    case FormFieldType::dropdown:
    case FormFieldType::classesDropdown: return true;
    default: return false;
    }
}

FieldReuse fieldReuseFor(const FormField& field, FieldDisplayMode mode, const std::optional<QString>& templateId) {
    if (isClassesDropdownLinkedToClassSelector(field)) return FieldReuse::none;
    // The comparison is with the JSON boolean, so the text "true" or the number 1 gives no button.
    if (!supportsReuseAction(field.type) || field.option("reuse") != Json(true)) return FieldReuse::none;
    const bool hasTemplate = templateId && !templateId->trimmed().isEmpty();
    switch (mode) {
    case FieldDisplayMode::builder: return FieldReuse::disabled;
    case FieldDisplayMode::builderPreview: return hasTemplate ? FieldReuse::live : FieldReuse::disabled;
    case FieldDisplayMode::fill: return hasTemplate ? FieldReuse::live : FieldReuse::none;
    case FieldDisplayMode::locked:
    case FieldDisplayMode::readOnly: return FieldReuse::none;
    }
    return FieldReuse::none;
}

std::optional<Json> reusableFieldValue(const FormField& field, const SavedRecord& newest) {
    const std::optional<Json> value =
        normalizeFieldValueForPersistence(field, resolveCommonFieldValueFromRecord(newest, field.id));
    if (!value || !isReusable(*value)) return std::nullopt;
    return value;
}

bool reuseChangesValue(const FormField& field, const Json& reusable, const std::optional<Json>& current) {
    if (!current) return true;
    // Only the current value is normalised here, so `reusable` must already be in that form, as
    // reusableFieldValue returns it. A current value that normalises to none counts as different.
    return normalizeFieldValueForPersistence(field, *current) != std::optional<Json>(reusable);
}

Json cloneReusableValue(const Json& reusable) {
    if (!reusable.is_array()) return reusable;
    Json copy = Json::array();
    for (const Json& element : reusable) copy.push_back(textForm(element).toStdString());
    return copy;
}

}  // namespace sk
