#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class AppTextField;
class DesktopSeam;

// "Forgot password?": one e-mail field, focused at once and filled with the e-mail given. "Send
// Reset Link", or Enter in the field, closes it with the field's text trimmed (an empty text
// too: the account service rejects it); Cancel or Escape with none.
class ForgotPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ForgotPasswordDialog(const QString& initialEmail, QWidget* parent = nullptr);

    std::optional<QString> email() const { return email_; }
    AppTextField* emailField() const { return field_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void submit();

    std::optional<QString> email_;
    AppTextField* field_;
    QPushButton* send_;
    QPushButton* cancel_;
};

// Asks through the desktop: the e-mail entered, trimmed, or none when cancelled.
std::optional<QString> showForgotPasswordRequestDialog(DesktopSeam& desktop, QWidget* parent,
                                                       const QString& initialEmail);

}  // namespace sk
