/*
 * Implements the form field value: its requiredness, equality, text form and the filter for what a
 * fill shows. Requiredness has two sources, a stored state and an older boolean flag, and
 * requiredness() merges them with the stored state first. Equality, text output and filtering go
 * through that merged value, so they agree however a field was loaded.
 */
#include "domain/entities/form_field.h"
#include "domain/entities/form_field_equality.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// Both directions of the name conversion use this table, so changing a name makes data stored
// under the old one unreadable.
constexpr EnumNames<FormFieldRequirementState, 3> kStateNames = {{
    {FormFieldRequirementState::required, "required"},
    {FormFieldRequirementState::optional, "optional"},
    {FormFieldRequirementState::notApplicable, "notApplicable"},
}};

bool optionalJsonEquals(const std::optional<Json>& a, const std::optional<Json>& b) {
    // An absent value differs from a present JSON null. Past this line both are set or both
    // absent, so testing one is enough before reading both.
    if (a.has_value() != b.has_value()) return false;
    return !a || jsonContentEquals(*a, *b);
}

bool supportsHiding(FormFieldType type) {
    return canBeRequired(type) && type != FormFieldType::rating && type != FormFieldType::slider;
}

}  // namespace

QString formFieldRequirementStateName(FormFieldRequirementState state) { return nameIn(kStateNames, state); }

std::optional<FormFieldRequirementState> parseFormFieldRequirementState(const std::optional<QString>& name) {
    if (!name) return std::nullopt;
    return valueIn(kStateNames, *name);
}

FormFieldRequirementState resolveLegacyFormFieldRequirementState(bool legacyRequired, FormFieldType type) {
    // The flag wins over the type, so a checkbox with the old flag set resolves to required.
    if (legacyRequired) return FormFieldRequirementState::required;
    return canBeRequired(type) ? FormFieldRequirementState::optional
                               : FormFieldRequirementState::notApplicable;
}

QString toText(FormFieldRequirementState state) {
    return QStringLiteral("FormFieldRequirementState.") + formFieldRequirementStateName(state);
}

Json FormField::option(const std::string& key) const {
    if (!options.is_object()) return Json();
    const auto found = options.find(key);
    // A stored null and a missing key look the same to the caller.
    return found == options.end() ? Json() : *found;
}

FormFieldRequirementState FormField::requiredness() const {
    return storedRequiredness.value_or(resolveLegacyFormFieldRequirementState(legacyRequired, type));
}

void FormField::setRequired(bool required) {
    legacyRequired = required;
    // Without the reset a stored state would outrank the new flag and the call would have no
    // effect on requiredness().
    storedRequiredness.reset();
}

void FormField::setRequiredness(FormFieldRequirementState state, std::optional<bool> required) {
    storedRequiredness = state;
    // The two may disagree on purpose of the caller: optional with true keeps required() false, as
    // the stored state decides, while the flag stays true beside it.
    legacyRequired = required.value_or(state == FormFieldRequirementState::required);
}

bool FormField::operator==(const FormField& other) const {
    return order == other.order && sameFieldApartFromOrder(*this, other);
}

// Comparing effective requiredness makes a field with only the old flag set equal to one storing
// required with the flag false. Leaving out the order lets a caller tell a moved field from an
// edited one.
bool sameFieldApartFromOrder(const FormField& a, const FormField& b) {
    return a.id == b.id && a.type == b.type && a.label == b.label && a.description == b.description &&
           a.moreInfo == b.moreInfo && a.requiredness() == b.requiredness() &&
           optionalJsonEquals(a.defaultValue, b.defaultValue) && jsonContentEquals(a.options, b.options) &&
           a.conditionalFieldId == b.conditionalFieldId && optionalJsonEquals(a.conditionalValue, b.conditionalValue);
}

QString toText(const FormField& field) {
    return QStringLiteral("FormField(id: ") + field.id + QStringLiteral(", type: ") +
           formFieldTypeName(field.type) + QStringLiteral(", label: ") + field.label.value_or(QString()) +
           QStringLiteral(", requiredness: ") + formFieldRequirementStateName(field.requiredness()) +
           QStringLiteral(", order: ") + QString::number(field.order) + QLatin1Char(')');
}

QList<FormField> filterFieldsForFillVisibility(const QList<FormField>& fields, bool hideNotRequired) {
    if (!hideNotRequired) return fields;
    QList<FormField> visible;
    for (const FormField& field : fields) {
        // With hiding on, an optional text input is dropped, while an optional rating and a
        // checkbox stay because their types do not support hiding.
        if (!supportsHiding(field.type) || field.required()) visible.append(field);
    }
    return visible;
}

}  // namespace sk
