/*
 * Checks the general account page from its wording up to its rendered look. The first tests ask
 * the text functions directly; the others open the page over a provider container, act on its
 * cards and read back widgets, controller state and the active notification. Account actions
 * finish later, so tests wait for their result, while modal dialogs are answered by callbacks
 * queued before the click that opens them. Opening a page replaces the previous one and ends its
 * subscriptions first.
 */
#include "features/account/general/account_general_screen.h"

#include "application/account/account_service.h"
#include "application/export/scripted_export_platform.h"
#include "application/sync/online_sync_outbox_service.h"
#include "features/account/general/account_choice_tile.h"
#include "features/account/general/account_general_texts.h"
#include "features/account/general/account_signed_in_card.h"
#include "features/account/general/account_signed_out_card.h"
#include "features/account/general/forgot_password_dialog.h"
#include "features/account/general/sign_out_options_dialog.h"
#include "state/account/account_general_sources.h"
#include "state/providers/export_providers.h"
#include "state/providers/hosted_provider_graph_fixture.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/account/remote_image_source.h"
#include "ui/account/stored_picture_source.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/views/google_sign_in_button.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace account_general_screen_test {
namespace {

using Kind = AccountGeneralNotice::Kind;

// Answers at once that no picture is stored, so an avatar has no loading state to wait for. The
// watch callback is dropped, since nothing here changes.
class NoStoredPictures final : public StoredPictureSource {
public:
    AsyncValue<std::optional<QByteArray>> bytes(const QString&) override {
        return AsyncValue<std::optional<QByteArray>>::data(std::nullopt);
    }
    std::shared_ptr<void> watch(const QString&, std::function<void()>) override { return nullptr; }
};

class NoRemoteImages final : public RemoteImageSource {
public:
    // Finishes without suspending and gives a null image, which keeps the tests off the network.
    QCoro::Task<QImage> load(QUrl) override { co_return QImage(); }
};

TEST(AccountGeneralTextsTest, TellsEachOutcomeInItsKind) {
    TextSetInstaller texts;
    texts.use(AppLocale::english);
    using Told = AccountGeneralTexts::Told;
    // Some kinds have a fixed sentence, while others use the notice's detail: the reset message
    // inserts the address, and a failure shows its detail as the whole text. The last row has an
    // empty detail and gets the general failure sentence instead.
    const std::vector<std::pair<AccountGeneralNotice, Told>> rows = {
        {{Kind::signedIn, {}}, {"Signed in successfully!", AppNotificationType::success}},
        {{Kind::accountCreated, {}},
         {"Account created. Check your email to confirm it before signing in.", AppNotificationType::success}},
        {{Kind::googleSignInContinues, {}},
         {"Continue in your browser to finish Google sign-in.", AppNotificationType::info}},
        {{Kind::passwordResetSent, "guru@sekolah.test"},
         {"Password reset instructions have been sent to guru@sekolah.test.", AppNotificationType::success}},
        {{Kind::photoSaved, {}}, {"Profile picture saved.", AppNotificationType::success}},
        {{Kind::photoNotSaved, "Unable to store the profile photo image."},
         {"Unable to store the profile photo image.", AppNotificationType::error}},
        {{Kind::manageAccountContinues, {}},
         {"Continue on the Quennet website to manage this account.", AppNotificationType::info}},
        {{Kind::signedOut, {}}, {"Signed out.", AppNotificationType::success}},
        {{Kind::wipedAndSignedOut, {}}, {"Local data wiped. Signed out.", AppNotificationType::success}},
        {{Kind::wipeFailed, "Failed to delete classes. Failed to clear school logo."},
         {"Failed to delete classes. Failed to clear school logo.", AppNotificationType::error}},
        {{Kind::actionFailed, "Unable to open the Quennet website right now."},
         {"Unable to open the Quennet website right now.", AppNotificationType::error}},
        {{Kind::actionFailed, {}},
         {"Unable to complete this account action right now.", AppNotificationType::error}},
    };
    for (const auto& [notice, told] : rows) EXPECT_EQ(AccountGeneralTexts::told(notice), told) << told.message.toStdString();
    // The language is looked up at each call, so the same notices read in Malay after the switch.
    texts.use(AppLocale::bahasaMelayu);
    EXPECT_EQ(AccountGeneralTexts::told({Kind::signedOut, {}}).message, "Telah log keluar.");
    EXPECT_EQ(AccountGeneralTexts::told({Kind::actionFailed, {}}).message,
              "Tidak dapat menyelesaikan tindakan akaun ini sekarang.");
}

TEST(AccountGeneralTextsTest, NamesHowTheTeacherIsSignedIn) {
    TextSetInstaller texts;
    texts.use(AppLocale::english);
    const AuthAccount email{.userId = "u1", .primaryProvider = "email", .linkedProviders = {"email"}};
    // The heading follows the primary provider, not the list of linked ones: this account has
    // email linked too but reads "Signed in with Google".
    const AuthAccount google{.userId = "u2", .primaryProvider = "google", .linkedProviders = {"email", "google"}};
    EXPECT_EQ(AccountGeneralTexts::signedInHeading(email), "Signed in as");
    EXPECT_EQ(AccountGeneralTexts::signedInHeading(google), "Signed in with Google");
    EXPECT_EQ(AccountGeneralTexts::linkedMethods(google), "Linked sign-in methods: Email, Google");
    // An account without linked providers gives an empty line rather than a heading with nothing
    // after it.
    EXPECT_EQ(AccountGeneralTexts::linkedMethods(AuthAccount{.userId = "u3"}), "");
    // Known providers are matched whatever their case, so "EMAIL" becomes "Email" and "github"
    // becomes "GitHub". An unknown name such as "Azure Ad" is kept as written.
    const std::vector<std::pair<QString, QString>> labels = {
        {"EMAIL", "Email"}, {"google", "Google"}, {"Apple", "Apple"}, {"github", "GitHub"}, {"Azure Ad", "Azure Ad"}};
    for (const auto& [label, shown] : labels) EXPECT_EQ(AccountGeneralTexts::providerLabel(label), shown);
    texts.use(AppLocale::bahasaMelayu);
    EXPECT_EQ(AccountGeneralTexts::signedInHeading(google), "Log masuk dengan Google");
    EXPECT_EQ(AccountGeneralTexts::linkedMethods(google), "Kaedah log masuk dipautkan: Emel, Google");
}

// The account page over the provider graph of a fresh store, signed in and out against the local
// test backend, with the teacher's dialogs answered ahead.
class AccountGeneralScreenTest : public test::HostedProviderGraphFixture {
protected:
    AccountGeneralScreenTest() {
        // The overrides refer to members declared further down. Those are already constructed when
        // this body runs, and they outlive the work done in the destructor body.
        useContainerWith({exportSaveDialogProvider.overrideWith(saveDialog),
                          exportShareSheetProvider.overrideWith(shareSheet)});
    }
    // Tears down in dependency order. The subscriptions feed the screen's controller, so they are
    // released before the screen is destroyed. The container belongs to the base fixture, which is
    // destroyed after this class.
    ~AccountGeneralScreenTest() override {
        // An action still under way uses the container: it ends first.
        if (screen) EXPECT_TRUE(waitFor([&] { return !screen->controller().state().busy; }));
        held.clear();
        screen.reset();
    }

    // Opens a fresh page and waits until its account is known. A reference from an earlier call is
    // invalid afterwards, because the earlier screen is destroyed here. Checks use EXPECT, since a
    // function that returns a value cannot contain ASSERT.
    AccountGeneralScreen& open(QSize size = {760, 1100}) {
        // An earlier page may still have an action running, so it is allowed to finish before its
        // subscriptions and controller go away.
        if (screen) EXPECT_TRUE(waitFor([&] { return !screen->controller().state().busy; }));
        held.clear();
        screen.reset();
        screen = std::make_unique<AccountGeneralScreen>(AccountGeneralScreenParts{
            .seams = accountGeneralSeams(*container, [](const QUrl&) { return true; }),
            .desktop = desktop,
            .notifications = AppNotificationService(host()),
            .storedPictures = stored,
            .remoteImages = remote,
            .editPhoto = {},
        });
        // From here the container's account state reaches the controller; the wait below relies on
        // it to leave the loading state.
        held = followAccountGeneral(*container, screen->controller());
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(waitFor([&] { return !screen->controller().state().account.isLoading(); }));
        // Lets pending layout and paint events run, so that sizes and visibility are settled for
        // the caller.
        QApplication::processEvents();
        return *screen;
    }
    AppNotificationHostController& host() { return container->read(appNotificationHostControllerProvider); }
    // Gives the message of the active notification, or nothing when none is active. Tests use the
    // empty case to wait for a notice.
    std::optional<QString> shownMessage() {
        const auto& state = host().state();
        return state.active ? std::optional(state.active->request.message) : std::nullopt;
    }

    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    test::RecordingDesktop desktop;
    NoStoredPictures stored;
    NoRemoteImages remote;
    std::unique_ptr<AccountGeneralScreen> screen;
    // Declared after the screen, so even plain member destruction would release the subscriptions
    // first.
    std::vector<ProviderSubscription> held;
    TextSetInstaller texts;
};

TEST_F(AccountGeneralScreenTest, SignedOutShowsTheSignInCardAndWhySignIn) {
    AccountGeneralScreen& page = open();
    EXPECT_TRUE(page.signedOutCard()->isVisible());
    EXPECT_FALSE(page.signedInCard()->isVisible());
    EXPECT_TRUE(page.whySignInCard()->isVisible());
    EXPECT_FALSE(page.loadingCard()->isVisible());
    EXPECT_EQ(page.signedOutCard()->avatar()->size(), QSize(88, 88));
    EXPECT_EQ(page.signedOutCard()->avatar()->toolTip(), "Edit profile picture");
}

TEST_F(AccountGeneralScreenTest, ALoadingOrFailedAccountShowsItsCardAndWhySignIn) {
    AccountGeneralScreen& page = open();
    held.clear();  // the account is given by hand from here
    // With the subscriptions gone, the container can no longer overwrite the states set by hand
    // below.
    page.controller().showAccount(AsyncValue<AuthAccount>::loading());
    EXPECT_TRUE(page.loadingCard()->isVisible());
    EXPECT_FALSE(page.signedOutCard()->isVisible());
    EXPECT_TRUE(page.whySignInCard()->isVisible());
    // An empty error is replaced by a general sentence; an error with text is shown word for word.
    const std::vector<std::pair<QString, QString>> failures = {
        {"", "Unable to load account state right now."},
        {"The account service is resting.", "The account service is resting."}};
    for (const auto& [error, shown] : failures) {
        page.controller().showAccount(AsyncValue<AuthAccount>::error(error));
        EXPECT_FALSE(page.loadingCard()->isVisible());
        EXPECT_TRUE(page.failedText()->isVisible());
        EXPECT_TRUE(page.whySignInCard()->isVisible());
        EXPECT_EQ(page.failedText()->text(), shown);
    }
}

TEST_F(AccountGeneralScreenTest, SigningInFromTheCardShowsTheSignedInCard) {
    AccountGeneralScreen& page = open();
    AccountSignedOutCard& card = *page.signedOutCard();
    // The blanks typed around the address must not reach the account: the signed-in card below
    // shows it trimmed.
    QTest::keyClicks(card.emailField()->lineEdit(), "  guru@sekolah.test ");
    QTest::keyClicks(card.passwordField()->lineEdit(), "kata-laluan-1");
    EXPECT_EQ(card.passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    // The button reveals the password, and its tooltip then names the opposite action.
    card.passwordToggle()->click();
    EXPECT_EQ(card.passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(card.passwordToggle()->toolTip(), "Hide password");

    card.signInButton()->click();
    // No events have been processed since the click, so the action is still under way at this
    // point.
    EXPECT_FALSE(card.signInButton()->isEnabled()) << "the buttons wait for the action";
    EXPECT_TRUE(card.emailField()->lineEdit()->isEnabled()) << "the fields stay editable";

    // Sign-in finishes later, and the checks below read a card that is filled by then, so a
    // timeout ends the test.
    ASSERT_TRUE(waitFor([&] { return page.signedInCard()->isVisible(); }));
    EXPECT_FALSE(page.whySignInCard()->isVisible());
    EXPECT_EQ(page.signedInCard()->heading()->text(), "Signed in as");
    EXPECT_EQ(page.signedInCard()->email()->text(), "guru@sekolah.test");
    EXPECT_EQ(page.signedInCard()->linkedMethods(), "Linked sign-in methods: Email");
    EXPECT_EQ(page.signedInCard()->avatar()->size(), QSize(64, 64));
    // The notice is waited for separately, as it need not appear at the same moment as the card.
    ASSERT_TRUE(waitFor([&] { return shownMessage().has_value(); }));
    EXPECT_EQ(*shownMessage(), "Signed in successfully!");
}

TEST_F(AccountGeneralScreenTest, TheForgotPasswordDialogSendsTheTrimmedEmailOnEnterAndCancelsOnEscape) {
    AccountGeneralScreen& page = open();
    // The address is set with blanks to show that the dialog opens with the trimmed one.
    page.controller().setEmail(" field@sekolah.test ");
    QString initial;
    // Queued before the click, because the button opens the dialog and waits for its answer. The
    // callback runs inside that click, so the captured text is filled in when the click returns.
    desktop.answerModal([&initial](QDialog& shown) {
        auto& dialog = static_cast<ForgotPasswordDialog&>(shown);
        initial = dialog.emailField()->text();
        dialog.emailField()->setText("  guru@sekolah.test  ");
        // Return is pressed in the field itself, and the dialog's result is handed back as the
        // answer to the modal call.
        QTest::keyClick(dialog.emailField()->lineEdit(), Qt::Key_Return);
        return dialog.result();
    });
    page.signedOutCard()->forgotPasswordButton()->click();
    EXPECT_EQ(initial, "field@sekolah.test");
    EXPECT_EQ(page.controller().state().email, "guru@sekolah.test");
    EXPECT_EQ(page.signedOutCard()->emailField()->text(), "guru@sekolah.test") << "written back into the field";
    ASSERT_TRUE(waitFor([&] { return shownMessage().has_value(); }));
    EXPECT_EQ(*shownMessage(), "Password reset instructions have been sent to guru@sekolah.test.");

    ForgotPasswordDialog escaped("x@sekolah.test");
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.email(), std::nullopt);
}

TEST_F(AccountGeneralScreenTest, SignOutAsksKeepOrWipeAndTheWipeConfirmationNamesUnsentChanges) {
    signIn();
    AccountGeneralScreen& page = open();
    ASSERT_TRUE(page.signedInCard()->isVisible());
    // A queued deletion is a change that has not been sent, which brings the warning about lost
    // changes into the confirmation below.
    ASSERT_TRUE(container->read(deltaSyncMutationQueueServiceProvider).enqueueDelete("c9", "class_group").isSuccess());
    QStringList confirmationTexts;
    // Two answers are queued and used in order: the first chooses the wipe in the options dialog,
    // the second receives the confirmation that follows.
    desktop.answerModal([](QDialog& shown) {
        auto& dialog = static_cast<SignOutOptionsDialog&>(shown);
        EXPECT_LE(dialog.maximumWidth(), 480);
        dialog.wipeTile()->click();
        return dialog.result();
    });
    desktop.answerModal([&confirmationTexts](QDialog& shown) {
        // The texts are collected from the dialog's labels and checked after the click, so the
        // callback needs no knowledge of the dialog's own type.
        for (const QLabel* label : shown.findChildren<QLabel*>()) confirmationTexts << label->text();
        QTest::keyClick(&shown, Qt::Key_Escape);
        return shown.result();
    });
    page.signedInCard()->signOutButton()->click();
    EXPECT_TRUE(confirmationTexts.contains("Wipe all local data?"));
    EXPECT_TRUE(confirmationTexts.contains("Changes on this device that have not reached your account yet will be lost."));
    // Escape in the confirmation cancels the whole sign-out, not just the wipe.
    EXPECT_TRUE(container->read(accountServiceProvider).currentAccount().isSignedIn());

    // Keeping the data needs a single answer. The last check confirms this: the most recent dialog
    // asked is the options dialog, with no confirmation after it.
    desktop.answerModal([](QDialog& shown) {
        static_cast<SignOutOptionsDialog&>(shown).keepTile()->click();
        return shown.result();
    });
    page.signedInCard()->signOutButton()->click();
    ASSERT_TRUE(waitFor([&] { return page.signedOutCard()->isVisible(); }));
    EXPECT_EQ(desktop.asked().back().dialogClass, "sk::SignOutOptionsDialog");
}

TEST_F(AccountGeneralScreenTest, FieldsAndButtonsAreReachedByTab) {
    AccountGeneralScreen& page = open();
    AccountSignedOutCard& card = *page.signedOutCard();
    // Focus starts on the avatar, so the first Tab moves to whatever follows it.
    card.avatar()->setFocus();
    std::vector<QWidget*> reached;
    // Nine steps leave room for controls other than the seven checked below, so the test fixes
    // their relative order, not their exact positions.
    for (int step = 0; step < 9; ++step) {
        ASSERT_NE(page.focusWidget(), nullptr);
        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
        reached.push_back(page.focusWidget());
    }
    // Gives the step at which a widget was first reached, or the number of steps when it was not
    // reached at all.
    const auto index = [&](QWidget* widget) {
        return std::find(reached.begin(), reached.end(), widget) - reached.begin();
    };
    const std::vector<QWidget*> order = {card.googleButton(),        card.emailField()->lineEdit(),
                                         card.passwordField()->lineEdit(), card.passwordToggle(),
                                         card.signInButton(),        card.createAccountButton(),
                                         card.forgotPasswordButton()};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // An unreached control has an index equal to the size, so it is caught here before the
        // order is compared.
        ASSERT_LT(index(order[i]), std::ptrdiff_t(reached.size())) << "control " << i << " is not reached by Tab";
        if (i > 0) EXPECT_LT(index(order[i - 1]), index(order[i]));
    }
}

TEST_F(AccountGeneralScreenTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // The theme object has to live for the whole pass, and both theme and language are set
        // before the page is opened, so its widgets are built in that look.
        const test::InstalledTheme theme(look.dark);
        texts.use(test::localeOf(look.malay));
        AccountGeneralScreen& page = open({760, 1100});
        EXPECT_TRUE(test::matchesThemedReference(page.grab().toImage(), "account_general_signed_out", look.dark,
                                                 look.malay));
        // The two dialogs do not depend on the page and are rendered directly. Events are
        // processed after showing them so that layout is done before the image is taken.
        SignOutOptionsDialog options;
        options.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(options.grab().toImage(), "account_sign_out_options", look.dark,
                                                 look.malay));
        ForgotPasswordDialog forgot("guru@sekolah.test");
        forgot.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(forgot.grab().toImage(), "account_forgot_password", look.dark,
                                                 look.malay));
    }
    // Signing in comes after the first loop, since the signed-out images need an account that is
    // not signed in.
    signIn();
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        texts.use(test::localeOf(look.malay));
        AccountGeneralScreen& page = open({760, 700});
        ASSERT_TRUE(waitFor([&] { return page.signedInCard()->isVisible(); }));
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(page.grab().toImage(), "account_general_signed_in", look.dark,
                                                 look.malay));
        // The wipe is chosen to reach the confirmation, which is the dialog whose image is wanted.
        // As before, the answers are used in the order they are queued.
        desktop.answerModal([](QDialog& shown) {
            static_cast<SignOutOptionsDialog&>(shown).wipeTile()->click();
            return shown.result();
        });
        desktop.answerModal([look](QDialog& shown) {
            // The dialog is shown and laid out by the callback before its image is taken.
            shown.show();
            QApplication::processEvents();
            EXPECT_TRUE(test::matchesThemedReference(shown.grab().toImage(), "account_wipe_confirmation", look.dark,
                                                     look.malay));
            // Rejecting the confirmation leaves the account signed in, which the next pass of the
            // loop needs.
            return int(QDialog::Rejected);
        });
        page.signedInCard()->signOutButton()->click();
    }
}

}  // namespace
}  // namespace account_general_screen_test
}  // namespace sk
