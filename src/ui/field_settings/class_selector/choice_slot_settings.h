#pragma once

#include "ui/field_settings/class_selector/slot_settings_view.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace sk {

class AppAnchorDropdownField;
class AppTextField;
class FlowLayout;
class ToggleTextButton;

// A dropdown or a multi-checkbox slot: its "Options", one per line (lines trimmed, blank ones
// dropped), then for a multi-checkbox "Allow Only One" and "Tag Style", and the default: a
// dropdown's "Default Value" dropdown ("None", which clears it, then every choice), or a
// multi-checkbox's choices as checkboxes, or as chips with "Tag Style".
class ChoiceSlotSettings final : public SlotSettingsView {
    Q_OBJECT
public:
    ChoiceSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write, QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config) override;

    QLabel* note() const { return note_; }  // a dropdown's only
    AppTextField* optionsField() const { return options_; }
    ToggleTextButton* allowOnlyOneToggle() const { return allowOnlyOne_; }  // null for a dropdown
    ToggleTextButton* tagStyleToggle() const { return tagStyle_; }          // null for a dropdown
    AppAnchorDropdownField* defaultDropdown() const { return defaultDropdown_; }  // null for a multi-checkbox
    // A multi-checkbox's default choices, in the order of the choices: checkboxes, or chips with
    // "Tag Style" (the other list is empty).
    const QList<QCheckBox*>& defaultCheckboxes() const { return checkboxes_; }
    const QList<ToggleTextButton*>& defaultChips() const { return chips_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showMultiCheckboxDefault(const ClassSelectorFieldConfig& config);
    void selectDefault(const QString& choice, bool selected);
    void retranslate();

    ClassSelectorFieldType type_;
    SlotSettingsWrite write_;
    QLabel* note_ = nullptr;
    AppTextField* options_;
    QLabel* optionsNote_;
    ToggleTextButton* allowOnlyOne_ = nullptr;
    ToggleTextButton* tagStyle_ = nullptr;
    AppAnchorDropdownField* defaultDropdown_ = nullptr;
    QLabel* defaultCaption_ = nullptr;
    QWidget* defaultChoices_ = nullptr;
    QStringList shownChoices_;
    bool shownAsTags_ = false;
    QList<QCheckBox*> checkboxes_;
    QList<ToggleTextButton*> chips_;
};

}  // namespace sk
