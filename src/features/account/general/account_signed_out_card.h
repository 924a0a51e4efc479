#pragma once

#include "state/account/account_general_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace sk {

class AccountProfileAvatar;
class AppTextField;
class GoogleSignInButton;
class RemoteImageSource;
class StoredPictureSource;

// The account card of a teacher who is not signed in: the profile picture, Google sign-in, the
// e-mail and password fields, Sign In, Create Account and Forgot password?. It shows the
// controller's state and hands every press on as a signal; neither field submits on Enter. The
// sources must outlive the card.
class AccountSignedOutCard final : public QWidget {
    Q_OBJECT
public:
    AccountSignedOutCard(StoredPictureSource& stored, RemoteImageSource& remote, QWidget* parent = nullptr);

    void showState(const AccountGeneralController::State& state);

    AccountProfileAvatar* avatar() const { return avatar_; }
    GoogleSignInButton* googleButton() const { return google_; }
    AppTextField* emailField() const { return email_; }
    AppTextField* passwordField() const { return password_; }
    QToolButton* passwordToggle() const { return toggle_; }
    QPushButton* signInButton() const { return signIn_; }
    QPushButton* createAccountButton() const { return create_; }
    QPushButton* forgotPasswordButton() const { return forgot_; }

signals:
    void avatarTapped();
    void googleRequested();
    void emailEdited(const QString& email);
    void passwordEdited(const QString& password);
    void passwordToggleRequested();
    void signInRequested();
    void createAccountRequested();
    void forgotPasswordRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AccountGeneralController::State shown_;
    AccountProfileAvatar* avatar_;
    QLabel* title_;
    QLabel* subtitle_;
    GoogleSignInButton* google_;
    AppTextField* email_;
    AppTextField* password_;
    QToolButton* toggle_;
    QPushButton* signIn_;
    QPushButton* create_;
    QPushButton* forgot_;
};

}  // namespace sk
