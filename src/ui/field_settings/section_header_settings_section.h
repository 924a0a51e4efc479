#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/widgets/layout/on_demand_place.h"

namespace sk {

class OptionFlagToggleRow;
class ToggleTextButton;

// The settings of a section header: "One Line" (turning it off removes "oneLine", "fixedLeft"
// and "inBetween" together), "Display Label in Export" and "Display Description in Export", each
// a flag; while "oneLine" is on, OneLineExportOptionsFields below them (made when first shown or
// asked for).
class SectionHeaderSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit SectionHeaderSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    ToggleTextButton* oneLineToggle() const { return oneLine_; }
    ToggleTextButton* displayLabelToggle() const { return displayLabel_; }
    ToggleTextButton* displayDescriptionToggle() const { return displayDescription_; }
    OneLineExportOptionsFields* oneLineOptions() const { return oneLineOptions_->part(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    OptionFlagToggleRow* toggles_;
    ToggleTextButton* oneLine_;
    ToggleTextButton* displayLabel_;
    ToggleTextButton* displayDescription_;
    Json options_;  // the working options of the last refresh, which the export options start from
    OneLineExportOptionsPlace* oneLineOptions_;
};

}  // namespace sk
