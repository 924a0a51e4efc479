/*
 * Edits a slot's star choices without holding a state of its own beyond the configuration last
 * given. A control's change goes through writeSetting(), which alters a copy, normalises it and
 * reports it; the display follows only when the owner answers with setConfig(). Options are read
 * from the settings afresh for each operation and matched by id, so an operation that waited for a
 * dialog or a queued signal still works on the current list. The cards are the one costly part and
 * are rebuilt only when the options differ.
 */
#include "ui/field_settings/class_selector/class_selector_star_choices_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "ui/class_selector/star_choice_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/star_choice_card.h"
#include "ui/field_settings/class_selector/star_choice_color_picker.h"
#include "ui/field_settings/class_selector/star_choice_option_dialog.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

// The order counts, so a moved option makes the lists differ; lists of unequal length differ too.
bool sameOptions(const QList<ClassSelectorStarChoiceOption>& a, const QList<ClassSelectorStarChoiceOption>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.toMap() == y.toMap(); });
}

std::optional<std::uint32_t> emptyStarColorOf(const ClassSelectorFieldConfig& config) {
    return normalizeClassSelectorColorValue(jsonMember(config.settings, "emptyOutlineColorValue"));
}

}  // namespace

ClassSelectorStarChoicesSettings::ClassSelectorStarChoicesSettings(Args args, DesktopSeam& desktop, UuidSource& ids,
                                                                   QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      desktop_(desktop),
      ids_(ids),
      explanation_(dialogText({}, DialogTextStyle::small, this)),
      count_(dialogText({}, DialogTextStyle::body, this)),
      limit_(dialogText({}, DialogTextStyle::error, this)),
      empty_(dialogText({}, DialogTextStyle::small, this)),
      cardHolder_(new QWidget(this)),
      cardFlow_(new FlowLayout(cardHolder_, 8, 8)),
      emptyStarHeading_(dialogText({}, DialogTextStyle::entryTitle, this)),
      emptyStarHint_(dialogText({}, DialogTextStyle::small, this)),
      emptyStarColor_(new StarChoiceColorPicker(emptyStarColorOf(args_.config), desktop,
                                                [this](std::optional<std::uint32_t> color) {
                                                    writeSetting("emptyOutlineColorValue", color ? Json(*color) : Json());
                                                },
                                                this)),
      defaultHeading_(dialogText({}, DialogTextStyle::entryTitle, this)),
      default_(new AppAnchorDropdownField({}, {}, {}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(explanation_);
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(12);
    // The stretch gives the count the spare width, which puts the button at the end of the row.
    countRow->addWidget(count_, 1);
    if (args_.allowAdd) {
        add_ = new QPushButton(this);
        add_->setIcon(materialIcon(u"add", installedColorScheme().onPrimary));
        applyButtonRole(*add_, ButtonRole::filled);
        connect(add_, &QPushButton::clicked, this, &ClassSelectorStarChoicesSettings::addOption);
        countRow->addWidget(add_);
    }
    column->addLayout(countRow);
    QFont emphasised = limit_->font();
    emphasised.setWeight(QFont::DemiBold);
    limit_->setFont(emphasised);
    column->addWidget(limit_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMargin(16);
    empty_->setAutoFillBackground(true);
    empty_->setBackgroundRole(QPalette::AlternateBase);
    column->addWidget(empty_);
    cardFlow_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cardHolder_);
    column->addWidget(emptyStarHeading_);
    column->addWidget(emptyStarHint_);
    column->addWidget(emptyStarColor_);
    column->addWidget(defaultHeading_);
    column->addWidget(default_);
    // "None" carries an invalid QVariant and is written as null; the other choices carry an
    // option's id.
    default_->setOnChanged([this](const QVariant& chosen) {
        writeSetting("defaultValue", chosen.isValid() ? toJson(chosen.toString()) : Json());
    });
    retranslate();
    // Uses the member, since the parameter was moved from. retranslate() has already filled the
    // texts, the count and the default, and this adds the cards.
    setConfig(args_.config);
}

// The only place the held configuration is replaced. Until the owner passes a reported change back
// here, the controls show the old configuration and a further change starts from it, losing the
// one before.
void ClassSelectorStarChoicesSettings::setConfig(const ClassSelectorFieldConfig& config) {
    args_.config = config;
    emptyStarColor_->setColor(emptyStarColorOf(config));
    showCards();
    showCountAndDefault();
}

QList<ClassSelectorStarChoiceOption> ClassSelectorStarChoicesSettings::options() const {
    return classSelectorStarChoiceOptionsFromSettings(args_.config.settings);
}

void ClassSelectorStarChoicesSettings::addOption() {
    // Checked here as well as by the disabled button, because the method can be called directly.
    if (options().size() >= kMaxClassSelectorStarChoiceOptions) return;
    // The editor may be destroyed while the dialog is open, so `self` is tested before any member
    // is used again.
    const QPointer<ClassSelectorStarChoicesSettings> self(this);
    const auto answer = StarChoiceOptionDialog::ask(this, std::nullopt, false, desktop_, ids_);
    if (!self || !answer || !answer->option) return;
    // Read again after the dialog, as setConfig() may have brought other options in the meantime.
    QList<ClassSelectorStarChoiceOption> next = options();
    next.append(*answer->option);
    writeOptions(next);
}

// Replaces the option in its place in the list, keeping the order. An id that names no option
// opens no dialog, and a cancelled dialog writes nothing.
void ClassSelectorStarChoicesSettings::editOption(const QString& id) {
    const QList<ClassSelectorStarChoiceOption> current = options();
    const auto found = std::find_if(current.begin(), current.end(), [&id](const auto& option) { return option.id == id; });
    if (found == current.end()) return;
    const QPointer<ClassSelectorStarChoicesSettings> self(this);
    const auto answer = StarChoiceOptionDialog::ask(this, *found, args_.allowDelete, desktop_, ids_);
    if (!self || !answer) return;
    if (answer->deleted) {
        removeOption(id);
        return;
    }
    if (!answer->option) return;
    // The list is read again after the dialog. If the option has gone by then, the loop matches
    // nothing and the edit is dropped instead of bringing the option back.
    QList<ClassSelectorStarChoiceOption> next = options();
    for (ClassSelectorStarChoiceOption& option : next) {
        if (option.id == id) option = *answer->option;
    }
    writeOptions(next);
}

// Asks for no confirmation. An unknown id leaves the list as it is, though the configuration is
// still reported.
void ClassSelectorStarChoicesSettings::removeOption(const QString& id) {
    QList<ClassSelectorStarChoiceOption> next = options();
    next.removeIf([&id](const ClassSelectorStarChoiceOption& option) { return option.id == id; });
    writeOptions(next);
}

// Both positions refer to the list before the move: with A, B, C, reorder(0, 2) gives B, C, A. A
// position outside the list, or a move to the same place, reports nothing.
void ClassSelectorStarChoicesSettings::reorder(int from, int to) {
    QList<ClassSelectorStarChoiceOption> next = options();
    if (from < 0 || from >= next.size() || to < 0 || to >= next.size() || from == to) return;
    next.move(from, to);
    writeOptions(next);
}

void ClassSelectorStarChoicesSettings::writeOptions(const QList<ClassSelectorStarChoiceOption>& options) {
    Json list = Json::array();
    for (const ClassSelectorStarChoiceOption& option : options) list.push_back(option.toMap());
    writeSetting("options", list);
}

// Every change of the editor ends here. Normalising the whole configuration, not just the one key,
// lets a change of the options also settle a default that depended on them. A null value clears
// the setting.
void ClassSelectorStarChoicesSettings::writeSetting(const char* key, const Json& value) {
    ClassSelectorFieldConfig next = args_.config;
    next.settings[key] = value;
    next = next.normalized();
    if (args_.onChanged) args_.onChanged(next);
}

void ClassSelectorStarChoicesSettings::showCards() {
    const QList<ClassSelectorStarChoiceOption> current = options();
    empty_->setVisible(current.isEmpty());
    cardHolder_->setVisible(!current.isEmpty());
    // A refresh that changes only the colour or the default stops here, so the cards and the
    // keyboard focus stay as they are.
    if (sameOptions(current, shownOptions_) && cards_.size() == current.size()) return;
    shownOptions_ = current;
    // The focus goes back to the card of the same option once the cards are made again.
    QString focusedId;
    for (StarChoiceCard* card : std::as_const(cards_)) {
        if (card->hasFocus()) focusedId = card->option().id;
        delete card;
    }
    cards_.clear();
    // With fewer than two options there is nowhere to move a card.
    const bool reorderable = args_.allowReorder && current.size() >= 2;
    for (const ClassSelectorStarChoiceOption& option : current) {
        auto* card = new StarChoiceCard(option, args_.allowDelete, reorderable, cardHolder_);
        cardFlow_->addWidget(card);
        cards_.append(card);
        // The handlers hold a copy of the id, not the card or its position, so a queued call still
        // finds the right option after the cards were rebuilt.
        const QString id = option.id;
        // Queued: the dialog and the write may remove the card whose signal runs them.
        connect(card, &StarChoiceCard::editRequested, this, [this, id] { editOption(id); }, Qt::QueuedConnection);
        connect(card, &StarChoiceCard::removeChosen, this, [this, id] { removeOption(id); }, Qt::QueuedConnection);
        if (id == focusedId) card->setFocus();
    }
}

// Run for a new configuration and for a new language, because the count line and the "None" choice
// depend on both.
void ClassSelectorStarChoicesSettings::showCountAndDefault() {
    const QList<ClassSelectorStarChoiceOption> current = options();
    const int count = static_cast<int>(current.size());
    //: %1 is the number of options, %2 the number of pages they fill.
    count_->setText(tr("%1 options, %2 pages").arg(count).arg(classSelectorStarChoicesPageCount(count)));
    const bool full = count >= kMaxClassSelectorStarChoiceOptions;
    if (add_) add_->setEnabled(!full);
    // Without an add button the limit is of no interest, so the line stays hidden even for a full
    // list.
    limit_->setVisible(add_ && full);
    std::vector<AppAnchorDropdownOption> choices{{QVariant(), ClassSelectorSettingsTexts::none()}};
    for (const ClassSelectorStarChoiceOption& option : current)
        choices.push_back({option.id, StarChoiceTexts::displayValue(option.value)});
    // The choices go in before the value, so that the value is set against the current options.
    default_->setChoices(std::move(choices));
    const Json chosen = args_.config.defaultValue();
    // A default that is not a string shows as "None".
    default_->setValue(chosen.is_string() ? QVariant(textForm(chosen)) : QVariant());
}

void ClassSelectorStarChoicesSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void ClassSelectorStarChoicesSettings::retranslate() {
    explanation_->setText(tr("Use structured choice cards with optional symbols and outline colors. Student values "
                             "store the choice id while the UI always resolves the full choice object."));
    if (add_) add_->setText(tr("Add Option"));
    // The 45 is written out in this text and the next one, while the checks use
    // kMaxClassSelectorStarChoiceOptions; they have to be changed together.
    limit_->setText(tr("Max 45 options reached"));
    empty_->setText(tr("No options yet. Add up to 45 star choices."));
    emptyStarHeading_->setText(tr("Empty Star"));
    emptyStarHint_->setText(tr("Optional. Leave clear to use the theme outline color."));
    defaultHeading_->setText(ClassSelectorSettingsTexts::defaultValue());
    default_->setLabelAndHint(ClassSelectorSettingsTexts::defaultValue(), {});
    showCountAndDefault();
}

}  // namespace sk
