/*
 * Connects the account page's cards to an AccountGeneralController. The cards' signals go to the
 * controller as edits and requests, and its `changed` signal comes back to showState(), which
 * shows, hides and refreshes widgets that were built once. When the controller needs an answer
 * from the user it calls one of the functions made by questions(), and what it has to report
 * arrives in tell(). The page keeps no account state of its own.
 */
#include "features/account/general/account_general_screen.h"

#include "application/errors/user_facing_error.h"
#include "features/account/general/account_general_texts.h"
#include "features/account/general/account_signed_in_card.h"
#include "features/account/general/account_signed_out_card.h"
#include "features/account/general/forgot_password_dialog.h"
#include "features/account/general/sign_out_options_dialog.h"
#include "features/account/general/why_sign_in_card.h"
#include "features/settings/settings_data_texts.h"
#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

AccountGeneralScreen::AccountGeneralScreen(AccountGeneralScreenParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("AccountGeneralScreen"));
    // The controller is held by a shared pointer and might outlive the page, so the callback keeps
    // a QPointer: a notice that arrives after the page is gone is dropped.
    controller_ = std::make_shared<AccountGeneralController>(
        parts_.seams, questions(), [page = QPointer<AccountGeneralScreen>(this)](const AccountGeneralNotice& notice) {
            if (page) page->tell(notice);
        });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 12, &column_));

    auto* account = new QWidget;
    auto* accountColumn = new QVBoxLayout(account);
    accountColumn->setContentsMargins(0, 0, 0, 0);
    loading_ = new QWidget(account);
    auto* loadingRow = new QVBoxLayout(loading_);
    loadingRow->setContentsMargins(0, 24, 0, 24);
    auto* spinner = new QProgressBar(loading_);
    // An empty range makes the bar show endless motion instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    loadingRow->addWidget(spinner, 0, Qt::AlignHCenter);
    failed_ = settingsCardText(14, false, account);
    failed_->setContentsMargins(0, 16, 0, 16);
    signedOut_ = new AccountSignedOutCard(parts_.storedPictures, parts_.remoteImages, account);
    signedIn_ = new AccountSignedInCard(parts_.storedPictures, parts_.remoteImages, account);
    // The four blocks share one column inside a single card. showState() switches them by
    // visibility, and a hidden widget takes no room in the layout.
    for (QWidget* card : std::initializer_list<QWidget*>{loading_, failed_, signedOut_, signedIn_})
        accountColumn->addWidget(card);
    column_->addWidget(new ContentCard(account));
    whyCard_ = new ContentCard(new WhySignInCard(parts_.localSyncEnabled));
    column_->addWidget(whyCard_);
    column_->addStretch(1);

    // The lambdas below capture this raw pointer, which relies on the page holding the controller
    // through controller_ for its own lifetime.
    AccountGeneralController* controller = controller_.get();
    connect(controller, &AccountGeneralController::changed, this, &AccountGeneralScreen::showState);
    connect(signedOut_, &AccountSignedOutCard::emailEdited, controller, &AccountGeneralController::setEmail);
    connect(signedOut_, &AccountSignedOutCard::passwordEdited, controller, &AccountGeneralController::setPassword);
    connect(signedOut_, &AccountSignedOutCard::passwordToggleRequested, controller,
            &AccountGeneralController::togglePasswordVisibility);
    connect(signedOut_, &AccountSignedOutCard::googleRequested, this, [controller] { controller->signInWithGoogle(); });
    connect(signedOut_, &AccountSignedOutCard::signInRequested, this, [controller] { controller->signIn(); });
    connect(signedOut_, &AccountSignedOutCard::createAccountRequested, this, [controller] { controller->createAccount(); });
    connect(signedOut_, &AccountSignedOutCard::forgotPasswordRequested, this,
            [controller] { controller->sendPasswordReset(); });
    // Without account data the photo is edited for an empty AuthAccount, so a tap still does
    // something here. The signed-in card's tap below is ignored in that case.
    connect(signedOut_, &AccountSignedOutCard::avatarTapped, this, [controller] {
        controller->editProfilePhoto(controller->state().account.hasData() ? controller->state().account.data()
                                                                           : AuthAccount{});
    });
    connect(signedIn_, &AccountSignedInCard::avatarTapped, this, [controller] {
        if (controller->state().account.hasData()) controller->editProfilePhoto(controller->state().account.data());
    });
    connect(signedIn_, &AccountSignedInCard::manageRequested, this, [controller] { controller->manageAccount(); });
    connect(signedIn_, &AccountSignedInCard::signOutRequested, this, [controller] { controller->signOut(); });
    // `changed` tells of later changes only, so the first state has to be shown by hand.
    showState();
}

// Dropping the page's shared pointer need not end the controller if something else still holds it,
// so it is told to detach first.
AccountGeneralScreen::~AccountGeneralScreen() { controller_->detach(); }

// Each function checks the page when it is called, not when it is made, and a page that is gone
// answers like a user who cancelled: nullopt, or false for the wipe. The functions read parts_ at
// that time too, so parts_ must stay with the page.
AccountGeneralQuestions AccountGeneralScreen::questions() {
    const QPointer<AccountGeneralScreen> page(this);
    return AccountGeneralQuestions{
        .forgotPasswordEmail = [page](const QString& initial) -> std::optional<QString> {
            if (!page) return std::nullopt;
            return showForgotPasswordRequestDialog(page->parts_.desktop, page, initial);
        },
        .signOutChoice = [page]() -> std::optional<SignOutDataChoice> {
            if (!page) return std::nullopt;
            SignOutOptionsDialog dialog(page);
            page->parts_.desktop.runModal(dialog);
            // The result code of the modal run is not used; what choice() holds once the dialog
            // has closed is the answer.
            return dialog.choice();
        },
        .confirmWipe = [page](bool unsentChangesLost) {
            if (!page) return false;
            // unsentChangesLost does not decide whether the question is asked; it only adds the
            // note about unsynced changes.
            QuestionDialog dialog(
                {.title = AccountGeneralTexts::tr("Wipe all local data?"),
                 .message = AccountGeneralTexts::tr("All teaching records on this device will be permanently deleted. "
                                                    "This cannot be undone. Continue?"),
                 .cancelLabel = AccountGeneralTexts::tr("Cancel"),
                 // A button reads "&" as the mark of its shortcut letter.
                 .confirmLabel = AccountGeneralTexts::tr("Wipe & Continue").replace(u'&', QStringLiteral("&&")),
                 .note = unsentChangesLost ? SettingsDataTexts::unsyncedChangesLost() : QString()},
                page);
            applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
            // Anything but Accepted counts as a refusal, so closing the dialog does not confirm
            // the wipe.
            return page->parts_.desktop.runModal(dialog) == QDialog::Accepted;
        },
        .editPhoto = [page](const AuthAccount& account, const std::optional<AccountProfilePhoto>& stored)
            -> std::optional<AccountProfilePhotoSaveRequest> {
            // The photo editor is an optional part; when it is not set the answer is the same as a
            // cancelled edit.
            if (!page || !page->parts_.editPhoto) return std::nullopt;
            return page->parts_.editPhoto(page, account, stored);
        },
    };
}

// Runs at the end of the constructor and after each `changed`. The widgets are kept and only
// updated, so the cards and their input fields are not rebuilt while the user types.
void AccountGeneralScreen::showState() {
    const AccountGeneralController::State& state = controller_->state();
    loading_->setVisible(state.account.isLoading());
    failed_->setVisible(state.account.hasError());
    if (state.account.hasError())
        failed_->setText(sanitizeUserFacingErrorMessage(state.account.errorMessage(),
                                                        AccountGeneralTexts::accountLoadFailed()));
    signedOut_->setVisible(state.account.hasData() && !state.signedIn());
    signedIn_->setVisible(state.signedIn());
    // Hangs on signedIn() alone, so the explanation also shows beside the spinner or the failure
    // sentence while nobody is signed in.
    whyCard_->setVisible(!state.signedIn());
    // Both cards get the state even when hidden, so a card is already up to date when it becomes
    // visible.
    signedOut_->showState(state);
    signedIn_->showState(state);
}

// AccountGeneralTexts::told() settles both the wording and the severity; the switch only picks the
// matching notification call. A new AppNotificationType needs a case here, as an unmatched one
// shows nothing.
void AccountGeneralScreen::tell(const AccountGeneralNotice& notice) {
    const AccountGeneralTexts::Told told = AccountGeneralTexts::told(notice);
    switch (told.type) {
    case AppNotificationType::success: parts_.notifications.showSuccess(told.message); break;
    case AppNotificationType::info: parts_.notifications.showInfo(told.message); break;
    case AppNotificationType::warning: parts_.notifications.showWarning(told.message); break;
    case AppNotificationType::error: parts_.notifications.showError(told.message); break;
    }
}

}  // namespace sk
