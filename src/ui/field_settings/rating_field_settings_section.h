#pragma once

#include "ui/field_settings/field_settings_section.h"

class QLabel;

namespace sk {

class OptionFlagToggleRow;
class SliderPreview;
class ToggleTextButton;

// The largest rating a rating field offers: "maxRating", else the older "maxStars", else 5,
// within 2..10.
int shownMaximumStars(const Json& options);

// The settings of a rating field: the caption "Maximum Stars", a slider from 2 to 10 in whole
// steps at shownMaximumStars, and "Re-use". Moving the slider writes the whole number to both
// "maxRating" and "maxStars" (with rebuild); until then nothing is written, also when the stored
// value lies outside 2..10.
class RatingFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit RatingFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    SliderPreview* maximumStarsSlider() const { return slider_; }
    ToggleTextButton* reuseToggle() const { return reuse_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* caption_;
    SliderPreview* slider_;
    OptionFlagToggleRow* toggles_;
    ToggleTextButton* reuse_;
};

}  // namespace sk
