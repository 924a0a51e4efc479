/*
 * Edits one slot of the two-slot options directly as JSON. refresh() shows the stored type and,
 * when its name differs from the one shown, has buildTypeParts() replace the widgets below the
 * dropdown. Edits travel from writeSetting() to writeSlot() and on to update_, which receives a
 * function to apply to the options. Pointers to the type's widgets are null while that type has no
 * such widget, and retranslate() relies on this.
 */
#include "ui/field_settings/class_selector/legacy_slot_card.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/field_settings/class_selector/slot_settings_rules.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/legacy/slider_input.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

constexpr FormFieldType kLegacySlotTypes[] = {
    FormFieldType::textInput, FormFieldType::number,        FormFieldType::toggle,   FormFieldType::checkbox,
    FormFieldType::rating,    FormFieldType::date,          FormFieldType::time,     FormFieldType::dateTime,
    FormFieldType::dropdown,  FormFieldType::radioGroup,    FormFieldType::checkboxGroup, FormFieldType::image,
    FormFieldType::file,      FormFieldType::fileAndImages};

// Stands for a slot without a type, both as a dropdown value and as the text typeTextOf() gives
// for a missing type.
const QString kNoType = QStringLiteral("none");

// A slot that is missing or not an object reads as an empty object, so callers can read and set
// members without checking first.
Json slotOf(const Json& options, const char* key) {
    const Json slot = jsonMember(options, key);
    return slot.is_object() ? slot : Json::object();
}

QString labelOf(const Json& slot) {
    const Json label = jsonMember(slot, "label");
    return label.is_null() ? QString() : textForm(label);
}

// The name stays as stored, without parsing, so refresh() can compare even a name that matches no
// known type.
QString typeTextOf(const Json& slot) {
    const Json type = jsonMember(slot, "type");
    return type.is_null() ? kNoType : textForm(type);
}

// classesDropdown counts as a choice type here although the dropdown of this card does not offer
// it.
bool isChoiceType(FormFieldType type) {
    return type == FormFieldType::dropdown || type == FormFieldType::classesDropdown ||
           type == FormFieldType::radioGroup || type == FormFieldType::checkboxGroup;
}

bool isAttachmentType(FormFieldType type) {
    return type == FormFieldType::image || type == FormFieldType::file || type == FormFieldType::fileAndImages;
}

std::vector<AppAnchorDropdownOption> typeChoices() {
    std::vector<AppAnchorDropdownOption> choices{{kNoType, ClassSelectorSettingsTexts::none()}};
    for (const FormFieldType type : kLegacySlotTypes) choices.push_back({formFieldTypeName(type), displayName(type)});
    return choices;
}

// Rounds to the nearest whole star: a stored 3.6 shows as 4, and a missing value as 5.
int shownStars(const Json& settings) {
    const std::optional<double> stored = asDouble(jsonMember(settings, "maxRating"));
    return static_cast<int>(std::lround(stored.value_or(5)));
}

}  // namespace

LegacySlotCard::LegacySlotCard(const char* slotKey, FieldOptionsUpdate update, QWidget* parent)
    : QWidget(parent),
      slotKey_(slotKey),
      update_(std::move(update)),
      title_(dialogText({}, DialogTextStyle::entryTitle, this)),
      type_(new AppAnchorDropdownField(typeChoices(), {}, {}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(title_);
    column->addWidget(type_);
    // The same in both languages.
    title_->setText(QLatin1String(slotKey) == QLatin1String("slotA") ? QStringLiteral("Slot A")
                                                                     : QStringLiteral("Slot B"));
    // A choice replaces the whole slot with a fresh one of the new type. Nothing is carried over:
    // a label typed for a rating is gone after choosing a dropdown, and the settings are the new
    // type's defaults.
    type_->setOnChanged([this](const QVariant& chosen) {
        const QString name = chosen.toString();
        if (name.isEmpty()) return;
        writeSlot(
            [name](Json& slot) {
                SlotConfig fresh;
                fresh.type = parseSlotFieldType(name);
                fresh.settings = SlotConfig::defaultSettingsFor(fresh.type);
                slot = fresh.toMap();
            },
            true);
    });
    retranslate();
}

// Keeps the widgets while the type name stays the same, so a refresh during typing does not
// destroy the field being typed in. The toggle and the label are updated on each refresh; the
// other parts take their values when they are built.
void LegacySlotCard::refresh(const Json& options) {
    const Json slot = slotOf(options, slotKey_);
    const QString typeText = typeTextOf(slot);
    type_->setValue(typeText);
    // built_ forces the first build, even if the stored type text happens to equal the initial
    // shownType_.
    if (!built_ || typeText != shownType_) buildTypeParts(slot);
    // Only a JSON true counts as required; a missing value or a text shows as off.
    if (required_) showSettingsToggle(*required_, jsonMember(slot, "required") == true);
    if (label_) showUnlessTyping(*label_, labelOf(slot));
}

// Deleting typeParts_ also deletes its child widgets, so the pointers to them are cleared at once.
// A new part needs its pointer reset here too, or retranslate() would use a deleted widget.
void LegacySlotCard::buildTypeParts(const Json& slot) {
    built_ = true;
    shownType_ = typeTextOf(slot);
    delete typeParts_;
    typeParts_ = nullptr;
    label_ = nullptr;
    required_ = nullptr;
    options_ = nullptr;
    optionsNote_ = nullptr;
    maxStarsCaption_ = nullptr;
    maxStars_ = nullptr;
    maxCount_ = nullptr;
    const std::optional<FormFieldType> type = parseSlotFieldType(shownType_);
    // With no recognised type the card keeps just its title and dropdown.
    if (!type) return;

    typeParts_ = new QWidget(this);
    auto* column = new QVBoxLayout(typeParts_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    label_ = makeSettingsTextField(nullptr, false, typeParts_);
    // The text is set before the signal is connected, so filling the field does not count as an
    // edit and writes nothing. The options and count fields below follow the same order.
    label_->setText(labelOf(slot));
    connect(label_, &AppTextField::textChanged, this,
            [this](const QString& text) { writeSlot([text](Json& stored) { stored["label"] = toJson(text); }, false); });
    column->addWidget(label_);
    // The click looks at the stored value when the change runs: true becomes false, and anything
    // else, including a missing value, becomes true.
    required_ = makeSettingsToggle(
        u"priority_high_outlined",
        [this] { writeSlot([](Json& stored) { stored["required"] = jsonMember(stored, "required") != true; }, true); },
        typeParts_);
    column->addWidget(required_, 0, Qt::AlignLeft);

    const Json settings = jsonMember(slot, "settings");
    if (isChoiceType(*type)) {
        options_ = outlinedTextField(4, 1, {}, nullptr, typeParts_);
        // The choices are edited as one per line: "Red" and "Blue" show as two lines, and
        // choicesFromOptionLines() turns the text back into a list.
        options_->setText(asStringList(jsonMember(settings, "choices")).join(QLatin1Char('\n')));
        optionsNote_ = dialogText({}, DialogTextStyle::small, typeParts_);
        connect(options_, &AppTextField::textChanged, this,
                [this](const QString& text) { writeSetting("choices", choicesFromOptionLines(text), false); });
        column->addWidget(options_);
        column->addWidget(optionsNote_);
    } else if (*type == FormFieldType::rating) {
        maxStarsCaption_ = dialogText({}, DialogTextStyle::body, typeParts_);
        // The slider works in doubles, so the value is rounded and stored as an integer: 7.0 is
        // written as 7.
        maxStars_ = new SliderPreview(2, 10, 1, shownStars(settings),
                                      [this](double value) {
                                          writeSetting("maxRating", static_cast<std::int64_t>(std::lround(value)), true);
                                      },
                                      typeParts_);
        maxStars_->slider()->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(maxStarsCaption_);
        column->addWidget(maxStars_);
    } else if (isAttachmentType(*type)) {
        maxCount_ = makeSettingsTextField(nullptr, false, typeParts_);
        const std::optional<std::int64_t> stored = asInt(jsonMember(settings, "maxCount"));
        maxCount_->setText(QString::number(stored.value_or(1)));
        maxCount_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        // Only a whole number above zero is written. An empty field, "0", "-2" or "3x" leaves the
        // stored count unchanged, so the user can clear the field and type a new number. The
        // digits hint above only advises the input method, so this check is still needed.
        connect(maxCount_, &AppTextField::textChanged, this, [this](const QString& text) {
            bool whole = false;
            const qlonglong count = trimUnicode(text).toLongLong(&whole);
            if (whole && count > 0) writeSetting("maxCount", static_cast<std::int64_t>(count), false);
        });
        column->addWidget(maxCount_);
    }
    // The cast holds because the constructor gives the card a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(typeParts_);
    // The new widgets have no captions or hints until this call.
    retranslate();
}

// The function passed on holds the key pointer and not this, so it does not touch the card when it
// runs. The key's text must outlive it, which the literals "slotA" and "slotB" do. It changes a
// copy of the slot and stores that back, leaving the other entries of the options alone.
void LegacySlotCard::writeSlot(std::function<void(Json& slot)> change, bool rebuild) {
    const char* key = slotKey_;
    update_(
        [key, change = std::move(change)](Json& options) {
            Json slot = slotOf(options, key);
            change(slot);
            options[key] = std::move(slot);
        },
        rebuild);
}

// Replaces one entry of the slot's settings and keeps the others; settings that are missing or not
// an object start as an empty object. The key pointer is kept as well, so pass a string literal.
void LegacySlotCard::writeSetting(const char* key, Json value, bool rebuild) {
    writeSlot(
        [key, value = std::move(value)](Json& slot) {
            const Json stored = jsonMember(slot, "settings");
            Json settings = stored.is_object() ? stored : Json::object();
            settings[key] = value;
            slot["settings"] = std::move(settings);
        },
        rebuild);
}

void LegacySlotCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is read at each paint, so a repaint picks up the scheme installed at that time.
    painter.setPen(QPen(installedColorScheme().outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen one unit wide is centred on its path, so the half-unit inset keeps the outline inside
    // the widget: at a width of 100 the path runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void LegacySlotCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void LegacySlotCard::retranslate() {
    using Texts = ClassSelectorSettingsTexts;
    // The selected value is saved before the choices are replaced and set again afterwards, so a
    // new language does not lose the selection.
    const QVariant shown = type_->value();
    type_->setChoices(typeChoices());
    type_->setValue(shown);
    type_->setLabelAndHint(Texts::selectFieldType(), {});
    // label_ and required_ are created together, so this one check covers both. The widgets that
    // only some types have are checked one by one below.
    if (!label_) return;
    const std::optional<FormFieldType> type = parseSlotFieldType(shownType_);
    label_->setLabelAndHint(Texts::fieldLabel(), displayName(type.value_or(FormFieldType::textInput)));
    required_->setText(Texts::requiredField());
    if (options_) options_->setLabelAndHint(Texts::options(), Texts::oneOptionPerLine());
    if (optionsNote_) optionsNote_->setText(Texts::enterEachOption());
    if (maxStarsCaption_) maxStarsCaption_->setText(tr("Maximum Stars"));
    if (maxStars_) maxStars_->slider()->setAccessibleName(tr("Maximum Stars"));
    if (maxCount_) maxCount_->setLabelAndHint(QStringLiteral("Max Count"), {});
}

}  // namespace sk
