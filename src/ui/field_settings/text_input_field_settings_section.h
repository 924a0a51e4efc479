#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/widgets/layout/on_demand_place.h"

#include <QString>

#include <optional>
#include <vector>

class QLabel;

namespace sk {

class AppTextField;
class CharacterFilter;
class OptionFlagToggleRow;
class ToggleTextButton;
struct ClassGroup;
struct Group;

// What a text input's settings say about its suggestion source, any that apply (none unless
// "allowUseGroup" is true), in this order:
// - the source is "classes" and no class has a name to offer (also while the classes load);
// - the source is a group that is there but has no items at all (blank items are items);
// - the source is a group that is not among the groups (archived ones count as there), once the
//   groups have loaded. The source is kept: the teacher picks another one or turns the switch off.
struct TextInputSourceStatus {
    bool noClassNames = false;
    bool groupHasNoItems = false;
    bool groupMissing = false;

    bool operator==(const TextInputSourceStatus&) const = default;
};
TextInputSourceStatus textInputSourceStatus(const Json& options, const std::vector<ClassGroup>& classes,
                                            const std::optional<std::vector<Group>>& loadedGroups);

// The settings of a text input, below the inputs the body shows for it:
// - "Min Length" and "Max Length": digits only; every change stores the whole number the text
//   reads as (64 bits), or removes the key (without rebuild). They keep their own text;
// - while "oneLine" is on, OneLineExportOptionsFields;
// - seven flags: "Alphabets only" (turning it on removes "numbersOnly"), "Numbers only" (turning
//   it on removes "alphabetsOnly"), "Regex Filter" (turning it off removes "regexPattern"),
//   "Multi-line", "One Line" (off keeps "fixedLeft" and "inBetween"), "Re-use" and "Allow Use
//   Group" (off removes the three suggestion source keys with it);
// - the source status lines (textInputSourceStatus), following the live lists;
// - while "regexFilterEnabled" is on, "Regex pattern": every change stores the trimmed text, or
//   removes "regexPattern" when that is empty (without rebuild); shown again, it starts from
//   what is stored.
// The classes and groups come from the inputs' environment. The export options and the pattern
// are made when first shown or asked for.
class TextInputFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit TextInputFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppTextField* minLengthField() const { return minLength_; }
    AppTextField* maxLengthField() const { return maxLength_; }
    OneLineExportOptionsFields* oneLineOptions() const { return oneLineOptions_->part(); }
    ToggleTextButton* alphabetsOnlyToggle() const { return alphabetsOnly_; }
    ToggleTextButton* numbersOnlyToggle() const { return numbersOnly_; }
    ToggleTextButton* regexFilterToggle() const { return regexFilter_; }
    ToggleTextButton* multiLineToggle() const { return multiLine_; }
    ToggleTextButton* oneLineToggle() const { return oneLine_; }
    ToggleTextButton* reuseToggle() const { return reuse_; }
    ToggleTextButton* allowUseGroupToggle() const { return allowUseGroup_; }
    // The status lines shown now, in order.
    QStringList statusLines() const;
    QLabel* noClassNamesLine() const { return noClassNames_; }
    AppTextField* regexPatternField() const { return regexPattern_->part(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showSourceStatus();
    void retranslate();
    void retranslateRegexPattern(AppTextField& pattern);

    FieldSettingsInputs inputs_;
    CharacterFilter* digits_;
    AppTextField* minLength_;
    AppTextField* maxLength_;
    OneLineExportOptionsPlace* oneLineOptions_;
    OptionFlagToggleRow* toggles_;
    ToggleTextButton* alphabetsOnly_;
    ToggleTextButton* numbersOnly_;
    ToggleTextButton* regexFilter_;
    ToggleTextButton* multiLine_;
    ToggleTextButton* oneLine_;
    ToggleTextButton* reuse_;
    ToggleTextButton* allowUseGroup_;
    QLabel* noClassNames_;
    QLabel* groupHasNoItems_;
    QLabel* groupMissing_;
    OnDemandPlace<AppTextField>* regexPattern_;
};

}  // namespace sk
