#pragma once

#include "ui/field_settings/field_settings_section.h"

class QVBoxLayout;

namespace sk {

class FieldBaseSettingsSection;
class SharedFieldToggles;
class TextInputExtraSettings;

// The settings body of one field in the form builder's field card, top to bottom:
// 1. the label and description (FieldBaseSettingsSection), neither for dividers and spacers;
// 2. for text input fields only, "Textbox Name", then "Hint Text" and "Default text";
// 3. the settings section of the field's type (buildFieldTypeSettingsSection), when it has one;
// 4. "Required" and "Hide if Empty in Export" (SharedFieldToggles), for the types that can be
//    required.
// It keeps no state of its own: everything it shows comes from its inputs, and every change
// leaves through their callbacks. setInputs() shows a new set in place, keeping its controls and
// the focus; the type's section is built anew only when the type changes.
class FormFieldMiddleSettings final : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldMiddleSettings(FieldSettingsInputs inputs, QWidget* parent = nullptr);

    void setInputs(FieldSettingsInputs inputs);
    const FieldSettingsInputs& inputs() const { return inputs_; }

    FieldBaseSettingsSection* baseSection() const { return base_; }
    TextInputExtraSettings* textInputExtras() const { return textInputExtras_; }  // null but for text inputs
    FieldSettingsSection* typeSection() const { return typeSection_; }            // null when the type has none
    SharedFieldToggles* sharedToggles() const { return sharedToggles_; }

private:
    void buildTypeParts();

    FieldSettingsInputs inputs_;
    QVBoxLayout* column_;
    FieldBaseSettingsSection* base_;
    TextInputExtraSettings* textInputExtras_ = nullptr;
    FieldSettingsSection* typeSection_ = nullptr;
    SharedFieldToggles* sharedToggles_ = nullptr;
};

}  // namespace sk
