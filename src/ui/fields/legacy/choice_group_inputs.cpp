/*
 * Shows a field's stored choices as pressable chips or as disabled rows, and turns chip presses
 * into reported values. The base class lays the group out and updates it, while the two subclasses
 * decide what counts as selected, what a press reports and how a row looks. What is selected is
 * worked out from the current value in args(), so there is no separate list of selected choices to
 * keep in step.
 */
#include "ui/fields/legacy/choice_group_inputs.h"

#include "domain/common/text_form.h"
#include "ui/fields/legacy/clamped_text.h"
#include "ui/fields/legacy/selection_chip_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kSpaceAbove = 15;

bool takesInput(FieldDisplayMode mode) { return mode != FieldDisplayMode::locked && mode != FieldDisplayMode::readOnly; }

bool isTagStyle(const FormField& field) { return field.option("tagStyle") == Json(true); }

// The texts of a stored list as they are, neither trimmed nor de-duplicated; none for anything
// but a list.
QStringList storedTexts(const Json& value) {
    QStringList texts;
    if (!value.is_array()) return texts;
    for (const Json& item : value) texts.append(textForm(item));
    return texts;
}

QStringList valueList(const FieldInputArgs& args) { return args.value ? storedTexts(*args.value) : QStringList(); }

}  // namespace

// build() is not called here: it uses virtual methods that have no implementation until the
// subclass is being constructed. Each subclass constructor calls it instead.
LegacyChoiceGroupInput::LegacyChoiceGroupInput(FieldInputArgs args, const QString& key, SelectionChip::Kind chipKind,
                                               QWidget* parent)
    : FieldInput(std::move(args), key, parent), chipKind_(chipKind), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, kSpaceAbove, 0, 0);
    column_->setSpacing(0);
}

void LegacyChoiceGroupInput::build() {
    // The chips go later: one of them may be the chip whose press led here.
    while (QLayoutItem* item = column_->takeAt(0)) {
        // deleteLater() leaves the old widget alive until control returns to the event loop, so it
        // is hidden at once to keep it from showing beside the new ones. The layout item is a
        // separate object that takeAt() hands over, so it is deleted here.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old chips and rows are only waiting to be deleted, so nothing may reach them through
    // these members any more.
    chips_ = nullptr;
    rows_.clear();
    choices_ = storedTexts(args().field.option("choices"));
    if (isTagStyle(args().field)) {
        const bool interactive = takesInput(args().mode);
        chips_ = new SelectionChipLayout(
            [this, interactive](const QString& choice, int maxLabelWidth) {
                auto* chip = new SelectionChip(chipKind_, choice, maxLabelWidth, interactive);
                chip->setSelected(isSelected(choice));
                // `choice` is captured by value because the reference ends with this call. The
                // chip's state is read when the click arrives, not when the chip is made.
                connect(chip, &QAbstractButton::clicked, this,
                        [this, chip, choice] { chipPressed(choice, chip->isSelected()); });
                return chip;
            },
            choices_, args().field.option("oneColumn") == Json(true), this);
        column_->addWidget(chips_);
        return;
    }
    for (const QString& choice : choices_) {
        // buildRow() returns the widget to lay out and sets `control` to the button that shows the
        // state: the same widget for a radio row, a box inside the row for a checkbox.
        QAbstractButton* control = nullptr;
        column_->addWidget(buildRow(choice, control));
        control->setEnabled(false);
        rows_.push_back(control);
    }
    showSelection();
}

void LegacyChoiceGroupInput::showSelection() {
    if (chips_) {
        for (QWidget* chip : chips_->chips()) {
            // The cast holds because the factory in build() makes nothing but SelectionChip
            // objects.
            auto* selectionChip = static_cast<SelectionChip*>(chip);
            selectionChip->setSelected(isSelected(selectionChip->text()));
        }
        chips_->updateGeometry();
        return;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // rows_[i] belongs to choices_[i], as build() fills both in the same order. Signals are
        // blocked because showing a value is not a change by the user.
        const QSignalBlocker quiet(rows_[i]);
        rows_[i]->setChecked(isSelected(choices_[static_cast<qsizetype>(i)]));
    }
}

void LegacyChoiceGroupInput::argsUpdated(const FieldInputArgs& previous) {
    // The field carries the choices and the style, and the mode decides whether chips take input,
    // so either one needs new widgets. A change of value alone keeps the existing ones.
    if (!(previous.field == args().field) || previous.mode != args().mode) return build();
    showSelection();
}

FieldRadioGroupInput::FieldRadioGroupInput(FieldInputArgs args, const QString& key, QWidget* parent)
    : LegacyChoiceGroupInput(std::move(args), key, SelectionChip::Kind::choice, parent) {
    build();
}

bool FieldRadioGroupInput::isSelected(const QString& choice) const {
    return args().value && jsonString(*args().value) == choice;
}

void FieldRadioGroupInput::chipPressed(const QString& choice, bool wasSelected) {
    if (!wasSelected) reportChange(toJson(choice));
}

QWidget* FieldRadioGroupInput::buildRow(const QString& choice, QAbstractButton*& control) {
    auto* radio = new QRadioButton(choice, this);
    // Radio buttons with the same parent are exclusive by default, and Qt then refuses to uncheck
    // the checked one. Turned off, a cleared value can uncheck every row, and two equal choices
    // can both be checked.
    radio->setAutoExclusive(false);
    control = radio;
    return radio;
}

FieldCheckboxGroupInput::FieldCheckboxGroupInput(FieldInputArgs args, const QString& key, QWidget* parent)
    : LegacyChoiceGroupInput(std::move(args), key, SelectionChip::Kind::filter, parent) {
    build();
}

bool FieldCheckboxGroupInput::isSelected(const QString& choice) const { return valueList(args()).contains(choice); }

void FieldCheckboxGroupInput::chipPressed(const QString& choice, bool wasSelected) {
    QStringList list = valueList(args());
    // From ["A", "Old"], pressing an unselected "B" reports ["A", "Old", "B"], and pressing "A"
    // reports ["Old"]. The contains() test keeps a text from being added twice.
    if (wasSelected) list.removeOne(choice);
    else if (!list.contains(choice)) list.append(choice);
    Json reported = Json::array();
    for (const QString& text : list) reported.push_back(toJson(text));
    reportChange(reported);
}

QWidget* FieldCheckboxGroupInput::buildRow(const QString& choice, QAbstractButton*& control) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->setSpacing(8);
    layout->addWidget(new ClampedTextLabel(choice, 3, row), 1);
    auto* box = new QCheckBox(row);
    // The box has no text of its own, as the label beside it is a separate widget, so the choice
    // is given to it as its accessible name.
    box->setAccessibleName(choice);
    layout->addWidget(box, 0, Qt::AlignTop);
    control = box;
    return row;
}

}  // namespace sk
