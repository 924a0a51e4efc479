#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QPushButton;

namespace sk {

// The texts of a yes-or-no question, in the caller's language.
struct QuestionDialogTexts {
    QString title;
    QString message;
    QString cancelLabel;
    QString confirmLabel;
    QString note;  // under the message, small and in the error colour; none when empty
};

// A modal question before the program goes ahead: the title, the message with its note, and at
// the end of the foot "Cancel" (a text button) and the filled confirm button, which Enter presses.
// Escape and Cancel answer no.
class QuestionDialog final : public QDialog {
    Q_OBJECT
public:
    explicit QuestionDialog(const QuestionDialogTexts& texts, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    QPushButton* cancel_;
    QPushButton* confirm_;
};

// Asks over `parent` and waits: true only when the confirm button was pressed.
bool askQuestion(QWidget* parent, const QuestionDialogTexts& texts);

}  // namespace sk
