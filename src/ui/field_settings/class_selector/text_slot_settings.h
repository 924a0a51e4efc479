#pragma once

#include "ui/field_settings/class_selector/slot_settings_view.h"

namespace sk {

class AppTextField;
class ToggleTextButton;

// A text slot: "Hint Text" beside "Default text", "Textbox Name", "Min Length" beside
// "Max Length" (digits only), the toggles "Alphabets only" beside "Numbers only" (each turned on
// turns the other off) and "Regex Filter" beside "Multi-line", and while the filter is on,
// "Regex pattern". Texts are stored as typed (the pattern trimmed) and removed when empty; the
// lengths as whole numbers. Then "Default Value", a multi-line input of one to three lines (Enter
// breaks the line) that follows the stored default while it does not have the focus.
class TextSlotSettings final : public SlotSettingsView {
    Q_OBJECT
public:
    TextSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write, QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config) override;

    AppTextField* hintTextField() const { return hintText_; }
    AppTextField* placeholderField() const { return placeholder_; }
    AppTextField* textboxNameField() const { return textboxName_; }
    AppTextField* minLengthField() const { return minLength_; }
    AppTextField* maxLengthField() const { return maxLength_; }
    ToggleTextButton* alphabetsOnlyToggle() const { return alphabetsOnly_; }
    ToggleTextButton* numbersOnlyToggle() const { return numbersOnly_; }
    ToggleTextButton* regexFilterToggle() const { return regexFilter_; }
    ToggleTextButton* multilineToggle() const { return multiline_; }
    AppTextField* regexPatternField() const { return regexPattern_; }  // hidden while the filter is off
    AppTextField* defaultField() const { return default_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    AppTextField* textField(const ClassSelectorFieldConfig& config, const char* key);
    AppTextField* lengthField(const ClassSelectorFieldConfig& config, const char* key);
    ToggleTextButton* flagToggle(QStringView icon, const char* key, const char* turnedOffWithIt);
    void retranslate();

    SlotSettingsWrite write_;
    AppTextField* hintText_;
    AppTextField* placeholder_;
    AppTextField* textboxName_;
    AppTextField* minLength_;
    AppTextField* maxLength_;
    ToggleTextButton* alphabetsOnly_;
    ToggleTextButton* numbersOnly_;
    ToggleTextButton* regexFilter_;
    ToggleTextButton* multiline_;
    AppTextField* regexPattern_;
    AppTextField* default_;
};

}  // namespace sk
