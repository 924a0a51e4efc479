#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sk {

// The rules the package-backed inputs check in fill mode and the character filters they type
// through. A validator maps what the control holds to the error shown under it, or none when
// it passes; it runs its rules in order and answers the first failure. The messages of the
// required, length, numeric and bound rules follow the installed language; those that begin
// with the field's name, "Invalid format" and "Invalid regex pattern" are English in both.
using FieldTextValidator = std::function<std::optional<QString>(const QString& text)>;

// Required, "minLength", "maxLength", the letters and digits rules and the "regexPattern" rule
// (only with "regexFilterEnabled"); none when the field has none of them. With both
// "alphabetsOnly" and "numbersOnly" the text may hold letters, digits and blanks.
std::optional<FieldTextValidator> textValidatorFor(const FormField& field);

// Required, numeric, "min", "max", whole number ("noDecimals" or "wholeNumbersOnly"), not
// negative ("noNegative") and the pattern rule. Every rule but required lets a blank text pass.
FieldTextValidator numberValidatorFor(const FormField& field);

// The pattern rule of both: a pattern that does not compile, or whose search runs into the
// engine's limits, fails every text, the empty one included, with "Invalid regex pattern".
std::optional<QString> patternRuleMessage(const FormField& field, const QString& text);

// The characters that can be typed or pasted into a text or number input, as a character class
// ("[0-9]"); none when anything goes.
std::optional<QString> textInputCharacterClass(const FormField& field);
QString numberInputCharacterClass(const FormField& field);

// What a number input reports for its text: none for a blank text, else the number the trimmed
// text reads as (whole or decimal), else the trimmed text.
std::optional<Json> numberInputReportedValue(const QString& text);

// The options' "choices" as texts, trimmed, without empty texts and exact repeats, in order.
QStringList fieldChoiceList(const FormField& field);

// Checkbox group: required, "minSelections", "maxSelections".
std::optional<QString> checkboxGroupRuleMessage(const FormField& field, const QStringList& selected);

// Radio group: required, and a text that is not among `choices`.
std::optional<QString> singleChoiceRuleMessage(const FormField& field, const QStringList& choices,
                                               const std::optional<QString>& chosen);

}  // namespace sk
