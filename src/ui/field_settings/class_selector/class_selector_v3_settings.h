#pragma once

#include "domain/schema/class_selector/class_selector_config.h"
#include "ui/field_settings/field_settings_section.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class ClassSelectorSlotSettings;
class RecordsCompilerSettings;
class SettingsCountSlider;
class SlotLabelInputs;
class ToggleTextButton;

// A Class Selector's settings in the current layout, top to bottom: what the field is for, "Select
// Field Type" (the seven slot types; choosing another one starts its settings and default afresh,
// choosing the one shown changes nothing), the four labels (stored as typed on every keystroke),
// seven toggles, "Max Note Images" while notes may carry images, the Records Compiler's hint or its
// block, and the settings of the slot type.
//
// Every change rewrites the whole options map from the configuration (writeClassSelectorConfig), so
// a field with empty options becomes a full current-layout map with its first change. The toggles
// keep their rules: notes need the compiler off, images need notes, and turning the compiler off
// forgets its form.
class ClassSelectorV3Settings final : public QWidget {
    Q_OBJECT
public:
    ClassSelectorV3Settings(FieldOptionsUpdate update, const FieldInputEnvironment* environment,
                            const ClassSelectorFieldConfig& config, QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config);

    AppAnchorDropdownField* typeDropdown() const { return type_; }
    SlotLabelInputs* labels() const { return labels_; }
    ToggleTextButton* requiredToggle() const { return required_; }
    ToggleTextButton* studentIdToggle() const { return studentId_; }
    ToggleTextButton* studentNoteToggle() const { return studentNote_; }
    ToggleTextButton* imageInNoteToggle() const { return imageInNote_; }
    ToggleTextButton* displayLabelToggle() const { return displayLabel_; }
    ToggleTextButton* displayDescriptionToggle() const { return displayDescription_; }
    ToggleTextButton* recordsCompilerToggle() const { return recordsCompiler_; }
    SettingsCountSlider* noteImagesSlider() const { return noteImages_; }
    QLabel* noteHint() const { return noteHint_; }
    RecordsCompilerSettings* recordsCompilerBlock() const { return compiler_; }
    ClassSelectorSlotSettings* slotSettings() const { return slot_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void write(std::function<void(ClassSelectorFieldConfig&)> change, bool rebuild);
    void retranslate();

    FieldOptionsUpdate update_;
    ClassSelectorFieldConfig config_;
    QLabel* intro_;
    AppAnchorDropdownField* type_;
    SlotLabelInputs* labels_;
    ToggleTextButton* required_;
    ToggleTextButton* studentId_;
    ToggleTextButton* studentNote_;
    ToggleTextButton* imageInNote_;
    ToggleTextButton* displayLabel_;
    ToggleTextButton* displayDescription_;
    ToggleTextButton* recordsCompiler_;
    QLabel* noteImagesText_;
    SettingsCountSlider* noteImages_;
    QLabel* noteHint_;
    RecordsCompilerSettings* compiler_;
    ClassSelectorSlotSettings* slot_;
};

}  // namespace sk
