/*
 * Shows the settings of a number field and keeps its number inputs to the characters the field's
 * options allow. The toggles report through the option callback, and the owner hands the resulting
 * options back to refresh(). That updates the toggles and then, if the allowed characters differ,
 * swaps the filter shared by the default text, minimum and maximum.
 */
#include "ui/field_settings/number_field_settings_section.h"

#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/field_settings/text_input_extra_settings.h"
#include "ui/fields/character_filter.h"
#include "ui/fields/field_input_rules.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sk {
namespace {

bool noDecimalsShown(const Json& options) {
    return optionFlagOn(options, "noDecimals") || optionFlagOn(options, "wholeNumbersOnly");
}

}  // namespace

NumberFieldSettingsSection::NumberFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      texts_(new TextInputExtraSettings(*inputs.controllers.textboxName, *inputs.controllers.hintText,
                                        *inputs.controllers.defaultText, this,
                                        TextInputExtraSettings::Order::hintsFirst)),
      min_(makeSettingsTextField(inputs.controllers.min, false, this)),
      max_(makeSettingsTextField(inputs.controllers.max, false, this)),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)) {
    // This only suggests a keyboard layout to input methods; what can be typed is decided by the
    // validator set in filterNumberInputs().
    for (AppTextField* bound : {min_, max_}) bound->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Without the extra erase, a field holding only "wholeNumbersOnly" could not be switched off:
    // the tap would remove "noDecimals", and noDecimalsShown() would still find the older key.
    noDecimals_ = toggles_->add(u"looks_one", {"noDecimals",
                                               [](Json& options, bool) { options.erase("wholeNumbersOnly"); },
                                               noDecimalsShown});
    noNegative_ = toggles_->add(u"remove_circle_outline", {"noNegative"});
    reuse_ = toggles_->add(u"replay", {"reuse"});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(texts_);
    column->addLayout(settingsFieldPair(min_, max_));
    column->addWidget(toggles_);
    refresh(inputs);
    retranslate();
}

void NumberFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    toggles_->refresh(inputs.options);
    filterNumberInputs(inputs);
}

void NumberFieldSettingsSection::filterNumberInputs(const FieldSettingsInputs& inputs) {
    FormField shown = inputs.field;
    // The options handed in replace those inside the field copy, so the filter follows the same
    // options as the toggles.
    shown.options = inputs.options;
    const QString characters = numberInputCharacterClass(shown);
    // The test of filter_ makes the first call always install a filter, even if the character
    // class equals the initially empty string.
    if (filter_ && characters == filteredCharacters_) return;
    // A line edit checks only what is typed after its filter changed.
    CharacterFilter* previous = filter_;
    filter_ = new CharacterFilter(characters, this);
    filteredCharacters_ = characters;
    for (AppTextField* filtered : {texts_->defaultTextField(), min_, max_}) filtered->lineEdit()->setValidator(filter_);
    // Line edits do not own their validator, so the old filter is deleted here, and only after all
    // three inputs have moved to the new one.
    delete previous;
}

void NumberFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void NumberFieldSettingsSection::retranslate() {
    min_->setLabelAndHint(tr("Min Value"), {});
    max_->setLabelAndHint(tr("Max Value"), {});
    noDecimals_->setText(tr("No Decimals"));
    noNegative_->setText(tr("No Negative"));
    reuse_->setText(tr("Re-use"));
}

}  // namespace sk
