#pragma once

#include "application/account/auth_account.h"
#include "application/account/quennet_account_website.h"
#include "application/maintenance/data_section_delete_result.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "state/account/account_profile_photo_notifier.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class AccountService;

// What the teacher does with the data on this device when signing out.
enum class SignOutDataChoice { keep, wipe };

// What an account action ended with, for the page to tell the teacher. `detail` is the e-mail of
// `passwordResetSent`, the sentence of `photoNotSaved` and `wipeFailed` (the wipe's errors joined
// by a blank), and the failure's own text of `actionFailed` (which the page makes user-facing
// with its fallback "Unable to complete this account action right now.").
struct AccountGeneralNotice {
    enum class Kind {
        signedIn,
        accountCreated,  // signed up, the e-mail to be confirmed before signing in
        googleSignInContinues,
        passwordResetSent,
        photoSaved,
        photoNotSaved,
        manageAccountContinues,
        signedOut,
        wipedAndSignedOut,
        wipeFailed,
        actionFailed,
    };
    Kind kind;
    QString detail;

    bool operator==(const AccountGeneralNotice&) const = default;
};

// What the account page works with; everything must outlive every action started.
struct AccountGeneralSeams {
    AccountService& accounts;
    QuennetAccountWebsiteOpener openWebsite;
    std::function<QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>>()> deleteAllLocalData;
    // Puts the example class back: none when it is in place, else why it is not.
    std::function<QCoro::Task<std::optional<QString>>()> restoreExampleClass;
    // Every list and figure that shows stored data read again after the wipe.
    std::function<void()> refreshAfterWipe;
    std::function<void()> refreshSyncStatus;
    std::function<void()> refreshAccount;
    // The stored photo as the store holds it now, and its choice applied (which may throw
    // AccountProfilePhotoActionException), and the photo read again.
    std::function<QCoro::Task<std::optional<AccountProfilePhoto>>()> storedPhoto;
    std::function<QCoro::Task<void>(AccountProfilePhotoSaveRequest)> applyPhoto;
    std::function<void()> refreshPhoto;
    // Whether the sync queue holds changes that have not reached the account yet.
    std::function<bool()> hasUnsentChanges;
};

// The questions the page puts to the teacher, each answered before the call returns.
struct AccountGeneralQuestions {
    // The e-mail for the reset link (trimmed), or none when cancelled.
    std::function<std::optional<QString>(const QString& initialEmail)> forgotPasswordEmail;
    std::function<std::optional<SignOutDataChoice>()> signOutChoice;
    // Whether to wipe; `unsentChangesLost` adds that queued changes go with it.
    std::function<bool(bool unsentChangesLost)> confirmWipe;
    std::function<std::optional<AccountProfilePhotoSaveRequest>(const AuthAccount& account,
                                                                const std::optional<AccountProfilePhoto>& stored)>
        editPhoto;
};

// The account page's state and its actions: sign-in, account creation, Google sign-in, the
// password reset, the profile picture, the account website and sign-out with keep or wipe. One
// action runs at a time: any action asked while one runs does nothing. The e-mail goes out
// trimmed, the password exactly as typed. The page keeps the controller by shared pointer and
// detaches on closing: an action under way then runs to its end (a wipe still refreshes every
// list) but tells nothing and asks nothing more. Main thread only.
class AccountGeneralController final : public QObject, public std::enable_shared_from_this<AccountGeneralController> {
    Q_OBJECT
public:
    struct State {
        AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::loading();
        AsyncValue<std::optional<AccountProfilePhoto>> photo =
            AsyncValue<std::optional<AccountProfilePhoto>>::loading();
        QString email;
        QString password;
        bool passwordHidden = true;
        bool busy = false;

        bool signedIn() const { return account.hasData() && account.data().isSignedIn(); }
        bool operator==(const State&) const = default;
    };

    AccountGeneralController(AccountGeneralSeams seams, AccountGeneralQuestions questions,
                             std::function<void(const AccountGeneralNotice&)> notify);

    const State& state() const { return state_; }

    // What the page follows.
    void showAccount(AsyncValue<AuthAccount> account);
    void showPhoto(AsyncValue<std::optional<AccountProfilePhoto>> photo);
    void setEmail(const QString& email);
    void setPassword(const QString& password);
    void togglePasswordVisibility();
    // The page has closed: no notice and no question from now on.
    void detach() { attached_ = false; }

    QCoro::Task<void> signIn();
    QCoro::Task<void> createAccount();
    QCoro::Task<void> signInWithGoogle();
    QCoro::Task<void> sendPasswordReset();
    // `account` is the one of the card the teacher tapped (the signed-out account has no user id).
    QCoro::Task<void> editProfilePhoto(AuthAccount account);
    QCoro::Task<void> manageAccount();
    QCoro::Task<void> signOut();

signals:
    void changed();

private:
    // Runs the action unless one runs; a failure is told as `actionFailed`.
    QCoro::Task<void> runBusyAction(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> signOutKeeping(SignOutDataChoice choice);
    void tell(AccountGeneralNotice::Kind kind, QString detail = {});
    void setState(State next);

    AccountGeneralSeams seams_;
    AccountGeneralQuestions questions_;
    std::function<void(const AccountGeneralNotice&)> notify_;
    State state_;
    bool attached_ = true;
};

// The online picture the signed-in card shows: the account's, only when the stored photo has no
// selected image and its source is not `none` (also when no photo is stored).
std::optional<QString> signedInCardOnlinePhotoUrl(const AuthAccount& account,
                                                  const std::optional<AccountProfilePhoto>& photo);

}  // namespace sk
