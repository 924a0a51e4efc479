#pragma once

#include "ui/field_settings/field_settings_section.h"

namespace sk {

class AppTextField;
class CharacterFilter;
class OptionFlagToggleRow;
class TextInputExtraSettings;
class ToggleTextButton;

// The settings of a number field, top to bottom: "Hint Text" and "Default text" side by side,
// "Textbox Name", "Min Value" and "Max Value" side by side (all bound to the card's controllers,
// which commit them; Enter leaves each), then "No Decimals", "No Negative" and "Re-use".
//
// "Default text", "Min Value" and "Max Value" let in only the characters a number of the field
// can hold (numberInputCharacterClass: no minus sign with "noNegative", no point while decimals
// are off); a change of those options filters what is typed next, not what is already there.
// "No Decimals" shows on while "noDecimals" or the older "wholeNumbersOnly" is true; a tap writes
// the opposite into "noDecimals" (true, or removed) and removes "wholeNumbersOnly" either way.
class NumberFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit NumberFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    TextInputExtraSettings* textInputs() const { return texts_; }
    AppTextField* minField() const { return min_; }
    AppTextField* maxField() const { return max_; }
    ToggleTextButton* noDecimalsToggle() const { return noDecimals_; }
    ToggleTextButton* noNegativeToggle() const { return noNegative_; }
    ToggleTextButton* reuseToggle() const { return reuse_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void filterNumberInputs(const FieldSettingsInputs& inputs);
    void retranslate();

    TextInputExtraSettings* texts_;
    AppTextField* min_;
    AppTextField* max_;
    OptionFlagToggleRow* toggles_;
    ToggleTextButton* noDecimals_;
    ToggleTextButton* noNegative_;
    ToggleTextButton* reuse_;
    CharacterFilter* filter_ = nullptr;
    QString filteredCharacters_;
};

}  // namespace sk
