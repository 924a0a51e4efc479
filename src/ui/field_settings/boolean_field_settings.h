#pragma once

#include "ui/field_settings/field_settings_section.h"

#include <QString>

#include <functional>

namespace sk {

class AppTextField;
class ToggleTextButton;

// The settings of a toggle or a checkbox field: its name input (bound to the card's toggle-name
// or checkbox-name controller, committed on every change; Enter leaves it), then "Default is
// true" / "Asal ialah benar", on while the field's default value is true. A tap reports false when
// the default is true and true otherwise (a missing or non-boolean default is not true).
class BooleanFieldSettings final : public FieldSettingsSection {
    Q_OBJECT
public:
    // The name input's label and hint, in the active language.
    using NameTexts = std::function<std::pair<QString, QString>()>;

    BooleanFieldSettings(const FieldSettingsInputs& inputs, SettingsTextController& name, NameTexts nameTexts,
                         QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppTextField* nameField() const { return name_; }
    ToggleTextButton* defaultToggle() const { return default_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool defaultIsTrue() const;
    void retranslate();

    FieldSettingsInputs inputs_;
    NameTexts nameTexts_;
    AppTextField* name_;
    ToggleTextButton* default_;
};

// The sections of the two types, with their names' texts.
BooleanFieldSettings* makeToggleFieldSettings(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);
BooleanFieldSettings* makeCheckboxFieldSettings(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

}  // namespace sk
