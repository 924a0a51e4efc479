#pragma once

#include "core/time/system_time_zone.h"
#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace sk {

// Gives the text of one kind of validation error for a field's name, in the user's language;
// nothing (or an unset callback) means the built-in English text.
using FieldMessage = std::function<std::optional<QString>(const QString& fieldName)>;

struct FieldValidationMessages {
    FieldMessage required;             // built-in: name + " is required"
    FieldMessage regexMismatch;        // built-in: "Invalid format"
    FieldMessage regexPatternInvalid;  // built-in: "Invalid regex pattern"
};

// Whether a submitted value may be stored for the field; the error text when not, nothing when
// it may. An absent value stands for the value the field starts with. A missing value (absent,
// blank text, empty list) fails only a required field and is not checked further; any other
// value runs the checks of the field's type, the first failure giving the error. A required
// field also fails when its value would be stored as nothing, so a list of blank selections
// is refused rather than kept as an empty answer.
//
// Never fails on any value or options. Patterns of regex filters run through the capped
// pattern engine: a pattern that is blank, does not compile, is too long or runs into the
// engine's limits counts as an invalid pattern. `resolvedChoices` and `localZone` are those of
// the value normalisation. Pure; safe on any thread.
std::optional<QString> validateFormFieldSubmissionValue(
    const FormField& field, const Json& value, const Json& resolvedChoices = Json(),
    const FieldValidationMessages& messages = {}, const QTimeZone& localZone = systemTimeZone());

}  // namespace sk
