/*
 * Runs a text field that lets through only the characters a number field allows and reports each
 * edit to the host in the form the number rules give it. Edits go from the text field through
 * validation to the host. Values from the host come back through the args and are written by a
 * deferred sync, with a flag raised so that they are not reported as edits.
 */
#include "ui/fields/package_number_input.h"

#include "ui/fields/character_filter.h"
#include "ui/fields/field_input_rules.h"
#include "ui/fields/package_backed_field_input.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sk {

PackageNumberInput::PackageNumberInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent)
    : FieldInput(args, packageBackedFieldInputKey(args), parent), environment_(environment) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The constructor parameter hides the method of the same name, hence the explicit this.
    buildControls(startingText(this->args()));
}

void PackageNumberInput::buildControls(const QString& text) {
    delete textField_;
    delete filter_;
    const FormField& field = args().field;
    filter_ = new CharacterFilter(numberInputCharacterClass(field), this);
    AppTextField::Options options;
    // On a rebuild this is the text typed so far, which must pass the new filter as the field's
    // options may have changed.
    options.initialValue = filter_->filtered(text);
    options.decoration = outlinedInputDecoration(field);
    options.inputMethodHints = Qt::ImhFormattedNumbersOnly;
    options.inputFormatter = filter_;
    if (args().mode == FieldDisplayMode::fill) options.validator = numberValidatorFor(field);
    textField_ = new AppTextField(options, this);
    layout()->addWidget(textField_);
    textField_->input()->installEventFilter(this);
    connect(textField_, &AppTextField::textChanged, this, &PackageNumberInput::onTextChanged);
}

void PackageNumberInput::onTextChanged(const QString& text) {
    // Text written by the sync also arrives here and would otherwise be reported back to the host.
    if (applyingExternalValue_) return;
    if (args().mode == FieldDisplayMode::fill) textField_->validate();
    reportChange(numberInputReportedValue(text));
}

void PackageNumberInput::argsUpdated(const FieldInputArgs& previous) {
    if (!(previous.field == args().field)) {
        // The rebuild destroys the focused widget, so focus is read before it and given to the new
        // one after.
        const bool hadFocus = textField_->input()->hasFocus();
        buildControls(textField_->text());
        if (hadFocus) textField_->input()->setFocus();
    }
    DeferredTextSyncOptions options;
    // Not while the teacher types: "1." reads as 1.0, and "007" as 7.
    options.focusNode = textField_->input();
    options.beforeSet = [this] { applyingExternalValue_ = true; };
    options.afterSet = [this] { applyingExternalValue_ = false; };
    options.scheduler = &environment_.frames;
    scheduleDeferredTextControllerSync(this, textField_->lineEdit(), startingText(args()), options);
}

bool PackageNumberInput::eventFilter(QObject* watched, QEvent* event) {
    // The press is only noted, not consumed, so the line edit still places its caret.
    if (textField_ && watched == textField_->input() && event->type() == QEvent::MouseButtonPress) reportInteraction();
    return FieldInput::eventFilter(watched, event);
}

}  // namespace sk
