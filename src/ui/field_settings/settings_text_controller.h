#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace sk {

class AppTextField;

// The text of one input of a field's settings as the builder's field card keeps it, and the
// focus of the input that shows it. The card reads, writes and commits the text whether or not an
// input shows it (a collapsed card, a type whose section has no such input); an input bound with
// bindSettingsTextInput shows the text, writes what is typed into it and reports its focus. One
// input at a time: binding another one replaces the first. Main thread only.
class SettingsTextController final : public QObject {
    Q_OBJECT
public:
    explicit SettingsTextController(QString text = {}, QObject* parent = nullptr);

    const QString& text() const { return text_; }
    // The bound input follows; textChanged() when the text differs.
    void setText(const QString& text);

    // The bound input, or null while none is.
    QWidget* input() const { return input_; }
    // Whether the bound input has the keyboard focus; false while none is bound.
    bool hasFocus() const;
    // Takes the focus from the bound input; nothing when it does not have it.
    void unfocus();

    // Asked first for every key press in the bound input; true keeps the key from the input.
    using KeyHandler = std::function<bool(QKeyEvent& event, QWidget& input)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

signals:
    void textChanged();
    // The bound input gained or lost the focus, or went away.
    void focusChanged();

private:
    friend class SettingsTextBinding;

    QString text_;
    QPointer<QWidget> input_;
    KeyHandler keyHandler_;
};

// Binds `input` (a QLineEdit or a QPlainTextEdit) to `controller` while both live: the input
// shows the controller's text now and whenever it changes, and what is typed goes into the
// controller. With `enterLeaves`, Enter and the keypad's Enter take the focus away from the input.
void bindSettingsTextInput(QWidget& input, SettingsTextController& controller, bool enterLeaves = false);
// The same for the input of a program text field.
void bindSettingsTextField(AppTextField& field, SettingsTextController& controller, bool enterLeaves = false);

}  // namespace sk
