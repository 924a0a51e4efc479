#pragma once

#include "ui/field_settings/field_settings_section.h"

namespace sk {

class OneLineExportOptionsFields;
class OptionFlagToggleRow;
class ToggleTextButton;

// The settings of a section header: "One Line" (turning it off removes "oneLine", "fixedLeft"
// and "inBetween" together), "Display Label in Export" and "Display Description in Export", each
// a flag; while "oneLine" is on, OneLineExportOptionsFields below them.
class SectionHeaderSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit SectionHeaderSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    ToggleTextButton* oneLineToggle() const { return oneLine_; }
    ToggleTextButton* displayLabelToggle() const { return displayLabel_; }
    ToggleTextButton* displayDescriptionToggle() const { return displayDescription_; }
    OneLineExportOptionsFields* oneLineOptions() const { return oneLineOptions_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    OptionFlagToggleRow* toggles_;
    ToggleTextButton* oneLine_;
    ToggleTextButton* displayLabel_;
    ToggleTextButton* displayDescription_;
    OneLineExportOptionsFields* oneLineOptions_;
};

}  // namespace sk
