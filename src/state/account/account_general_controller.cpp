/*
 * Runs the actions of the account page and keeps its state. The setters and show methods copy
 * state_, change the copy and pass it to setState(), which emits changed() when something differs.
 * The actions work through the seams, ask the user through the questions and report through
 * tell(); their work goes through runBusyAction(), which lets one run at a time and turns a thrown
 * failure into a notice. The object must be owned by a shared_ptr, as shared_from_this() keeps it
 * alive during waits.
 */
#include "state/account/account_general_controller.h"

#include "application/account/account_service.h"
#include "core/logging/log.h"

#include <QPointer>

#include <stdexcept>

namespace sk {
namespace {

const QString kAccountGeneralLogName = QStringLiteral("AccountGeneralScreen");

// The text of a failure as it was thrown, for the page to make user-facing.
QString accountActionFailureText(const std::exception_ptr& failure) {
    // Rethrown to learn its type: the two action exceptions carry a QString, a standard one is
    // read as UTF-8, and anything else gives an empty text.
    try {
        std::rethrow_exception(failure);
    } catch (const AccountActionException& error) {
        return error.message();
    } catch (const AccountProfilePhotoActionException& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

}  // namespace

AccountGeneralController::AccountGeneralController(AccountGeneralSeams seams, AccountGeneralQuestions questions,
                                                   std::function<void(const AccountGeneralNotice&)> notify)
    : seams_(std::move(seams)), questions_(std::move(questions)), notify_(std::move(notify)) {}

void AccountGeneralController::showAccount(AsyncValue<AuthAccount> account) {
    State next = state_;
    next.account = std::move(account);
    setState(std::move(next));
}

void AccountGeneralController::showPhoto(AsyncValue<std::optional<AccountProfilePhoto>> photo) {
    State next = state_;
    next.photo = std::move(photo);
    setState(std::move(next));
}

void AccountGeneralController::setEmail(const QString& email) {
    State next = state_;
    next.email = email;
    setState(std::move(next));
}

void AccountGeneralController::setPassword(const QString& password) {
    State next = state_;
    next.password = password;
    setState(std::move(next));
}

void AccountGeneralController::togglePasswordVisibility() {
    if (state_.busy) return;
    State next = state_;
    next.passwordHidden = !next.passwordHidden;
    setState(std::move(next));
}

// The action is taken by value: a lambda coroutine reads its captures from the lambda object,
// which must last until its coroutine ends. Those captures include `this`, which `self` keeps
// alive.
QCoro::Task<void> AccountGeneralController::runBusyAction(std::function<QCoro::Task<void>()> action) {
    if (state_.busy) co_return;
    const auto self = shared_from_this();
    State next = state_;
    next.busy = true;
    setState(std::move(next));
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    // The page hears of the failure while busy is still set; the exception goes no further, so
    // callers see a normal end.
    if (failure) tell(AccountGeneralNotice::Kind::actionFailed, accountActionFailureText(failure));
    // Copied afresh: the account, photo or fields may have changed during the wait, and the copy
    // made before it would undo that.
    State done = state_;
    done.busy = false;
    setState(std::move(done));
}

QCoro::Task<void> AccountGeneralController::signIn() {
    // Taken before the action so that typing during the sign-in changes nothing; the email is
    // trimmed, the password goes as typed.
    const QString email = state_.email.trimmed();
    const QString password = state_.password;
    co_await runBusyAction([this, email, password]() -> QCoro::Task<void> {
        co_await seams_.accounts.signIn(email, password);
        seams_.refreshSyncStatus();
        tell(AccountGeneralNotice::Kind::signedIn);
    });
}

QCoro::Task<void> AccountGeneralController::createAccount() {
    const QString email = state_.email.trimmed();
    const QString password = state_.password;
    co_await runBusyAction([this, email, password]() -> QCoro::Task<void> {
        co_await seams_.accounts.signUp(email, password);
        seams_.refreshAccount();
        // The account as it stands after signUp() picks the notice: signed in, or created but not
        // signed in.
        tell(seams_.accounts.currentAccount().isSignedIn() ? AccountGeneralNotice::Kind::signedIn
                                                           : AccountGeneralNotice::Kind::accountCreated);
    });
}

QCoro::Task<void> AccountGeneralController::signInWithGoogle() {
    co_await runBusyAction([this]() -> QCoro::Task<void> {
        co_await seams_.accounts.signInWithGoogle();
        tell(AccountGeneralNotice::Kind::googleSignInContinues);
    });
}

QCoro::Task<void> AccountGeneralController::sendPasswordReset() {
    // Checked before the question, so that no one answers a dialog whose result runBusyAction()
    // would then drop.
    if (state_.busy || !attached_) co_return;
    const std::optional<QString> email = questions_.forgotPasswordEmail(state_.email.trimmed());
    if (!email) co_return;
    setEmail(*email);
    co_await runBusyAction([this, email = *email]() -> QCoro::Task<void> {
        co_await seams_.accounts.sendPasswordReset(email);
        tell(AccountGeneralNotice::Kind::passwordResetSent, email);
    });
}

QCoro::Task<void> AccountGeneralController::editProfilePhoto(AuthAccount account) {
    if (state_.busy || !attached_) co_return;
    // Needed here as well: the first wait comes before runBusyAction() takes its own hold. busy is
    // not set during that wait, but runBusyAction() tests it again.
    const auto self = shared_from_this();
    const std::optional<AccountProfilePhoto> stored = co_await seams_.storedPhoto();
    if (!attached_) co_return;
    const std::optional<AccountProfilePhotoSaveRequest> request = questions_.editPhoto(account, stored);
    if (!request || !attached_) co_return;
    co_await runBusyAction([this, request = *request]() -> QCoro::Task<void> {
        try {
            co_await seams_.applyPhoto(request);
        } catch (const AccountProfilePhotoActionException& error) {
            // A photo failure gets its own notice and ends the action normally, without a refresh;
            // other exceptions go on to runBusyAction().
            tell(AccountGeneralNotice::Kind::photoNotSaved, error.message());
            co_return;
        }
        seams_.refreshPhoto();
        tell(AccountGeneralNotice::Kind::photoSaved);
    });
}

QCoro::Task<void> AccountGeneralController::manageAccount() {
    co_await runBusyAction([this]() -> QCoro::Task<void> {
        if (!seams_.openWebsite || !seams_.openWebsite(QuennetAccountWebsitePage::profile, std::nullopt))
            throw std::runtime_error("Unable to open the Quennet website right now.");
        tell(AccountGeneralNotice::Kind::manageAccountContinues);
        // Makes this lambda a coroutine; it awaits nothing, so no other line would.
        co_return;
    });
}

QCoro::Task<void> AccountGeneralController::signOut() {
    if (state_.busy || !attached_) co_return;
    const std::optional<SignOutDataChoice> choice = questions_.signOutChoice();
    if (!choice) co_return;
    if (*choice == SignOutDataChoice::wipe) {
        // A wipe takes a second yes, asked with word of unsent changes; a no here cancels the
        // sign-out too.
        if (!attached_ || !questions_.confirmWipe(seams_.hasUnsentChanges())) co_return;
    }
    co_await signOutKeeping(*choice);
}

QCoro::Task<void> AccountGeneralController::signOutKeeping(SignOutDataChoice choice) {
    co_await runBusyAction([this, choice]() -> QCoro::Task<void> {
        // No cloud backup is made before a sign-out in this build, so the guard lets it go on.
        log(QStringLiteral("Sign-out backup guard started."), kAccountGeneralLogName);
        log(QStringLiteral("Sign-out backup guard bypassed: cloud backup disabled for build."), kAccountGeneralLogName);
        if (choice == SignOutDataChoice::wipe) {
            // The wipe comes before the sign-out, so a failure in it leaves the user signed in.
            const Result<DataSectionDeleteResult, RepositoryError> wiped = co_await seams_.deleteAllLocalData();
            if (wiped.isSuccess() && !wiped.value().errors.isEmpty()) {
                // Whatever was deleted stays deleted: the lists must stop showing it.
                seams_.refreshAfterWipe();
                tell(AccountGeneralNotice::Kind::wipeFailed, wiped.value().errors.join(QLatin1Char(' ')));
                co_return;
            }
            std::optional<QString> exampleClassError;
            // Restored before the refresh, so the reloaded lists can show it. Its error, like the
            // wipe's, is thrown after the refresh, since a throw leaves the action.
            if (wiped.isSuccess()) exampleClassError = co_await seams_.restoreExampleClass();
            seams_.refreshAfterWipe();
            if (!wiped.isSuccess()) throw std::runtime_error(toText(wiped.error()).toStdString());
            if (exampleClassError) throw std::runtime_error(exampleClassError->toStdString());
        }
        co_await seams_.accounts.signOut();
        seams_.refreshSyncStatus();
        tell(choice == SignOutDataChoice::wipe ? AccountGeneralNotice::Kind::wipedAndSignedOut
                                               : AccountGeneralNotice::Kind::signedOut);
    });
}

void AccountGeneralController::tell(AccountGeneralNotice::Kind kind, QString detail) {
    // Notices after the page has detached are dropped, though the action itself runs on.
    if (attached_ && notify_) notify_({kind, std::move(detail)});
}

void AccountGeneralController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

std::optional<QString> signedInCardOnlinePhotoUrl(const AuthAccount& account,
                                                  const std::optional<AccountProfilePhoto>& photo) {
    // A selected image or a source of none overrides the online photo; without a stored photo the
    // account's URL is used, which may be none itself.
    if (photo && (photo->hasSelectedImage() || photo->source == AccountProfilePhotoSource::none)) return std::nullopt;
    return account.onlineProfilePhotoUrl;
}

}  // namespace sk
