#include "ui/field_settings/class_selector/choice_slot_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_settings_rules.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

QStringList choicesOf(const ClassSelectorFieldConfig& config) { return asStringList(jsonMember(config.settings, "choices")); }

QStringList defaultChoicesOf(const ClassSelectorFieldConfig& config) { return asStringList(config.defaultValue()); }


std::vector<AppAnchorDropdownOption> defaultDropdownChoices(const QStringList& choices) {
    std::vector<AppAnchorDropdownOption> shown{{QVariant(), ClassSelectorSettingsTexts::none()}};
    for (const QString& choice : choices) shown.push_back({choice, choice});
    return shown;
}

}  // namespace

ChoiceSlotSettings::ChoiceSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write,
                                       QWidget* parent)
    : SlotSettingsView(parent),
      type_(config.type),
      write_(std::move(write)),
      options_(outlinedTextField(4, 1, {}, nullptr, this)),
      optionsNote_(dialogText({}, DialogTextStyle::small, this)) {
    const bool dropdown = type_ == ClassSelectorFieldType::dropdown;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (dropdown) {
        note_ = dialogText({}, DialogTextStyle::small, this);
        column->addWidget(note_);
    }
    options_->setText(optionLinesOf(config.settings));
    auto* optionsColumn = new QVBoxLayout;
    optionsColumn->setSpacing(4);
    optionsColumn->addWidget(options_);
    optionsColumn->addWidget(optionsNote_);
    column->addLayout(optionsColumn);
    // A dropdown's choices decide what its default dropdown offers, so they refresh the view.
    connect(options_, &AppTextField::textChanged, this, [this, dropdown](const QString& text) {
        write_([choices = choicesFromOptionLines(text)](Json& settings) { settings["choices"] = choices; }, dropdown);
    });

    if (dropdown) {
        defaultDropdown_ = new AppAnchorDropdownField(defaultDropdownChoices(choicesOf(config)), {}, {}, this);
        defaultDropdown_->setOnChanged([this](const QVariant& chosen) {
            const QString choice = chosen.toString();
            write_([choice](Json& settings) { writeTypedDefault(settings, choice); }, true);
        });
        column->addWidget(defaultDropdown_);
    } else {
        auto* toggles = new QHBoxLayout;
        toggles->setSpacing(8);
        allowOnlyOne_ = makeSettingsToggle(
            u"looks_one",
            [this] {
                const bool on = !allowOnlyOne_->isSelected();
                write_([on](Json& settings) { writeAllowOnlyOne(settings, on); }, true);
            },
            this);
        tagStyle_ = makeSettingsToggle(
            u"sell",
            [this] {
                const bool on = !tagStyle_->isSelected();
                write_([on](Json& settings) { writeSlotFlag(settings, "tagStyle", on); }, true);
            },
            this);
        toggles->addWidget(allowOnlyOne_);
        toggles->addWidget(tagStyle_);
        toggles->addStretch(1);
        column->addLayout(toggles);
        defaultCaption_ = dialogText({}, DialogTextStyle::body, this);
        column->addWidget(defaultCaption_);
    }
    retranslate();
    refresh(config);
}

void ChoiceSlotSettings::refresh(const ClassSelectorFieldConfig& config) {
    if (defaultDropdown_) {
        defaultDropdown_->setChoices(defaultDropdownChoices(choicesOf(config)));
        const Json chosen = config.defaultValue();
        defaultDropdown_->setValue(chosen.is_string() ? QVariant(textForm(chosen)) : QVariant());
        return;
    }
    showSettingsToggle(*allowOnlyOne_, slotFlagOn(config.settings, "allowOnlyOne"));
    showSettingsToggle(*tagStyle_, slotFlagOn(config.settings, "tagStyle"));
    showMultiCheckboxDefault(config);
}

void ChoiceSlotSettings::showMultiCheckboxDefault(const ClassSelectorFieldConfig& config) {
    const QStringList choices = choicesOf(config);
    const bool asTags = slotFlagOn(config.settings, "tagStyle");
    if (!defaultChoices_ || choices != shownChoices_ || asTags != shownAsTags_) {
        // Made anew only when the choices or their look change, so the focus stays on a ticked box.
        delete defaultChoices_;
        checkboxes_.clear();
        chips_.clear();
        shownChoices_ = choices;
        shownAsTags_ = asTags;
        defaultChoices_ = new QWidget(this);
        if (asTags) {
            auto* flow = new FlowLayout(defaultChoices_, 8, 8);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const QString& choice : choices) {
                ToggleTextButton* chip = makeSettingsToggle(
                    {}, [this, choice] { selectDefault(choice, !chips_.at(shownChoices_.indexOf(choice))->isSelected()); },
                    defaultChoices_);
                chip->setText(choice);
                flow->addWidget(chip);
                chips_.append(chip);
            }
        } else {
            auto* rows = new QVBoxLayout(defaultChoices_);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(4);
            for (const QString& choice : choices) {
                auto* row = new QHBoxLayout;
                auto* text = new ElidedTextLabel(choice, 3, QPalette::WindowText, defaultChoices_);
                auto* box = new QCheckBox(defaultChoices_);
                box->setAccessibleName(choice);
                connect(box, &QCheckBox::clicked, this, [this, choice](bool ticked) { selectDefault(choice, ticked); });
                row->addWidget(text, 1);
                row->addWidget(box, 0, Qt::AlignVCenter);
                rows->addLayout(row);
                checkboxes_.append(box);
            }
        }
        static_cast<QVBoxLayout*>(layout())->addWidget(defaultChoices_);
    }
    const QStringList chosen = defaultChoicesOf(config);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const bool on = chosen.contains(choices.at(i));
        if (asTags) {
            showSettingsToggle(*chips_.at(i), on);
        } else {
            checkboxes_.at(i)->setChecked(on);
        }
    }
}

void ChoiceSlotSettings::selectDefault(const QString& choice, bool selected) {
    write_(
        [choice, selected](Json& settings) {
            const QStringList current = asStringList(slotDefaultOf(ClassSelectorFieldType::multiCheckbox, settings));
            const bool onlyOne = jsonMember(settings, "allowOnlyOne") == true;
            Json next = Json::array();
            for (const QString& item : defaultChoicesAfterSelection(current, choice, selected, onlyOne))
                next.push_back(toJson(item));
            settings["defaultValue"] = std::move(next);
        },
        true);
}

void ChoiceSlotSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    SlotSettingsView::changeEvent(event);
}

void ChoiceSlotSettings::retranslate() {
    if (note_) note_->setText(tr("Stores one dropdown per student. Edit the options below."));
    options_->setLabelAndHint(ClassSelectorSettingsTexts::options(), ClassSelectorSettingsTexts::oneOptionPerLine());
    optionsNote_->setText(ClassSelectorSettingsTexts::enterEachOption());
    if (defaultDropdown_) {
        defaultDropdown_->setLabelAndHint(ClassSelectorSettingsTexts::defaultValue(), {});
        QVariant shown = defaultDropdown_->value();
        std::vector<AppAnchorDropdownOption> choices = defaultDropdown_->choices();
        if (!choices.empty()) choices.front().label = ClassSelectorSettingsTexts::none();
        defaultDropdown_->setChoices(std::move(choices));
        defaultDropdown_->setValue(shown);
    }
    if (allowOnlyOne_) allowOnlyOne_->setText(tr("Allow Only One"));
    if (tagStyle_) tagStyle_->setText(tr("Tag Style"));
    if (defaultCaption_) defaultCaption_->setText(ClassSelectorSettingsTexts::defaultValue());
}

}  // namespace sk
