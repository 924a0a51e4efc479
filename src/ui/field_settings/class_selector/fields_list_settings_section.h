#pragma once

#include "domain/schema/fields_list/fields_list_config.h"
#include "ui/field_settings/field_settings_section.h"

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class ClassSelectorSlotSettings;
class SettingsCountSlider;
class SlotLabelInputs;
class ToggleTextButton;

// The settings of a Fields List field, the Class Selector's twin for a list of rows typed in the
// builder: what the field is for, "Select Field Type" (six slot types: no dropdown; the type
// shown again changes nothing), the four labels (the name column is the "List Label"), five
// toggles ("Image In Note" only while rows have notes), "Maximum note images per row", a hint on
// row notes, and the slot type's settings and default. Every change rewrites the whole options
// map from the configuration ("version" 1), carrying the rows and the frozen label over; the rows
// themselves are edited in the field's block. Options that cannot be read show, and are written
// as, the default configuration.
class FieldsListSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit FieldsListSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppAnchorDropdownField* typeDropdown() const { return type_; }
    SlotLabelInputs* labels() const { return labels_; }
    ToggleTextButton* requiredToggle() const { return required_; }
    ToggleTextButton* rowNoteToggle() const { return rowNote_; }
    ToggleTextButton* displayLabelToggle() const { return displayLabel_; }
    ToggleTextButton* displayDescriptionToggle() const { return displayDescription_; }
    ToggleTextButton* imageInNoteToggle() const { return imageInNote_; }
    SettingsCountSlider* noteImagesSlider() const { return noteImages_; }
    QLabel* rowNoteHint() const { return rowNoteHint_; }
    ClassSelectorSlotSettings* slotSettings() const { return slot_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void write(std::function<void(FieldsListFieldConfig&)> change, bool rebuild);
    void retranslate();

    FieldSettingsInputs inputs_;
    FieldsListFieldConfig config_;
    QLabel* intro_;
    AppAnchorDropdownField* type_;
    SlotLabelInputs* labels_;
    ToggleTextButton* required_;
    ToggleTextButton* rowNote_;
    ToggleTextButton* displayLabel_;
    ToggleTextButton* displayDescription_;
    ToggleTextButton* imageInNote_;
    SettingsCountSlider* noteImages_;
    QLabel* rowNoteHint_;
    ClassSelectorSlotSettings* slot_;
};

}  // namespace sk
