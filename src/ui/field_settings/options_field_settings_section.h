#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/widgets/layout/on_demand_place.h"
#include "ui/widgets/text/app_text_field.h"

class QBoxLayout;
class QLabel;

namespace sk {

class DropdownGroupSourceSettings;
class OptionFlagToggleRow;
class ToggleTextButton;

// The settings of a checkbox group, radio group, dropdown or classes dropdown.
//
// Checkbox and radio groups: "Options" (three lines, one choice a line, written on every change
// as choicesFromLines reads them, without rebuild), then "Tag Style" and "One Column" ("One
// Column" enabled only while "tagStyle" is on; disabled, it still shows what is stored).
//
// Dropdowns: where the choices come from (DropdownGroupSourceSettings), "Options" while that is a
// manual list; classes dropdowns the caption "Classes Dropdown" instead of both. Then, for both:
// "Dropdown hint" (stored exactly as typed, an empty text too, without rebuild), the flags "First
// Option As Default" (without rebuild), "One Line", "Multi Choice" (on also writes the separator
// shown; off keeps "separator") and "Re-use", and for a classes dropdown "Link To Class Selector",
// enabled only while the form has a Class Selector, with its note; while "multiChoice" is on,
// "Separator" (stored exactly as typed, without rebuild); while "oneLine" is on,
// OneLineExportOptionsFields.
//
// "Options" and "Separator" keep their own text while shown and start from what is stored when
// shown again. The groups come from the inputs' environment and are followed as they change.
// "Separator" and the export options are made when first shown or asked for.
class OptionsFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit OptionsFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppTextField* choicesField() const { return choices_; }  // null for a classes dropdown
    ToggleTextButton* tagStyleToggle() const { return tagStyle_; }    // checkbox and radio groups
    ToggleTextButton* oneColumnToggle() const { return oneColumn_; }  // checkbox and radio groups
    DropdownGroupSourceSettings* groupSource() const { return groupSource_; }  // dropdowns
    AppTextField* hintField() const { return hint_; }                        // both dropdowns
    ToggleTextButton* firstOptionDefaultToggle() const { return firstOptionDefault_; }
    ToggleTextButton* oneLineToggle() const { return oneLine_; }
    ToggleTextButton* multiChoiceToggle() const { return multiChoice_; }
    ToggleTextButton* reuseToggle() const { return reuse_; }
    ToggleTextButton* linkToClassSelectorToggle() const { return linkToClassSelector_; }  // classes dropdowns
    QLabel* linkNote() const { return linkNote_; }
    AppTextField* separatorField() const { return separator_ ? separator_->part() : nullptr; }  // dropdowns
    OneLineExportOptionsFields* oneLineOptions() const { return oneLineOptions_ ? oneLineOptions_->part() : nullptr; }

protected:
    void changeEvent(QEvent* event) override;

private:
    AppTextField* makeChoicesField();
    void buildChoiceGroupLayout(QBoxLayout& column);
    void buildDropdownLayout(QBoxLayout& column);
    void showGroups();
    void showLinkNote();
    void retranslate();
    void retranslateSeparator(AppTextField& separator);

    FieldSettingsInputs inputs_;
    FormFieldType type_;
    OptionFlagToggleRow* toggles_;
    AppTextField* choices_ = nullptr;
    ToggleTextButton* tagStyle_ = nullptr;
    ToggleTextButton* oneColumn_ = nullptr;
    DropdownGroupSourceSettings* groupSource_ = nullptr;
    QLabel* classesCaption_ = nullptr;
    AppTextField* hint_ = nullptr;
    ToggleTextButton* firstOptionDefault_ = nullptr;
    ToggleTextButton* oneLine_ = nullptr;
    ToggleTextButton* multiChoice_ = nullptr;
    ToggleTextButton* reuse_ = nullptr;
    ToggleTextButton* linkToClassSelector_ = nullptr;
    QLabel* linkNote_ = nullptr;
    OnDemandPlace<AppTextField>* separator_ = nullptr;
    OneLineExportOptionsPlace* oneLineOptions_ = nullptr;
};

}  // namespace sk
