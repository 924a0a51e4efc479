#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_display_mode.h"
#include "ui/widgets/text/app_text_field_decoration.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace sk {

// What a host hands a field input. Values flow up only: the input reports each new value in the
// stored form of the field's type through `onChanged` and never changes the field; the host
// keeps the value and hands it back.
struct FieldInputArgs {
    FormField field;
    std::optional<Json> value;  // the stored value; none: not set yet
    FieldDisplayMode mode = FieldDisplayMode::fill;
    // Each new value (none: cleared). May be empty.
    std::function<void(const std::optional<Json>&)> onChanged;
    // Called on every tap and before every onChanged; hosts that do not track it leave it empty.
    std::function<void()> onInteraction;
    // Text inputs only: a suggestion source chosen through the use-group action. Empty: the
    // action is shown disabled.
    std::function<void(const TextInputSuggestionSourceSelection&)> onSuggestionSourceSelected;
};

// The value the control starts with: the given value (a JSON null counts as none), else the
// field's configured initial value.
std::optional<Json> startingValue(const FieldInputArgs& args);
// The starting value as text (a number in its text form); empty when there is none.
QString startingText(const FieldInputArgs& args);

// The outlined look of a text or number input: labelled "textboxName", hinted "hintText", else
// "placeholder".
AppTextFieldDecoration outlinedInputDecoration(const FormField& field);

// One field's control. Its object name is its key ("package-<field id>-text-<mode>"): a host
// keeps the input while the key of the new arguments is the same and hands them to
// updateArgs(); a new key means a fresh control (FieldInputSlot does exactly that).
class FieldInput : public QWidget {
    Q_OBJECT
public:
    const FieldInputArgs& args() const { return args_; }
    QString key() const { return objectName(); }

    // The host's new arguments, whose key is this input's. The input shows the new value without
    // reporting it back.
    void updateArgs(FieldInputArgs args);

protected:
    FieldInput(FieldInputArgs args, const QString& key, QWidget* parent);
    // Shows args() again after updateArgs(); the previous arguments are given.
    virtual void argsUpdated(const FieldInputArgs& previous) = 0;

    void reportInteraction() const;
    // onInteraction, then onChanged.
    void reportChange(const std::optional<Json>& value) const;

private:
    FieldInputArgs args_;
};

}  // namespace sk
