#pragma once

#include "state/account/account_general_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class AccountChoiceTile;
class AccountProfileAvatar;
class AdaptiveInfoPanel;
class RemoteImageSource;
class StoredPictureSource;

// The account card of a signed-in teacher: the profile picture beside how and as whom they are
// signed in and whether the e-mail is confirmed, the linked sign-in methods, Manage Account and
// Sign Out. It shows the controller's state and hands every press on as a signal. The sources
// must outlive the card.
class AccountSignedInCard final : public QWidget {
    Q_OBJECT
public:
    AccountSignedInCard(StoredPictureSource& stored, RemoteImageSource& remote, QWidget* parent = nullptr);

    void showState(const AccountGeneralController::State& state);

    AccountProfileAvatar* avatar() const { return avatar_; }
    QLabel* heading() const { return heading_; }
    QLabel* email() const { return email_; }
    QLabel* confirmation() const { return confirmation_; }
    // "Linked sign-in methods: ..." as its panel shows it; empty (and no panel) without them.
    const QString& linkedMethods() const { return linkedText_; }
    AccountChoiceTile* manageButton() const { return manage_; }
    QPushButton* signOutButton() const { return signOut_; }

signals:
    void avatarTapped();
    void manageRequested();
    void signOutRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AccountGeneralController::State shown_;
    AccountProfileAvatar* avatar_;
    QLabel* heading_;
    QLabel* email_;
    QLabel* confirmation_;
    QVBoxLayout* linkedPlace_;
    AdaptiveInfoPanel* linkedPanel_ = nullptr;
    QString linkedText_;
    AccountChoiceTile* manage_;
    QPushButton* signOut_;
};

}  // namespace sk
