/*
 * Holds what the field inputs share: the value they start with, their outlined look, and the
 * passing of arguments in and reports out. A subclass shows new arguments in argsUpdated() and
 * sends user changes through reportChange().
 */
#include "ui/fields/field_input.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/field_value_normalization.h"

#include <utility>

namespace sk {

std::optional<Json> startingValue(const FieldInputArgs& args) {
    if (args.value && !args.value->is_null()) return args.value;
    return configuredInitialValueForField(args.field);
}

QString startingText(const FieldInputArgs& args) {
    const std::optional<Json> value = startingValue(args);
    // The null test is still needed: startingValue() rules out a JSON null only in the given
    // value, not in the configured one.
    if (!value || value->is_null()) return {};
    return textForm(*value);
}

AppTextFieldDecoration outlinedInputDecoration(const FormField& field) {
    AppTextFieldDecoration decoration;
    decoration.outlined = true;
    decoration.labelText = trimmedString(field.option("textboxName")).value_or(QString());
    decoration.hintText = trimmedString(field.option("hintText"))
                              .value_or(trimmedString(field.option("placeholder")).value_or(QString()));
    decoration.spokenNameText = field.label.value_or(QString()).trimmed();
    return decoration;
}

FieldInput::FieldInput(FieldInputArgs args, const QString& key, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(key);
}

void FieldInput::updateArgs(FieldInputArgs args) {
    // The new arguments are in place before the hook runs, so argsUpdated() sees them in args()
    // and can compare them with the previous ones.
    const FieldInputArgs previous = std::exchange(args_, std::move(args));
    argsUpdated(previous);
}

void FieldInput::reportInteraction() const {
    if (args_.onInteraction) args_.onInteraction();
}

void FieldInput::reportChange(const std::optional<Json>& value) const {
    reportInteraction();
    if (args_.onChanged) args_.onChanged(value);
}

}  // namespace sk
