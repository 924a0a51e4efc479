#pragma once

#include "ui/field_settings/class_selector/slot_settings_view.h"

class QLabel;

namespace sk {

class AppTextField;
class ToggleTextButton;

// An attendance slot: one checkbox per row. "Checked Value" and "Unchecked Value" store their
// text as typed, or remove their key when it is blank (both blank read as "Yes" and "No"); the
// "Default Value" toggle flips the default, and the line under it names the label it stands for.
class AttendanceSlotSettings final : public SlotSettingsView {
    Q_OBJECT
public:
    AttendanceSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write, QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config) override;

    QLabel* note() const { return note_; }
    AppTextField* checkedField() const { return checked_; }
    AppTextField* uncheckedField() const { return unchecked_; }
    ToggleTextButton* defaultToggle() const { return default_; }
    QLabel* defaultCaption() const { return caption_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* note_;
    AppTextField* checked_;
    AppTextField* unchecked_;
    ToggleTextButton* default_;
    QLabel* caption_;
};

}  // namespace sk
