#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace sk {

// Whether a field must be filled. Stored and written by name; `notApplicable` is the state of
// fields that take no requiredness at all (layout items, toggles, checkboxes, class
// selectors, fields lists).
enum class FormFieldRequirementState { required, optional, notApplicable };

QString formFieldRequirementStateName(FormFieldRequirementState state);

// The state whose name equals the text exactly; none for an absent, empty or other text.
std::optional<FormFieldRequirementState> parseFormFieldRequirementState(const std::optional<QString>& name);

// The requiredness of data written before the state was stored: `required` when the old flag
// is set (whatever the type), else `optional` for types that can be required and
// `notApplicable` for the rest.
FormFieldRequirementState resolveLegacyFormFieldRequirementState(bool legacyRequired, FormFieldType type);

// "FormFieldRequirementState." followed by the name.
QString toText(FormFieldRequirementState state);

// One field of a form template: a value, copied freely. The options map configures the field
// for its type; its keys and ranges belong to the option sanitiser.
struct FormField {
    QString id;  // unique within the template; new fields take the time in milliseconds
    FormFieldType type = FormFieldType::textInput;
    std::optional<QString> label;
    std::optional<QString> description;
    std::optional<QString> moreInfo;
    // The boolean of earlier versions; consulted only when no requiredness is stored.
    bool legacyRequired = false;
    std::optional<FormFieldRequirementState> storedRequiredness;
    std::optional<Json> defaultValue;  // the value a new fill starts with
    Json options = Json::object();
    std::int64_t order = 0;  // position in the template; runtime fields use 0
    // Carried through storage, sync and packages and compared, but drives no behaviour.
    std::optional<QString> conditionalFieldId;
    std::optional<Json> conditionalValue;

    // The option under the key; null when absent (or when the options are not a map).
    Json option(const std::string& key) const;

    // The stored requiredness, else the one resolved from the legacy flag and the type.
    FormFieldRequirementState requiredness() const;
    bool required() const { return requiredness() == FormFieldRequirementState::required; }
    bool isOptional() const { return requiredness() == FormFieldRequirementState::optional; }

    // Sets the legacy flag and drops the stored state, so the requiredness resolves anew from
    // the flag and the type: false gives `optional` for a text input, `notApplicable` for a
    // checkbox.
    void setRequired(bool required);
    // Stores the state; the legacy flag follows `required` when given, else the state.
    void setRequiredness(FormFieldRequirementState state, std::optional<bool> required = std::nullopt);

    // Compares every field in order with the effective requiredness in place of the stored
    // pair (the legacy flag itself does not count), and JSON values by content.
    bool operator==(const FormField& other) const;
};

// "FormField(id: …, type: …, label: …, requiredness: …, order: …)".
QString toText(const FormField& field);

// The fields a fill shows. With hideNotRequired, fields of the types that support hiding
// (every type that can be required but rating and slider) are left out unless required; the
// order of the others stays.
QList<FormField> filterFieldsForFillVisibility(const QList<FormField>& fields, bool hideNotRequired);

}  // namespace sk
