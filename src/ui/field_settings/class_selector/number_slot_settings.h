#pragma once

#include "ui/field_settings/class_selector/slot_settings_view.h"

class QRegularExpressionValidator;

namespace sk {

class AppTextField;
class ToggleTextButton;

// A numbers slot: "Allow Decimal Values" (on unless stored false; a tap writes the opposite),
// "Prefix" and "Suffix" stored exactly as typed, and "Default Value", in which a decimal point can
// be typed only while decimals are allowed.
//
// A slider slot: "Minimum Value" and "Maximum Value", shown rounded to whole numbers and written as
// decimals only when they read as numbers, "Slider Divisions", written only as a whole number
// above 0, and "Default Value".
//
// Both defaults are stored as typed and read by the normaliser (whole unless decimals are allowed;
// within the slider's range); a blank default removes it.
class NumberSlotSettings final : public SlotSettingsView {
    Q_OBJECT
public:
    NumberSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write, QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config) override;

    // A numbers slot's; null for a slider.
    ToggleTextButton* allowDecimalToggle() const { return allowDecimal_; }
    AppTextField* prefixField() const { return prefix_; }
    AppTextField* suffixField() const { return suffix_; }
    // A slider's; null for a numbers slot.
    AppTextField* minimumField() const { return minimum_; }
    AppTextField* maximumField() const { return maximum_; }
    AppTextField* divisionsField() const { return divisions_; }
    AppTextField* defaultField() const { return default_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    AppTextField* numberField(const QString& start, const QString& pattern);
    void retranslate();

    SlotSettingsWrite write_;
    ToggleTextButton* allowDecimal_ = nullptr;
    AppTextField* prefix_ = nullptr;
    AppTextField* suffix_ = nullptr;
    AppTextField* minimum_ = nullptr;
    AppTextField* maximum_ = nullptr;
    AppTextField* divisions_ = nullptr;
    AppTextField* default_;
    QRegularExpressionValidator* defaultFilter_ = nullptr;
};

}  // namespace sk
