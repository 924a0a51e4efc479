/*
 * Builds the inputs for one number or slider slot and turns each edit into a small change to the
 * slot's settings map, handed to write_. The constructor chooses the slider set or the number set
 * once from config.type, and fills each text field before connecting it, so filling in the stored
 * values writes nothing. Later refresh() calls touch only the decimal toggle and the default
 * field's filter; text already in the fields is not replaced from the stored settings. Typed text
 * passes false as the last argument of write_, while a tap on the toggle passes true.
 */
#include "ui/field_settings/class_selector/number_slot_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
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

// These patterns also match unfinished input such as an empty field, "-" or "3.", since a
// validator that refused them would stop the user on the way to "-2" or "3.5". Code that reads the
// text must therefore cope with text that is not yet a number.
const QString kWholeNumber = QStringLiteral("-?\\d*");
const QString kDecimalNumber = QStringLiteral("-?\\d*\\.?\\d*");
const QString kCount = QStringLiteral("\\d*");

bool decimalsAllowed(const ClassSelectorFieldConfig& config) {
    return jsonMember(config.settings, "allowDecimal") != false;
}

}  // namespace

NumberSlotSettings::NumberSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write,
                                       QWidget* parent)
    : SlotSettingsView(parent), write_(std::move(write)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const bool slider = config.type == ClassSelectorFieldType::slider;
    if (slider) {
        minimum_ = numberField(roundedBoundText(jsonMember(config.settings, "min"), 1), kDecimalNumber);
        maximum_ = numberField(roundedBoundText(jsonMember(config.settings, "max"), 5), kDecimalNumber);
        divisions_ = numberField(storedSlotText(config.settings, "divisions"), kCount);
        // A structured binding cannot be captured by a lambda in C++17, so the key is copied to a
        // plain pointer first. It points to a string literal, which outlives the connection.
        for (const auto& [field, key] : {std::pair{minimum_, "min"}, std::pair{maximum_, "max"}}) {
            const char* bound = key;
            connect(field, &AppTextField::textChanged, this, [this, bound](const QString& text) {
                const std::optional<double> value = typedBound(text);
                // Text that gives no value, as a lone "-" can, writes nothing, so the last
                // readable bound stays stored while the user is still typing.
                if (value) write_([bound, number = *value](Json& settings) { settings[bound] = number; }, false);
            });
        }
        connect(divisions_, &AppTextField::textChanged, this, [this](const QString& text) {
            const std::optional<int> value = typedDivisions(text);
            if (value) write_([count = *value](Json& settings) { settings["divisions"] = count; }, false);
        });
        column->addWidget(minimum_);
        column->addWidget(maximum_);
        column->addWidget(divisions_);
    } else {
        allowDecimal_ = makeSettingsToggle(
            u"exposure_plus_1",
            [this] {
                // The opposite is worked out from the settings being changed, not from the
                // toggle's look: a stored false becomes true, and a stored true becomes false.
                write_([](Json& settings) { settings["allowDecimal"] = jsonMember(settings, "allowDecimal") == false; },
                       true);
            },
            this);
        column->addWidget(allowDecimal_, 0, Qt::AlignLeft);
        prefix_ = makeSettingsTextField(nullptr, false, this);
        suffix_ = makeSettingsTextField(nullptr, false, this);
        for (const auto& [field, key] : {std::pair{prefix_, "prefix"}, std::pair{suffix_, "suffix"}}) {
            const char* affix = key;
            field->setText(storedSlotText(config.settings, affix));
            connect(field, &AppTextField::textChanged, this, [this, affix](const QString& text) {
                write_([affix, text](Json& settings) { settings[affix] = toJson(text); }, false);
            });
            column->addWidget(field);
        }
    }
    default_ = numberField(slotDefaultText(config.defaultValue()), decimalsAllowed(config) ? kDecimalNumber : kWholeNumber);
    // The lookup works because numberField() makes the field the validator's parent. refresh()
    // dereferences this pointer for a number slot, so the validator must stay a child of the
    // field.
    defaultFilter_ = default_->findChild<QRegularExpressionValidator*>();
    connect(default_, &AppTextField::textChanged, this, [this](const QString& text) {
        write_([text](Json& settings) { writeTypedDefault(settings, text); }, false);
    });
    column->addWidget(default_);
    retranslate();
    refresh(config);
}

AppTextField* NumberSlotSettings::numberField(const QString& start, const QString& pattern) {
    AppTextField* field = makeSettingsTextField(nullptr, false, this);
    field->setText(start);
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    return field;
}

// A slider has no decimal toggle, so for it this does nothing. For a number slot the existing
// validator gets the new pattern, which keeps the pointer in defaultFilter_ valid.
void NumberSlotSettings::refresh(const ClassSelectorFieldConfig& config) {
    if (allowDecimal_) {
        const bool decimals = decimalsAllowed(config);
        showSettingsToggle(*allowDecimal_, decimals);
        defaultFilter_->setRegularExpression(QRegularExpression(decimals ? kDecimalNumber : kWholeNumber));
    }
}

void NumberSlotSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    SlotSettingsView::changeEvent(event);
}

// Only one set of fields exists in a given slot, hence the null checks; default_ is made for both
// kinds and needs none.
void NumberSlotSettings::retranslate() {
    if (allowDecimal_) allowDecimal_->setText(tr("Allow Decimal Values"));
    if (prefix_) prefix_->setLabelAndHint(tr("Prefix"), {});
    if (suffix_) suffix_->setLabelAndHint(tr("Suffix"), {});
    if (minimum_) minimum_->setLabelAndHint(tr("Minimum Value"), {});
    if (maximum_) maximum_->setLabelAndHint(tr("Maximum Value"), {});
    if (divisions_) divisions_->setLabelAndHint(tr("Slider Divisions"), {});
    default_->setLabelAndHint(ClassSelectorSettingsTexts::defaultValue(), {});
}

}  // namespace sk
