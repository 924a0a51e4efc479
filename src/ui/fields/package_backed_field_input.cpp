/*
 * Builds the input widget that suits a field's type and decides when a shown one can stay. A key
 * made of field id, control name and mode, plus the start for date and time fields, stands for one
 * control. FieldInputSlot compares the new arguments' key with that of its current input, then
 * either updates that input or builds another and swaps it in. Locking is applied from outside,
 * after the controls exist.
 */
#include "ui/fields/package_backed_field_input.h"

#include "ui/fields/date_time_input_values.h"
#include "ui/fields/package_choice_inputs.h"
#include "ui/fields/package_date_time_input.h"
#include "ui/fields/package_number_input.h"
#include "ui/fields/package_text_input.h"

#include <QVBoxLayout>

namespace sk {
namespace {

// Stands in for types without a control, so that the builder returns a widget for every type.
class EmptyFieldInput final : public FieldInput {
public:
    // `args` is passed on without a move because the key is computed from it in the same call, and
    // the order in which arguments are evaluated is not fixed.
    EmptyFieldInput(FieldInputArgs args, QWidget* parent) : FieldInput(args, packageBackedFieldInputKey(args), parent) {
        setFixedSize(0, 0);
    }

protected:
    void argsUpdated(const FieldInputArgs&) override {}
};

QString controlName(FormFieldType type) {
    switch (type) {
    case FormFieldType::textInput: return QStringLiteral("text");
    case FormFieldType::number: return QStringLiteral("number");
    case FormFieldType::toggle: return QStringLiteral("toggle");
    case FormFieldType::checkbox: return QStringLiteral("checkbox");
    case FormFieldType::checkboxGroup: return QStringLiteral("checkbox-group");
    case FormFieldType::radioGroup: return QStringLiteral("radio");
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime: return QStringLiteral("datetime");
    default: return QStringLiteral("none");
    }
}

// The value shows; neither the pointer nor the keyboard reaches the controls.
void lock(QWidget* input) {
    // The mouse attribute covers the children too, but the focus policy belongs to each widget.
    // The loop reaches only children that exist now, so controls made later need another call.
    input->setAttribute(Qt::WA_TransparentForMouseEvents);
    input->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : input->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

QString packageBackedFieldInputKey(const FieldInputArgs& args) {
    QString key =
        QStringLiteral("package-%1-%2-%3").arg(args.field.id, controlName(args.field.type), modeName(args.mode));
    if (pickerKindFor(args.field.type)) {
        // A date field going from no value to a date changes its key's ending from "empty" to that
        // date, which makes the slot replace the control. Value changes of a toggle leave the key
        // alone and are updated in place.
        const std::optional<QDateTime> start = dateTimeInitialValue(args.field, args.value);
        key += QLatin1Char('-') +
               (start ? Timestamp::fromDateTime(*start).toLocal().toIso8601() : QStringLiteral("empty"));
    }
    return key;
}

FieldInput* buildPackageBackedFieldInput(FieldInputArgs args, const FieldInputEnvironment& environment,
                                         QWidget* parent) {
    // Read before the switch, which moves `args` away.
    const bool locked = args.mode == FieldDisplayMode::locked;
    FieldInput* input = nullptr;
    switch (args.field.type) {
    case FormFieldType::textInput: input = new PackageTextInput(std::move(args), environment, parent); break;
    case FormFieldType::number: input = new PackageNumberInput(std::move(args), environment, parent); break;
    case FormFieldType::toggle: input = new PackageToggleInput(std::move(args), parent); break;
    case FormFieldType::checkbox: input = new PackageCheckboxInput(std::move(args), parent); break;
    case FormFieldType::checkboxGroup: input = new PackageCheckboxGroupInput(std::move(args), parent); break;
    case FormFieldType::radioGroup: input = new PackageRadioGroupInput(std::move(args), parent); break;
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime: input = new PackageDateTimeInput(std::move(args), environment, parent); break;
    default: input = new EmptyFieldInput(std::move(args), parent); break;
    }
    if (locked) lock(input);
    return input;
}

// The lambda keeps a reference to `environment` and uses it at each build, so it must outlive the
// slot.
FieldInputSlot::FieldInputSlot(const FieldInputEnvironment& environment, QWidget* parent)
    : FieldInputSlot(packageBackedFieldInputKey,
                     [&environment](FieldInputArgs args, QWidget* owner) {
                         return buildPackageBackedFieldInput(std::move(args), environment, owner);
                     },
                     parent) {}

FieldInputSlot::FieldInputSlot(KeyOf keyOf, Build build, QWidget* parent)
    : QWidget(parent), keyOf_(std::move(keyOf)), build_(std::move(build)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void FieldInputSlot::showInput(FieldInputArgs args) {
    // The key and the mode are taken first because both paths below move `args` away.
    const QString key = keyOf_(args);
    const bool locked = args.mode == FieldDisplayMode::locked;
    if (input_ && input_->key() == key) {
        input_->updateArgs(std::move(args));
        if (locked) lock(input_);  // controls made anew for a changed field lock too
        return;
    }
    FieldInput* fresh = build_(std::move(args), this);
    // A `build_` given by the host need not lock its input; for package-backed ones this only
    // repeats what the builder did.
    if (locked) lock(fresh);
    if (input_) {
        layout()->replaceWidget(input_, fresh);
        // Deletion waits for the event loop, as this call may come from a signal of the old input
        // itself; until then it must not show beside the new one.
        input_->hide();
        input_->deleteLater();
    } else {
        layout()->addWidget(fresh);
    }
    // A QPointer turns null if the input is deleted elsewhere, and the next call then simply adds
    // a new one.
    input_ = fresh;
}

}  // namespace sk
