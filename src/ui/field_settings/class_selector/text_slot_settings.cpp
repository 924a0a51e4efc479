/*
 * Edits the settings of a text slot, with each input sending its change as a small edit of the
 * settings through write_. The constructor fills the inputs from the config and builds the layout,
 * and textField(), lengthField() and flagToggle() each make one input bound to a key. Changes
 * coming from outside arrive through refresh(), which updates the toggles, the pattern and the
 * default value. A toggle is not repainted by its own click handler; its look follows the stored
 * flag in refresh().
 */
#include "ui/field_settings/class_selector/text_slot_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/field_settings/class_selector/slot_settings_rules.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace sk {
namespace {

// Equal stretch gives both widgets the same share of the row's width.
QHBoxLayout* pair(QWidget* start, QWidget* end) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(start, 1);
    row->addWidget(end, 1);
    return row;
}

}  // namespace

// Members are initialised in the order the header declares them, so write_ is in place before the
// helper methods create inputs whose handlers call it.
TextSlotSettings::TextSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write, QWidget* parent)
    : SlotSettingsView(parent),
      write_(std::move(write)),
      hintText_(textField(config, "hintText")),
      placeholder_(textField(config, "placeholder")),
      textboxName_(textField(config, "textboxName")),
      minLength_(lengthField(config, "minLength")),
      maxLength_(lengthField(config, "maxLength")),
      alphabetsOnly_(flagToggle(u"sort_by_alpha", "alphabetsOnly", "numbersOnly")),
      numbersOnly_(flagToggle(u"numbers", "numbersOnly", "alphabetsOnly")),
      regexFilter_(flagToggle(u"code", "regexFilterEnabled", nullptr)),
      multiline_(flagToggle(u"subject", "multiline", nullptr)),
      regexPattern_(makeSettingsTextField(nullptr, false, this)),
      default_(makeSettingsTextField(nullptr, true, this)) {
    connect(regexPattern_, &AppTextField::textChanged, this, [this](const QString& text) {
        // The edit holds its own trimmed copy of the pattern, so applying it does not depend on
        // what the field contains by then.
        write_([pattern = trimUnicode(text)](Json& settings) { writeSlotText(settings, "regexPattern", pattern); },
               false);
    });
    // Filled before the signal is connected, so that showing the stored default does not write it
    // back.
    default_->setText(slotDefaultText(config.defaultValue()));
    connect(default_, &AppTextField::textChanged, this, [this](const QString& text) {
        write_([text](Json& settings) { writeSlotText(settings, "defaultValue", text, false); }, false);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(pair(hintText_, placeholder_));
    column->addWidget(textboxName_);
    column->addLayout(pair(minLength_, maxLength_));
    // Two rows of toggles; the stretch at the end keeps them at their own width at the start of
    // the row, unlike the halves made by pair().
    for (const auto& [start, end] : {std::pair{alphabetsOnly_, numbersOnly_}, std::pair{regexFilter_, multiline_}}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(start);
        row->addWidget(end);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addWidget(regexPattern_);
    column->addWidget(default_);
    // Starts hidden because refresh() loads the stored pattern only when the field goes from
    // hidden to shown.
    regexPattern_->setVisible(false);
    retranslate();
    refresh(config);
}

// Makes a one-line input for the text stored under key. The handler captures the pointer, not the
// characters, so key must outlive the field; the callers pass string literals.
AppTextField* TextSlotSettings::textField(const ClassSelectorFieldConfig& config, const char* key) {
    AppTextField* field = makeSettingsTextField(nullptr, false, this);
    field->setText(storedSlotText(config.settings, key));
    connect(field, &AppTextField::textChanged, this, [this, key](const QString& text) {
        write_([key, text](Json& settings) { writeSlotText(settings, key, text); }, false);
    });
    return field;
}

AppTextField* TextSlotSettings::lengthField(const ClassSelectorFieldConfig& config, const char* key) {
    AppTextField* field = makeSettingsTextField(nullptr, false, this);
    field->setText(storedSlotText(config.settings, key));
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input method hint only suggests a keyboard, so the validator is what keeps other
    // characters, such as a minus sign, from being typed. The pattern also accepts an empty field,
    // which clears the length.
    field->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    connect(field, &AppTextField::textChanged, this, [this, key](const QString& text) {
        // The conversion fails for empty text and for numbers beyond the range of qlonglong, and
        // the key is then erased. "12" stores 12, "007" stores 7 and "" removes the limit.
        bool whole = false;
        const qlonglong length = text.toLongLong(&whole);
        write_(
            [key, whole, length](Json& settings) {
                if (whole) {
                    settings[key] = length;
                } else {
                    settings.erase(key);
                }
            },
            false);
    });
    return field;
}

// Makes a toggle that flips the flag under key. turnedOffWithIt names a flag to erase when this
// one goes on, or is null. With "numbersOnly" stored, a click on "alphabetsOnly" sets that flag
// and erases "numbersOnly".
ToggleTextButton* TextSlotSettings::flagToggle(QStringView icon, const char* key, const char* turnedOffWithIt) {
    return makeSettingsToggle(
        icon,
        [this, key, turnedOffWithIt] {
            write_(
                [key, turnedOffWithIt](Json& settings) {
                    // The new state is worked out from the settings being edited, not from the
                    // button, so it flips what is stored at that moment. Anything other than true
                    // counts as off.
                    const bool on = jsonMember(settings, key) != true;
                    writeSlotFlag(settings, key, on);
                    // Letters only and digits only exclude each other; a filter turned off forgets its pattern.
                    if (on && turnedOffWithIt) settings.erase(turnedOffWithIt);
                    // Wrapped in QLatin1String to compare the characters; == on two const char
                    // pointers would compare addresses.
                    if (!on && QLatin1String(key) == QLatin1String("regexFilterEnabled")) settings.erase("regexPattern");
                },
                true);
        },
        this);
}

// Brings the toggles, the pattern and the default in line with the config. The hint, placeholder,
// name and length fields are filled once, in the constructor, and are not touched here.
void TextSlotSettings::refresh(const ClassSelectorFieldConfig& config) {
    showSettingsToggle(*alphabetsOnly_, slotFlagOn(config.settings, "alphabetsOnly"));
    showSettingsToggle(*numbersOnly_, slotFlagOn(config.settings, "numbersOnly"));
    showSettingsToggle(*regexFilter_, slotFlagOn(config.settings, "regexFilterEnabled"));
    showSettingsToggle(*multiline_, slotFlagOn(config.settings, "multiline"));
    const bool filtering = slotFlagOn(config.settings, "regexFilterEnabled");
    // Checked before setVisible() changes the answer. While the field stays shown, its text is
    // left to the user; when the filter comes back on, the stored pattern replaces whatever the
    // hidden field still held. isHidden() concerns the field itself, so a parent that is not on
    // screen does not matter.
    if (filtering && regexPattern_->isHidden()) showUnlessTyping(*regexPattern_, storedSlotText(config.settings, "regexPattern"));
    regexPattern_->setVisible(filtering);
    showUnlessTyping(*default_, slotDefaultText(config.defaultValue()));
}

void TextSlotSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    SlotSettingsView::changeEvent(event);
}

// Gives the inputs their labels, first from the constructor and then on each language change.
void TextSlotSettings::retranslate() {
    hintText_->setLabelAndHint(tr("Hint Text"), tr("Text shown inside the textbox when it's focused"));
    placeholder_->setLabelAndHint(tr("Default text"), tr("Value that will be prefilled in an empty text box"));
    textboxName_->setLabelAndHint(tr("Textbox Name"), tr("Internal name for the textbox (optional)"));
    minLength_->setLabelAndHint(tr("Min Length"), {});
    maxLength_->setLabelAndHint(tr("Max Length"), {});
    alphabetsOnly_->setText(tr("Alphabets only"));
    numbersOnly_->setText(tr("Numbers only"));
    regexFilter_->setText(tr("Regex Filter"));
    multiline_->setText(tr("Multi-line"));
    regexPattern_->setLabelAndHint(tr("Regex pattern"), tr("Enter a regular expression (no delimiters)"));
    default_->setLabelAndHint(ClassSelectorSettingsTexts::defaultValue(), {});
}

}  // namespace sk
