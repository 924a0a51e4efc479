#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sk {

class AppTextField;
class DesktopSeam;

// A modal dialog that lets an action which destroys data go ahead only once the confirmation
// word ("DELETE", "PADAM" in Malay) is typed: a notice, the word field ("Must match exactly"
// under it while it holds something else) and a confirm button in the error colour, enabled
// only while the field holds the word. Enter confirms only then; Escape, "Cancel" and a press
// outside the dialog close it without confirming. The notice tells a teacher who is not signed in
// that they are not; a signed-in one reads only what to type.
class DestructiveConfirmationDialog final : public QDialog {
    Q_OBJECT
public:
    // One step of three ("Step 2 of 3"), under the caller's title: its confirm button reads
    // "Continue to Step n + 1", on the last step "Confirm".
    static std::unique_ptr<DestructiveConfirmationDialog> step(int step, const QString& title, const QString& message,
                                                               QWidget* parent, bool signedIn = false);
    // The single dialog: its title is the action label, its button "Confirm".
    static std::unique_ptr<DestructiveConfirmationDialog> keyword(const QString& actionLabel, const QString& message,
                                                                  QWidget* parent, bool signedIn = false);

    QLineEdit* wordField() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The field's error text; empty while it shows none.
    QString fieldError() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    DestructiveConfirmationDialog(std::optional<int> step, const QString& title, const QString& message,
                                  QWidget* parent, bool signedIn);
    QWidget* buildNotice();
    void recheck();
    void retranslate();

    std::optional<int> step_;
    bool signedIn_;
    QString word_;
    QLabel* title_;
    QLabel* stepLabel_ = nullptr;
    QLabel* stepNumber_ = nullptr;
    QLabel* notice_ = nullptr;
    AppTextField* field_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

// Asks for the word three times, one dialog per step, each with its own message; true only when
// all three were confirmed. The first step left any other way ends it with false, and the later
// steps are not shown.
bool showDestructiveActionConfirmationDialog(QWidget* parent, const QString& title,
                                             const std::array<QString, 3>& stepMessages);

// Asks for the word once; true only when confirmed.
bool showDestructiveKeywordConfirmationDialog(QWidget* parent, const QString& message, const QString& actionLabel);

// The same two questions asked through the desktop seam, with the notice for the sign-in state.
bool confirmDestructiveAction(DesktopSeam& desktop, QWidget* parent, const QString& title,
                              const std::array<QString, 3>& stepMessages, bool signedIn);
bool confirmDestructiveKeyword(DesktopSeam& desktop, QWidget* parent, const QString& message,
                               const QString& actionLabel, bool signedIn);

}  // namespace sk
