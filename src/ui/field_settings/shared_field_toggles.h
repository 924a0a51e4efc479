#pragma once

#include "ui/field_settings/field_settings_section.h"

namespace sk {

class ToggleTextButton;

// Whether "Hide if Empty in Export" is stored on: the option "hideIfEmptyInExport" is true, or,
// for an image field only, "hideWhenNoAttachmentsInExport" is.
bool hideIfEmptyInExportStored(FormFieldType type, const Json& options);

// What a tap on "Hide if Empty in Export" writes: the opposite of the stored state into
// "hideIfEmptyInExport" (false is written, the key is never removed) and, for an image field,
// into "hideWhenNoAttachmentsInExport" as well.
void flipHideIfEmptyInExport(FormFieldType type, Json& options);

// The two toggles every field that can be required shows at the foot of its settings:
// - "Required" / "Wajib" while the field is required, "Not required" / "Tidak wajib" otherwise; a
//   tap reports the opposite through onRequiredChanged and leaves the options alone;
// - "Hide if Empty in Export": off and disabled while the field is required (its tooltip says
//   why; what is stored is kept for when Required goes off again), else showing the stored state
//   with a tooltip on what it does; a tap writes flipHideIfEmptyInExport without rebuild.
class SharedFieldToggles final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit SharedFieldToggles(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    ToggleTextButton* requiredToggle() const { return required_; }
    ToggleTextButton* hideIfEmptyToggle() const { return hideIfEmpty_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FieldSettingsInputs inputs_;
    ToggleTextButton* required_;
    ToggleTextButton* hideIfEmpty_;
};

}  // namespace sk
