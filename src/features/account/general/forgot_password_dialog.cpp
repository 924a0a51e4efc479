/*
 * Asks for the address that should receive a password reset link and hands it back to the caller.
 * The function at the end runs the dialog through the desktop and reads the result afterwards;
 * nothing is sent from here. The result is stored only on the confirming path, which is how a
 * cancelled dialog is told from an empty entry.
 */
#include "features/account/general/forgot_password_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

ForgotPasswordDialog::ForgotPasswordDialog(const QString& initialEmail, QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(tr("Forgot password?"));
    QVBoxLayout* column = dialogColumn(*this, 14);
    column->addWidget(dialogText(tr("Forgot password?"), DialogTextStyle::title, this));
    column->addWidget(dialogText(tr("Enter the email that should receive the password reset link."),
                                 DialogTextStyle::body, this));
    AppTextField::Options options;
    options.initialValue = initialEmail;
    options.decoration.labelText = tr("Email");
    options.decoration.hintText = tr("Enter your email");
    options.autofocus = true;
    options.inputMethodHints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    field_ = new AppTextField(options, this);
    field_->setMinimumWidth(360);
    column->addWidget(field_);
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    send_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    send_->setText(tr("Send Reset Link"));
    column->addLayout(foot.row);
    connect(send_, &QPushButton::clicked, this, &ForgotPasswordDialog::submit);
    // Enter in the field takes the same path as the button, so both trim the text and store it.
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPasswordDialog::submit);
    field_->lineEdit()->setFocus();
}

// The text is stored before accept closes the dialog, so it is ready once the modal run ends. "
// name " becomes "name", and a field of blanks gives an optional holding an empty string, not
// nullopt.
void ForgotPasswordDialog::submit() {
    email_ = field_->text().trimmed();
    accept();
}

std::optional<QString> showForgotPasswordRequestDialog(DesktopSeam& desktop, QWidget* parent,
                                                       const QString& initialEmail) {
    // The dialog lives on the stack, so runModal has to return only after it has closed; the
    // e-mail is copied out before it is destroyed.
    ForgotPasswordDialog dialog(initialEmail, parent);
    desktop.runModal(dialog);
    return dialog.email();
}

}  // namespace sk
