/*
 * Lets the user pick the largest rating of a rating field with a slider, next to a re-use flag.
 * The slider position is worked out from the options by shownMaximumStars, both at construction
 * and on each refresh. Changes go the other way, through the update callback taken at
 * construction, so the section keeps no copy of the options. The constructor ends with refresh and
 * retranslate, which need the slider and the toggles to exist.
 */
#include "ui/field_settings/rating_field_settings_section.h"

#include "domain/common/option_readers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/fields/legacy/slider_input.h"
#include "ui/widgets/buttons/toggle_text_button.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sk {
namespace {

constexpr int kFewestStars = 2;
constexpr int kMostStars = 10;
constexpr int kDefaultStars = 5;

}  // namespace

// The first key that asDouble can read wins, so an unreadable "maxRating" falls through to
// "maxStars". Rounding comes before the clamp: 3.5 shows as 4, 14 as 10 and 0 as 2.
int shownMaximumStars(const Json& options) {
    std::optional<double> stored;
    for (const char* key : {"maxRating", "maxStars"}) {
        if (!options.is_object() || !options.contains(key)) continue;
        stored = asDouble(options[key]);
        if (stored) break;
    }
    return std::clamp(static_cast<int>(std::lround(stored.value_or(kDefaultStars))), kFewestStars, kMostStars);
}

RatingFieldSettingsSection::RatingFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      caption_(dialogText({}, DialogTextStyle::body, this)),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)),
      reuse_(toggles_->add(u"replay", {"reuse"})) {
    // Copied because the slider's callback runs long after `inputs` may be gone.
    const FieldOptionsUpdate update = inputs.onOptionsChanged;
    slider_ = new SliderPreview(kFewestStars, kMostStars, 1, shownMaximumStars(inputs.options),
                                [update](double value) {
                                    // Rounded to an integer so that the options store 4 and not
                                    // 4.0.
                                    const auto stars = static_cast<std::int64_t>(std::lround(value));
                                    update(
                                        [stars](Json& options) {
                                            options["maxRating"] = stars;
                                            options["maxStars"] = stars;
                                        },
                                        true);
                                },
                                this);
    slider_->slider()->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(caption_);
    column->addWidget(slider_);
    column->addSpacing(4);
    column->addWidget(toggles_);
    refresh(inputs);
    retranslate();
}

void RatingFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    slider_->setValue(shownMaximumStars(inputs.options));
    toggles_->refresh(inputs.options);
}

void RatingFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void RatingFieldSettingsSection::retranslate() {
    caption_->setText(tr("Maximum Stars"));
    // Reads the caption's text back, so the caption has to be translated first.
    slider_->slider()->setAccessibleName(caption_->text());
    reuse_->setText(tr("Re-use"));
}

}  // namespace sk
