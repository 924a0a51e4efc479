#pragma once

#include "domain/schema/default_attachments.h"
#include "ui/field_settings/field_settings_section.h"

#include <QList>

#include <vector>

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class AttachmentDefaultPicker;
class SettingsCountSlider;
class ToggleTextButton;
struct AttachmentToggleRow;

// The settings of an image, file or file-and-images field, by the field's type:
//   image           "Max Count", "Default Images", "Attachment Display Style", "Grid Type" (while
//                   the style and count offer presets) and five toggles with tooltips: "Allow
//                   Camera Capture", "Allow Default Edits", "Show File Names in Export", "Full
//                   Width", "Enable Image Captions";
//   file            "Max Count", "Default Files" (PDF only) and "Allow Default Edits";
//   fileAndImages   "Max Count", "Default Files & Images" and the toggles "Allow Camera
//                   Capture", "Enable Image Captions", "Allow Default Edits".
// Flags are written as explicit true or false. The count is written at every step of its slider
// (with the grid type re-sanitised), and the defaults beyond it are dropped only once the count
// is settled (the slider let go, or the focus leaving it), so passing over a low count on the way
// loses nothing. The count and the picker ask the card to rebuild; the toggles and dropdowns do
// not.
class AttachmentFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit AttachmentFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    SettingsCountSlider* countSlider() const { return countSlider_; }
    QLabel* defaultsLabel() const { return defaultsLabel_; }
    AttachmentDefaultPicker* picker() const { return picker_; }
    // Null outside image fields.
    AppAnchorDropdownField* displayStyleDropdown() const { return displayStyle_; }
    AppAnchorDropdownField* gridTypeDropdown() const { return gridType_; }
    // The toggle of an option key ("cameraCapture", "allowDefaultEdits", ...); null when the
    // field's type has none.
    ToggleTextButton* toggle(const char* key) const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write(FieldOptionsEdit edit, bool rebuild);
    void settleCount();
    void retranslate();

    FormFieldType type_;
    FieldOptionsUpdate onOptionsChanged_;
    int count_ = 1;
    QString style_;
    SettingsCountSlider* countSlider_;
    QLabel* defaultsLabel_;
    AttachmentDefaultPicker* picker_;
    AppAnchorDropdownField* displayStyle_ = nullptr;
    AppAnchorDropdownField* gridType_ = nullptr;
    std::vector<std::pair<const AttachmentToggleRow*, ToggleTextButton*>> toggles_;
    // The stored defaults as last parsed, so that a change elsewhere does not decode them again
    // (comparing them costs less than the copy every change makes).
    Json shownDefaults_;
    QList<FormFieldDefaultAttachment> parsedDefaults_;
};

}  // namespace sk
