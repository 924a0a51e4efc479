#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sk {

// "Send Feedback": how the teacher rates the program (five stars that record nothing) and what
// they think, in a three-line field that starts empty. "Submit" accepts, "Cancel" or Escape
// rejects; the caller reads the text after an accepted dialog.
class FeedbackDialog final : public QDialog {
    Q_OBJECT
public:
    explicit FeedbackDialog(QWidget* parent = nullptr);

    QPlainTextEdit* feedbackField() const { return feedback_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* cancelButton() const { return cancel_; }
    QList<QPushButton*> stars() const { return stars_; }

private:
    QPlainTextEdit* feedback_;
    QPushButton* submit_;
    QPushButton* cancel_;
    QList<QPushButton*> stars_;
};

// "Report a Bug": a one-line title and a four-line description, both starting empty. "Submit"
// accepts, "Cancel" or Escape rejects.
class BugReportDialog final : public QDialog {
    Q_OBJECT
public:
    explicit BugReportDialog(QWidget* parent = nullptr);

    QLineEdit* titleField() const { return title_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* title_;
    QPlainTextEdit* description_;
    QPushButton* submit_;
    QPushButton* cancel_;
};

}  // namespace sk
