#pragma once

#include "ui/field_settings/field_settings_section.h"

namespace sk {

class ClassSelectorV3Settings;
class LegacyClassSelectorSettings;

// The settings of a form's Class Selector field: its own view of options in the older two-slot
// layout (any options with "slotA" or "slotB"), which keeps that layout, and otherwise the
// current layout's view (options in no known layout show as the default configuration and become
// the current layout with their first change). A Class Selector has its own "Required Field", so
// the body shows no shared Required toggle for it.
class ClassSelectorSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit ClassSelectorSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    // Exactly one is shown; the other is null.
    LegacyClassSelectorSettings* legacyView() const { return legacy_; }
    ClassSelectorV3Settings* currentView() const { return current_; }

private:
    FieldSettingsInputs inputs_;
    LegacyClassSelectorSettings* legacy_ = nullptr;
    ClassSelectorV3Settings* current_ = nullptr;
};

}  // namespace sk
