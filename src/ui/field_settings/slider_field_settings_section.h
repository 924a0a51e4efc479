#pragma once

#include "ui/field_settings/field_settings_section.h"

#include <QString>

namespace sk {

class AppTextField;
class CharacterFilter;
class OptionFlagToggleRow;
class ToggleTextButton;

// What a change of a slider's "Min Value" (`key` "min") or "Max Value" ("max") writes: a text
// that is no number removes the key; otherwise the number within -1000..1000 is stored, and when
// the range it makes with the other stored bound (0 when absent) is above 0 but below the stored
// "step" (0 when absent), the step is lowered to that range.
void writeSliderBound(Json& options, const char* key, const QString& text);

// The settings of a slider field, top to bottom:
// - "Min Value" and "Max Value": bound to no card controller, they start with the stored bounds
//   (0.0 and 100.0 when absent) and keep their own text afterwards; every change is written at
//   once with writeSliderBound (with rebuild), so a bound beyond the limits is stored clamped
//   while the input keeps what was typed;
// - "Step" and "Initial value", bound to the card's controllers, which commit them;
// - "Re-use".
// All four inputs let in digits, the minus sign and the point only; Enter leaves each.
class SliderFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit SliderFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppTextField* minField() const { return min_; }
    AppTextField* maxField() const { return max_; }
    AppTextField* stepField() const { return step_; }
    AppTextField* initialValueField() const { return initialValue_; }
    ToggleTextButton* reuseToggle() const { return reuse_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    CharacterFilter* filter_;
    AppTextField* min_;
    AppTextField* max_;
    AppTextField* step_;
    AppTextField* initialValue_;
    OptionFlagToggleRow* toggles_;
    ToggleTextButton* reuse_;
};

}  // namespace sk
