/*
 * Keeps one text in step between a controller and the input that currently shows it. Typing
 * reaches the controller through takeTyped, and a change of the controller's text reaches the
 * input through showControllerText. Both directions stop when the texts are equal, which ends the
 * echo each change would otherwise start. The binding also filters the input's events to report
 * focus and handle keys.
 */
#include "ui/field_settings/settings_text_controller.h"

#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace sk {

SettingsTextController::SettingsTextController(QString text, QObject* parent) : QObject(parent), text_(std::move(text)) {}

// The early return matters for the binding: without it an unchanged text would be signalled again.
void SettingsTextController::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    Q_EMIT textChanged();
}

// input_ is a QPointer, so a deleted input reads as null here.
bool SettingsTextController::hasFocus() const { return input_ && input_->hasFocus(); }

void SettingsTextController::unfocus() {
    if (hasFocus()) input_->clearFocus();
}

// Lives as a child of the bound input: carries typing and focus to the controller and the
// controller's text to the input, as long as the input is still the controller's.
class SettingsTextBinding final : public QObject {
public:
    SettingsTextBinding(QWidget& input, SettingsTextController& controller, bool enterLeaves)
        : QObject(&input), input_(&input), controller_(&controller), enterLeaves_(enterLeaves) {
        // Must precede showControllerText, which does nothing unless this input is the
        // controller's current one. The text is shown before the change signals are connected, so
        // this first fill is not taken for typing.
        controller.input_ = &input;
        showControllerText();
        if (auto* line = qobject_cast<QLineEdit*>(&input))
            connect(line, &QLineEdit::textChanged, this, &SettingsTextBinding::takeTyped);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(&input))
            connect(plain, &QPlainTextEdit::textChanged, this, &SettingsTextBinding::takeTyped);
        connect(&controller, &SettingsTextController::textChanged, this, &SettingsTextBinding::showControllerText);
        // The input may go while it has the focus; the controller's listeners look again then.
        connect(&input, &QObject::destroyed, &controller, &SettingsTextController::focusChanged);
        input.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != input_ || !isCurrent()) return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            Q_EMIT controller_->focusChanged();
        } else if (event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            // The handler goes before the Enter rule, so it can claim Enter for itself. Returning
            // true stops the event before the input sees it.
            if (controller_->keyHandler_ && controller_->keyHandler_(key, *input_)) return true;
            if (enterLeaves_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
                input_->clearFocus();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A replaced binding lives on as a child of its old input; this check keeps it silent. It also
    // fails once the controller is gone, as the QPointer is then null.
    bool isCurrent() const { return controller_ && controller_->input_ == input_; }

    QString inputText() const {
        if (auto* line = qobject_cast<QLineEdit*>(input_)) return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(input_)) return plain->toPlainText();
        return {};
    }

    void takeTyped() {
        if (isCurrent()) controller_->setText(inputText());
    }

    void showControllerText() {
        // Skipping an equal text also protects the cursor: setting the text while the user types
        // would move it.
        if (!isCurrent() || inputText() == controller_->text()) return;
        if (auto* line = qobject_cast<QLineEdit*>(input_)) line->setText(controller_->text());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(input_)) plain->setPlainText(controller_->text());
    }

    QPointer<QWidget> input_;
    QPointer<SettingsTextController> controller_;
    bool enterLeaves_;
};

void bindSettingsTextInput(QWidget& input, SettingsTextController& controller, bool enterLeaves) {
    // Not leaked: the binding makes the input its parent and is deleted with it.
    new SettingsTextBinding(input, controller, enterLeaves);
}

void bindSettingsTextField(AppTextField& field, SettingsTextController& controller, bool enterLeaves) {
    bindSettingsTextInput(*field.input(), controller, enterLeaves);
}

}  // namespace sk
