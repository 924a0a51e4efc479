/*
 * Edits a slider field's range, step, starting value and re-use flag. The two bounds are inputs of
 * their own: each change of their text goes straight into the options through writeSliderBound.
 * Step and initial value are tied to controllers passed in with the inputs, so their text is kept
 * outside this section. A refresh therefore only has the toggles to update.
 */
#include "ui/field_settings/slider_field_settings_section.h"

#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/character_filter.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace sk {
namespace {

constexpr double kBoundLimit = 1000;

// Gives `absent` both for a missing key and for a value asDouble cannot read.
double storedNumber(const Json& options, const char* key, double absent) {
    return options.contains(key) ? asDouble(options[key]).value_or(absent) : absent;
}

// A stored bound as the input starts with it: a stored number in its text form, else the default.
QString boundText(const Json& options, const char* key, double absent) {
    // Stricter than storedNumber: a value that is not a JSON number shows the default, whatever
    // asDouble would make of it.
    if (options.contains(key) && options[key].is_number()) return textForm(options[key]);
    return realTextForm(absent);
}

// An input of its own: it starts with `text` and takes the focus away on Enter.
AppTextField* unboundNumberField(const QString& text, QWidget* parent) {
    // No controller means no binding, so leaving on Enter is connected by hand below.
    AppTextField* field = makeSettingsTextField(nullptr, false, parent);
    field->setText(text);
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, field->lineEdit(), [line = field->lineEdit()] {
        line->clearFocus();
    });
    return field;
}

}  // namespace

// Text that does not read as a number removes the key, which brings back the default the next time
// the input is made. A number is held within -1000..1000: typing 1500 stores 1000, while the input
// keeps showing 1500.
void writeSliderBound(Json& options, const char* key, const QString& text) {
    const std::optional<double> typed = readRealText(text);
    if (!typed) {
        options.erase(key);
        return;
    }
    const double value = std::clamp(*typed, -kBoundLimit, kBoundLimit);
    options[key] = value;
    const bool isMin = std::strcmp(key, "min") == 0;
    const double range = isMin ? storedNumber(options, "max", 0) - value : value - storedNumber(options, "min", 0);
    // Keeps the step from exceeding the range. With max 100 and step 10, typing 95 as the minimum
    // leaves a range of 5, so the step becomes 5. A range of zero or less leaves the step alone,
    // and a missing step counts as 0 and so is not created.
    if (range > 0 && range < storedNumber(options, "step", 0)) options["step"] = range;
}

SliderFieldSettingsSection::SliderFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      filter_(new CharacterFilter(QStringLiteral("[-0-9\\.]"), this)),
      min_(unboundNumberField(boundText(inputs.options, "min", 0), this)),
      max_(unboundNumberField(boundText(inputs.options, "max", 100), this)),
      step_(makeSettingsTextField(inputs.controllers.step, false, this)),
      initialValue_(makeSettingsTextField(inputs.controllers.initialValue, false, this)),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)),
      reuse_(toggles_->add(u"replay", {"reuse"})) {
    for (AppTextField* number : {min_, max_, step_, initialValue_}) {
        number->lineEdit()->setValidator(filter_);
        number->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    const FieldOptionsUpdate update = inputs.onOptionsChanged;
    for (const auto& [bound, key] : {std::pair{min_, "min"}, std::pair{max_, "max"}}) {
        // Connected after the inputs got their starting text, so opening the settings writes
        // nothing. The key is a string literal, so the captured pointer stays valid.
        connect(bound, &AppTextField::textChanged, this, [update, key](const QString& text) {
            update([key, text](Json& options) { writeSliderBound(options, key, text); }, true);
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(settingsFieldPair(min_, max_));
    column->addLayout(settingsFieldPair(step_, initialValue_));
    column->addWidget(toggles_);
    refresh(inputs);
    retranslate();
}

// The bound inputs are left out on purpose of order: they hold what the user typed, which can
// differ from the clamped number stored.
void SliderFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) { toggles_->refresh(inputs.options); }

void SliderFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void SliderFieldSettingsSection::retranslate() {
    min_->setLabelAndHint(tr("Min Value"), {});
    max_->setLabelAndHint(tr("Max Value"), {});
    step_->setLabelAndHint(tr("Step"),
                           tr("Step size — how much the slider moves per step (allow decimals)"));
    initialValue_->setLabelAndHint(tr("Initial value"), tr("Starting value of the slider"));
    reuse_->setText(tr("Re-use"));
}

}  // namespace sk
