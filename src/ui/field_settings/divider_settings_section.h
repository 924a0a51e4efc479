#pragma once

#include "ui/field_settings/field_settings_section.h"

#include <QColor>

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class AppColorPickerField;
class AppTextField;

// The colour a divider shows for its "color": the colour it spells, else white.
QColor shownDividerColor(const Json& options);

// The settings of a divider field, each change written at once (with rebuild):
// - "Divider Length" and "Divider Thickness", bound to no card controller: they start with the
//   stored "length" and "thickness" (empty when absent) and keep their own text afterwards; a
//   text that reads as a decimal number is stored as it reads (no limits), any other removes the
//   key;
// - "Divider Alignment": "Left", "Center" or "Right" ("center" when absent; a stored value that is
//   none of them shows none chosen);
// - "Select Color": the shown colour; picking one writes "#RRGGBB" in upper case, closing the
//   picker writes nothing. The picker runs through the desktop seam.
class DividerSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit DividerSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    AppTextField* lengthField() const { return length_; }
    AppTextField* thicknessField() const { return thickness_; }
    AppAnchorDropdownField* alignmentField() const { return alignment_; }
    AppColorPickerField* colorField() const { return color_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppTextField* length_;
    AppTextField* thickness_;
    AppAnchorDropdownField* alignment_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
};

}  // namespace sk
