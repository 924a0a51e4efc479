/*
 * Implements the inputs whose value is picked rather than typed: a toggle, a checkbox, a group of
 * checkboxes and a group of radio buttons. Each takes its state from the arguments and passes the
 * user's changes to reportChange(). argsUpdated() writes new arguments into the controls with
 * their signals blocked, so a value set by the host is not reported back to it. The two groups
 * make their controls anew when the field itself changed, and show a rule message only once the
 * user has changed something.
 */
#include "ui/fields/package_choice_inputs.h"

#include "domain/common/option_readers.h"
#include "domain/schema/field_value_normalization.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/field_input_rules.h"
#include "ui/fields/package_backed_field_input.h"
#include "ui/widgets/buttons/switch_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sk {
namespace {

// A missing value counts as off, and so does one that is not a boolean, such as the text "true".
bool startsOn(const FieldInputArgs& args) {
    const std::optional<Json> value = startingValue(args);
    return value && value->is_boolean() && value->get<bool>();
}

QVBoxLayout* columnOf(QWidget* widget) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    return column;
}

QLabel* errorLine(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SchemeColors::of(parent).error);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->hide();
    return label;
}

void showMessage(QLabel* line, const std::optional<QString>& message) {
    line->setText(message.value_or(QString()));
    line->setVisible(message.has_value());
}

// The starting value in its stored form, as the normalisation keeps it for the field.
std::optional<Json> normalizedStart(const FieldInputArgs& args) {
    const std::optional<Json> value = startingValue(args);
    if (!value) return std::nullopt;
    return normalizeFieldValueForPersistence(args.field, *value);
}

// Ticks are matched against the normalised value, and a field without a start gives an empty list.
QStringList startingSelection(const FieldInputArgs& args) {
    const std::optional<Json> value = normalizedStart(args);
    return value ? asStringList(*value) : QStringList();
}

std::optional<QString> startingChoice(const FieldInputArgs& args) {
    const std::optional<Json> value = normalizedStart(args);
    return value ? jsonString(*value) : std::nullopt;
}

// takeAt() hands over only the layout item, so its widget is deleted separately. The error line
// sits in the same column and goes too, which leaves error_ invalid until build() makes a new one.
void takeOutWidgets(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

PackageToggleInput::PackageToggleInput(FieldInputArgs args, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent),
      switch_(new SwitchButton(trimmedString(this->args().field.option("toggleName")).value_or(QString()), this)) {
    columnOf(this)->addWidget(switch_);
    switch_->setChecked(startsOn(this->args()));
    // Connected after the starting state is set, so that state is not reported as a change. The
    // constructor's parameter hides the args() method, hence `this->args()`.
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) { reportChange(Json(on)); });
}

void PackageToggleInput::argsUpdated(const FieldInputArgs&) {
    const QSignalBlocker quiet(switch_);
    switch_->setText(trimmedString(args().field.option("toggleName")).value_or(QString()));
    switch_->setChecked(startsOn(args()));
    switch_->updateGeometry();
}

namespace {

// A "checkedLabel" wins over the field's label; with neither, the box has no text.
QString checkboxTitle(const FormField& field) {
    if (std::optional<QString> checked = trimmedString(field.option("checkedLabel"))) return *checked;
    return field.label.value_or(QString());
}

}  // namespace

PackageCheckboxInput::PackageCheckboxInput(FieldInputArgs args, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent),
      checkbox_(new QCheckBox(checkboxTitle(this->args().field), this)) {
    columnOf(this)->addWidget(checkbox_);
    checkbox_->setChecked(startsOn(this->args()));
    connect(checkbox_, &QCheckBox::toggled, this, [this](bool on) { reportChange(Json(on)); });
}

void PackageCheckboxInput::argsUpdated(const FieldInputArgs&) {
    const QSignalBlocker quiet(checkbox_);
    checkbox_->setText(checkboxTitle(args().field));
    checkbox_->setChecked(startsOn(args()));
}

PackageCheckboxGroupInput::PackageCheckboxGroupInput(FieldInputArgs args, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent), column_(columnOf(this)) {
    build();
}

// Runs at construction and after a change of field. boxes_ and choices_ must keep the same order
// and length, since selected() and argsUpdated() pair them by index.
void PackageCheckboxGroupInput::build() {
    takeOutWidgets(column_);
    boxes_.clear();
    choices_ = fieldChoiceList(args().field);
    const QStringList selection = startingSelection(args());
    for (const QString& choice : choices_) {
        auto* box = new QCheckBox(choice, this);
        // With choices A, B, C and a start of C, A, the first and third boxes are ticked. A stored
        // entry that is no longer a choice ticks nothing and is missing from the next report.
        box->setChecked(selection.contains(choice));
        column_->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &PackageCheckboxGroupInput::onToggled);
        boxes_.push_back(box);
    }
    error_ = errorLine(this);
    column_->addWidget(error_);
    // The new error line starts hidden, so a message the user already had is worked out again.
    if (interacted_) showError();
}

// The result follows the order of the choices, not the order of ticking: C ticked before A still
// gives A, C.
QStringList PackageCheckboxGroupInput::selected() const {
    QStringList ticked;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked()) ticked.append(choices_[static_cast<qsizetype>(i)]);
    return ticked;
}

// isVisibleTo() ignores whether the input itself is on screen, so the message can be read before
// the window shows.
QString PackageCheckboxGroupInput::errorText() const { return error_->isVisibleTo(this) ? error_->text() : QString(); }

void PackageCheckboxGroupInput::onToggled() {
    interacted_ = true;
    showError();
    // With nothing ticked the report is an empty array, not an absent value.
    Json list = Json::array();
    for (const QString& choice : selected()) list.push_back(toJson(choice));
    reportChange(list);
}

void PackageCheckboxGroupInput::showError() {
    // Rules apply only in fill mode; in any other mode the line is emptied and hidden.
    if (args().mode != FieldDisplayMode::fill) return showMessage(error_, std::nullopt);
    showMessage(error_, checkboxGroupRuleMessage(args().field, selected()));
}

void PackageCheckboxGroupInput::argsUpdated(const FieldInputArgs& previous) {
    // Compares the whole field, so a change in any part that its equality covers makes the boxes
    // anew, with ticks from the new arguments.
    if (!(previous.field == args().field)) return build();
    const QStringList selection = startingSelection(args());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const QSignalBlocker quiet(boxes_[i]);
        boxes_[i]->setChecked(selection.contains(choices_[static_cast<qsizetype>(i)]));
    }
    // The blocked signals skipped onToggled(), so the message is brought up to date here.
    if (interacted_) showError();
}

PackageRadioGroupInput::PackageRadioGroupInput(FieldInputArgs args, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent), column_(columnOf(this)) {
    build();
}

void PackageRadioGroupInput::build() {
    takeOutWidgets(column_);
    buttons_.clear();
    // A button group does not own its buttons; takeOutWidgets() has already deleted them. Deleting
    // the group also ends its old connection, so each choice is still handled once after a
    // rebuild.
    delete group_;
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    choices_ = fieldChoiceList(args().field);
    const std::optional<QString> choice = startingChoice(args());
    for (const QString& text : choices_) {
        auto* button = new QRadioButton(text, this);
        // An absent choice equals no text, so without a start no button is checked.
        button->setChecked(choice == text);
        group_->addButton(button);
        column_->addWidget(button);
        buttons_.push_back(button);
    }
    // Moving from A to B toggles both buttons, A off and B on. Acting only on the second gives one
    // report per choice, at a time when chosen() already finds B.
    connect(group_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) onChosen();
    });
    error_ = errorLine(this);
    column_->addWidget(error_);
    if (interacted_) showError();
}

std::optional<QString> PackageRadioGroupInput::chosen() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return choices_[static_cast<qsizetype>(i)];
    return std::nullopt;
}

QString PackageRadioGroupInput::errorText() const { return error_->isVisibleTo(this) ? error_->text() : QString(); }

void PackageRadioGroupInput::onChosen() {
    interacted_ = true;
    showError();
    const std::optional<QString> choice = chosen();
    reportChange(choice ? std::optional<Json>(toJson(*choice)) : std::nullopt);
}

void PackageRadioGroupInput::showError() {
    if (args().mode != FieldDisplayMode::fill) return showMessage(error_, std::nullopt);
    // The rule gets the choices as well as the chosen text, which is absent while no button is
    // checked.
    showMessage(error_, singleChoiceRuleMessage(args().field, choices_, chosen()));
}

void PackageRadioGroupInput::argsUpdated(const FieldInputArgs& previous) {
    if (!(previous.field == args().field)) return build();
    const std::optional<QString> choice = startingChoice(args());
    const QSignalBlocker quiet(group_);
    // An exclusive group refuses to uncheck its checked button, so going from a choice to none
    // would leave the old one marked. Exclusivity returns after the loop, when at most the
    // matching choice is checked.
    group_->setExclusive(false);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QSignalBlocker quietButton(buttons_[i]);
        buttons_[i]->setChecked(choice == choices_[static_cast<qsizetype>(i)]);
    }
    group_->setExclusive(true);
    if (interacted_) showError();
}

}  // namespace sk
