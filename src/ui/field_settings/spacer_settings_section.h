#pragma once

#include "ui/field_settings/field_settings_section.h"

class QLabel;
class QSlider;

namespace sk {

// The settings of a spacer field: "Spacer Height" with the height in pixels beside it
// (sanitizeSpacerHeightPx of the stored "height": 20 when it does not read, else within 5..35),
// a slider from 5 to 35 px one pixel a step, and a note that the space shows only in PDFs. Moving
// the slider writes the whole number of pixels to "height" (with rebuild); until then a stored
// height outside the range stays as it is.
class SpacerSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit SpacerSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    QSlider* heightSlider() const { return slider_; }
    QLabel* heightLabel() const { return height_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showHeight(int pixels);
    void retranslate();

    QLabel* caption_;
    QLabel* height_;
    QSlider* slider_;
    QLabel* note_;
};

}  // namespace sk
