#pragma once

#include "state/account/account_general_controller.h"
#include "state/notifications/app_notification_service.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace sk {

class AccountSignedInCard;
class AccountSignedOutCard;
class DesktopSeam;
class RemoteImageSource;
class StoredPictureSource;
class WhySignInCard;

// Opens the profile picture dialog over `parent` for the account and its stored photo; the choice
// to apply, or none when the teacher cancelled.
using EditAccountProfilePhoto = std::function<std::optional<AccountProfilePhotoSaveRequest>(
    QWidget* parent, const AuthAccount& account, const std::optional<AccountProfilePhoto>& stored)>;

// What the account page is made of; the references must outlive the page.
struct AccountGeneralScreenParts {
    AccountGeneralSeams seams;
    DesktopSeam& desktop;
    AppNotificationService notifications;
    StoredPictureSource& storedPictures;
    RemoteImageSource& remoteImages;
    EditAccountProfilePhoto editPhoto;
    bool localSyncEnabled = false;
};

// "/account/general": the account card (loading, failed, signed out or signed in) and, unless
// someone is signed in, "Why sign in?". Every action is the controller's; the page asks its
// questions through the desktop (the forgot-password, sign-out and wipe dialogs and the profile
// picture dialog) and tells the outcome as one notification while it is shown. Closing the page
// leaves an action under way to finish.
class AccountGeneralScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AccountGeneralScreen(AccountGeneralScreenParts parts, QWidget* parent = nullptr);
    ~AccountGeneralScreen() override;

    AccountGeneralController& controller() { return *controller_; }
    void showState();

    QWidget* loadingCard() const { return loading_; }
    QLabel* failedText() const { return failed_; }
    AccountSignedOutCard* signedOutCard() const { return signedOut_; }
    AccountSignedInCard* signedInCard() const { return signedIn_; }
    QWidget* whySignInCard() const { return whyCard_; }

private:
    AccountGeneralQuestions questions();
    void tell(const AccountGeneralNotice& notice);

    AccountGeneralScreenParts parts_;
    std::shared_ptr<AccountGeneralController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* loading_;
    QLabel* failed_;
    AccountSignedOutCard* signedOut_;
    AccountSignedInCard* signedIn_;
    QWidget* whyCard_;
};

}  // namespace sk
