/*
 * Runs the account page's actions (sign-in, sign-up, password reset, opening the website, sign-out
 * with or without a wipe) from call to final notice. Each test sets the answers first, starts an
 * action, and drives its task to the end while events and worker threads run. The result is then
 * read from three sides: the notices the page would show, the account and stored classes, and the
 * requests and mails the test backend counted. The lambdas handed to the controller read the
 * fixture's fields when called, so an answer may change between two actions without rebuilding the
 * controller.
 */
#include "state/account/account_general_controller.h"

#include "application/account/account_service.h"
#include "application/export/scripted_export_platform.h"
#include "application/sync/online_sync_outbox_service.h"
#include "state/account/account_general_sources.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/hosted_provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "support/log_capture.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <deque>

namespace sk {
namespace account_general_controller_test {
namespace {

using Kind = AccountGeneralNotice::Kind;

// The account page's controller over the provider graph of a fresh store, the account calls going
// to the local test backend; the teacher's answers to the page's questions are given ahead.
class AccountGeneralControllerTest : public test::HostedProviderGraphFixture {
protected:
    // The container with the scripted dialogs has to be in place before the controller is made,
    // because the controller's seams are taken from it.
    AccountGeneralControllerTest() {
        useContainerWith({exportSaveDialogProvider.overrideWith(saveDialog),
                          exportShareSheetProvider.overrideWith(shareSheet)});
        makeController();
    }

    // Replaces the current controller with one built on the present container. Call it again after
    // changing the container or wipeErrors, since both are read only here.
    void makeController() {
        AccountGeneralSeams seams = accountGeneralSeams(*container, [this](const QUrl& page) {
            opened.append(page);
            return browserOpens;
        });
        if (wipeErrors) {
            // The body awaits nothing, so it has read the captured errors by the time the call
            // returns. The result is a Success that carries errors: a wipe can complete as a call
            // and still have failed in part.
            seams.deleteAllLocalData = [errors = *wipeErrors]() -> QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>> {
                co_return Success{DataSectionDeleteResult{.errors = errors}};
            };
        }
        // The capture copies the original function before the assignment replaces it, so the
        // wrapper counts the call and then runs the real refresh instead of calling itself.
        seams.refreshAfterWipe = [this, refresh = seams.refreshAfterWipe] {
            ++wipeRefreshes;
            refresh();
        };
        AccountGeneralQuestions questions{
            .forgotPasswordEmail =
                [this](const QString& initial) {
                    askedResetFor.append(initial);
                    return resetAnswer;
                },
            .signOutChoice = [this] { return signOutAnswer; },
            .confirmWipe =
                [this](bool unsentChangesLost) {
                    wipeAskedWithUnsentLine.push_back(unsentChangesLost);
                    return wipeConfirmed;
                },
            .editPhoto = [](const AuthAccount&, const std::optional<AccountProfilePhoto>&)
                -> std::optional<AccountProfilePhotoSaveRequest> { return std::nullopt; },
        };
        controller = std::make_shared<AccountGeneralController>(
            std::move(seams), std::move(questions), [this](const AccountGeneralNotice& notice) { notices.push_back(notice); });
    }

    // Runs the action to its end, the example class's worker included.
    void run(QCoro::Task<void> action) {
        // The wrapper coroutine takes the task and the flag as parameters, not captures: the
        // lambda is a temporary that is gone after this statement, while parameters live on in the
        // coroutine's frame.
        bool done = false;
        [](QCoro::Task<void> running, bool& ended) -> QCoro::Task<void> {
            co_await std::move(running);
            ended = true;
        }(std::move(action), done);
        // Each round first lets the pool's workers finish, then runs the event loop for up to 50
        // ms so that what they posted back can resume the action. An action that has already ended
        // skips the loop.
        for (int round = 0; round < 100 && !done; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            (void)QTest::qWaitFor([&] { return done; }, 50);
        }
        ASSERT_TRUE(done);
    }

    AccountService& accounts() { return container->read(accountServiceProvider); }
    bool signedIn() { return accounts().currentAccount().isSignedIn(); }
    // Reads the store directly rather than the class list provider, so it shows what is saved even
    // when a list has not refreshed.
    std::vector<ClassGroup> liveClasses() { return layer->classGroups().getAll().value(); }

    test::LogCapture logs;
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    std::shared_ptr<AccountGeneralController> controller;
    std::vector<AccountGeneralNotice> notices;
    QList<QUrl> opened;
    bool browserOpens = true;
    // When unset, the real wipe runs; when set, the wipe is replaced by one that reports these
    // errors.
    std::optional<QStringList> wipeErrors;
    int wipeRefreshes = 0;
    QStringList askedResetFor;
    // An empty optional stands for a cancelled dialog, here and in signOutAnswer.
    std::optional<QString> resetAnswer;
    std::optional<SignOutDataChoice> signOutAnswer;
    bool wipeConfirmed = false;
    // Gets one entry for each time the wipe confirmation is asked, so an empty list proves it was
    // not asked.
    std::vector<bool> wipeAskedWithUnsentLine;
};

// The user is registered with the blanks in the password, so the sign-in succeeds only if they
// reach the backend unchanged. The email loses its blanks and the tab.
TEST_F(AccountGeneralControllerTest, SignsInWithTheEmailTrimmedAndThePasswordAsTyped) {
    backend.auth().addUser({.email = "cikgu@sekolah.test", .password = "  rahsia dengan ruang  "});
    controller->setEmail("  cikgu@sekolah.test \t");
    controller->setPassword("  rahsia dengan ruang  ");

    run(controller->signIn());

    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{{Kind::signedIn, {}}}));
    EXPECT_EQ(accounts().currentAccount().email, "cikgu@sekolah.test");
    EXPECT_FALSE(controller->state().busy);
}

TEST_F(AccountGeneralControllerTest, AWrongPasswordIsToldAsTheActionsFailure) {
    controller->setEmail("guru@sekolah.test");
    controller->setPassword(" kata-laluan-1");  // the leading blank is part of what was typed

    // Without the blank this would be the password the next test signs in with, so a controller
    // that trimmed it would succeed here and fail the test.
    run(controller->signIn());

    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Kind::actionFailed);
    EXPECT_FALSE(notices[0].detail.isEmpty());
    EXPECT_FALSE(signedIn());
    EXPECT_FALSE(controller->state().busy);
}

TEST_F(AccountGeneralControllerTest, ASecondTapWhileAnActionRunsDoesNothing) {
    controller->setEmail("guru@sekolah.test");
    controller->setPassword("kata-laluan-1");
    // The task begins to run on the call itself, so busy is already set when signIn returns. It is
    // held here and awaited last, after the other actions have been tried.
    QCoro::Task<void> first = controller->signIn();
    EXPECT_TRUE(controller->state().busy);
    run(controller->signIn());
    run(controller->createAccount());
    run(controller->manageAccount());
    run(std::move(first));

    // One token request, no sign-up, no opened page and a single notice show that the later calls
    // were dropped, not queued.
    EXPECT_EQ(backend.routes().requestCount("auth.token"), 1);
    EXPECT_EQ(backend.routes().requestCount("auth.signup"), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{{Kind::signedIn, {}}}));
}

TEST_F(AccountGeneralControllerTest, ASignUpThatNeedsConfirmationLeavesTheTeacherSignedOut) {
    // With confirmation required, the notice is accountCreated and nobody is signed in; without
    // it, the sign-up also signs in. Each pass uses its own email, because the account from the
    // first pass still exists in the second.
    for (const bool confirmationRequired : {true, false}) {
        notices.clear();
        backend.auth().setEmailConfirmationRequired(confirmationRequired);
        controller->setEmail(confirmationRequired ? " baru@sekolah.test " : " segera@sekolah.test ");
        controller->setPassword("kata-laluan-baru");

        run(controller->createAccount());

        EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{
                               {confirmationRequired ? Kind::accountCreated : Kind::signedIn, {}}}));
        EXPECT_EQ(signedIn(), !confirmationRequired);
        EXPECT_TRUE(backend.auth().userIdOfEmail(confirmationRequired ? "baru@sekolah.test" : "segera@sekolah.test"));
        // Returns to the signed-out state through the service, so the controller adds no further
        // notice.
        if (signedIn()) run(accounts().signOut());
    }
}

TEST_F(AccountGeneralControllerTest, ThePasswordResetTakesTheDialogsEmailAndWritesItBack) {
    controller->setEmail("  salah@sekolah.test ");
    resetAnswer = "guru@sekolah.test";

    run(controller->sendPasswordReset());

    // The dialog is offered the trimmed text of the email field. Its answer then replaces that
    // field and is the address the mail goes to.
    EXPECT_EQ(askedResetFor, QStringList{"salah@sekolah.test"});
    EXPECT_EQ(controller->state().email, "guru@sekolah.test");
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{{Kind::passwordResetSent, "guru@sekolah.test"}}));
    ASSERT_EQ(backend.auth().sentMails().size(), 1);
    EXPECT_EQ(backend.auth().sentMails()[0].to, "guru@sekolah.test");

    resetAnswer.reset();
    run(controller->sendPasswordReset());
    EXPECT_EQ(backend.auth().sentMails().size(), 1) << "a cancelled dialog sends nothing";
}

TEST_F(AccountGeneralControllerTest, GoogleSignInWithoutABrowserIsToldAsTheActionsFailure) {
    // The fixture's client has no browser to open Google's page in.
    run(controller->signInWithGoogle());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Kind::actionFailed) << notices[0].detail.toStdString();
    EXPECT_FALSE(controller->state().busy);
}

TEST_F(AccountGeneralControllerTest, ManagingTheAccountOpensTheProfilePageOrSaysTheWebsiteCannotOpen) {
    const RuntimeAppConfig config{.accountWebsiteOrigin = "https://akaun.example.test"};
    useContainerWith({exportSaveDialogProvider.overrideWith(saveDialog), exportShareSheetProvider.overrideWith(shareSheet),
                      runtimeAppConfigProvider.overrideWith(config)});
    // The controller from the constructor still holds seams from the old container, which lacks
    // this website origin.
    makeController();
    run(controller->manageAccount());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "https://akaun.example.test/apps/quennet/profile.html");

    browserOpens = false;
    run(controller->manageAccount());
    // The notices of both runs are collected, so the list holds the success first and then the
    // failure.
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{
                           {Kind::manageAccountContinues, {}},
                           {Kind::actionFailed, "Unable to open the Quennet website right now."}}));
}

// A wipe needs two answers, the choice and its confirmation. Refusing the second stops the whole
// sign-out, not just the wipe: the teacher stays signed in and the class stays stored.
TEST_F(AccountGeneralControllerTest, WipeThenCancelChangesNothing) {
    signIn();
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = "c1"}).isSuccess());
    signOutAnswer = SignOutDataChoice::wipe;
    wipeConfirmed = false;

    run(controller->signOut());

    EXPECT_TRUE(signedIn());
    EXPECT_EQ(liveClasses().size(), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(wipeRefreshes, 0);

    signOutAnswer.reset();
    run(controller->signOut());
    EXPECT_TRUE(signedIn()) << "Cancel in the options signs nobody out";
}

TEST_F(AccountGeneralControllerTest, ASuccessfulWipeBringsBackTheExampleClassRefreshesAndSignsOut) {
    signIn();
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = "c1"}).isSuccess());
    // Listening and waiting for data before the wipe makes the list hold the old class. The check
    // at the end then proves a refresh, not a first load.
    const ProviderSubscription classList = container->listen(classGroupsProvider, [] {});
    ASSERT_TRUE(waitFor([&] { return container->read(classGroupsProvider).value().hasData(); }));
    signOutAnswer = SignOutDataChoice::wipe;
    wipeConfirmed = true;

    run(controller->signOut());

    EXPECT_FALSE(signedIn());
    ASSERT_EQ(liveClasses().size(), 1u);
    EXPECT_EQ(liveClasses()[0].name, "Example Class");
    EXPECT_EQ(wipeRefreshes, 1);
    // The list reloads on its own time, so it is polled, and its size is checked before the first
    // element is read.
    ASSERT_TRUE(waitFor([&] {
        const auto& shown = container->read(classGroupsProvider).value();
        return shown.hasData() && shown.data().size() == 1 && shown.data()[0].name == "Example Class";
    })) << "the class list shows what is stored now";
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{{Kind::wipedAndSignedOut, {}}}));
    // The backup guard runs on this path too, but steps aside in a build without cloud backup, so
    // it does not block the sign-out.
    EXPECT_TRUE(logs.contains("Sign-out backup guard started."));
    EXPECT_TRUE(logs.contains("Sign-out backup guard bypassed: cloud backup disabled for build."));
}

TEST_F(AccountGeneralControllerTest, AWipeThatClosesWithThePageStillRefreshesTheLists) {
    signIn();
    signOutAnswer = SignOutDataChoice::wipe;
    wipeConfirmed = true;
    QCoro::Task<void> running = controller->signOut();
    // Detaching comes before the reset because it needs the controller. It silences the notices,
    // while the wipe, the refresh and the sign-out still run to their end.
    controller->detach();
    controller.reset();  // the page is gone; the action keeps what it needs

    run(std::move(running));

    EXPECT_EQ(wipeRefreshes, 1);
    EXPECT_FALSE(signedIn());
    EXPECT_TRUE(notices.empty()) << "a closed page tells nothing";
}

TEST_F(AccountGeneralControllerTest, AWipeErrorStopsTheSignOut) {
    signIn();
    wipeErrors = QStringList{"Failed to delete classes.", "Failed to clear school logo."};
    // The constructor's controller was built while wipeErrors was unset and would run the real
    // wipe.
    makeController();
    signOutAnswer = SignOutDataChoice::wipe;
    wipeConfirmed = true;

    run(controller->signOut());

    EXPECT_TRUE(signedIn());
    // The errors are joined with a blank into one notice. No signedOut notice follows, since the
    // action ends there.
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{
                           {Kind::wipeFailed, "Failed to delete classes. Failed to clear school logo."}}));
}

TEST_F(AccountGeneralControllerTest, KeepSignsOutAndLeavesTheData) {
    signIn();
    ASSERT_TRUE(container->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari", .id = "c1"}).isSuccess());
    signOutAnswer = SignOutDataChoice::keep;

    run(controller->signOut());

    EXPECT_FALSE(signedIn());
    EXPECT_EQ(liveClasses().size(), 1u);
    EXPECT_TRUE(wipeAskedWithUnsentLine.empty()) << "keeping asks no confirmation";
    EXPECT_EQ(notices, (std::vector<AccountGeneralNotice>{{Kind::signedOut, {}}}));
}

TEST_F(AccountGeneralControllerTest, TheWipeConfirmationWarnsOfUnsentChangesOnlyWhileSomeWait) {
    signIn();
    signOutAnswer = SignOutDataChoice::wipe;
    wipeConfirmed = false;
    run(controller->signOut());
    // One queued delete is enough to count as unsent; no class c9 has to exist. The first sign-out
    // was cancelled at the confirmation, so the teacher is still signed in for the second, and the
    // two answers read false, then true.
    ASSERT_TRUE(container->read(deltaSyncMutationQueueServiceProvider).enqueueDelete("c9", "class_group").isSuccess());
    run(controller->signOut());
    EXPECT_EQ(wipeAskedWithUnsentLine, (std::vector<bool>{false, true}));
}

// A stored choice of online acts like no stored choice and shows the account's picture. The
// choices none and custom both hide it, so having chosen no picture is not the same as having
// chosen nothing yet.
TEST_F(AccountGeneralControllerTest, TheSignedInCardShowsTheOnlinePictureOnlyWithoutAStoredChoice) {
    const AuthAccount account{.userId = "u1", .onlineProfilePhotoUrl = "https://foto.example.test/u1.png"};
    const auto photo = [](AccountProfilePhotoSource source, std::optional<QString> selected) {
        return std::optional<AccountProfilePhoto>(AccountProfilePhoto{.selectedImageSha256 = selected, .source = source});
    };
    const std::optional<QString> url = account.onlineProfilePhotoUrl;
    EXPECT_EQ(signedInCardOnlinePhotoUrl(account, std::nullopt), url);
    EXPECT_EQ(signedInCardOnlinePhotoUrl(account, photo(AccountProfilePhotoSource::online, std::nullopt)), url);
    EXPECT_EQ(signedInCardOnlinePhotoUrl(account, photo(AccountProfilePhotoSource::none, std::nullopt)), std::nullopt);
    // A SHA-256 digest is 64 characters long in hex, hence the length of the made-up id.
    EXPECT_EQ(signedInCardOnlinePhotoUrl(account, photo(AccountProfilePhotoSource::custom, QString(64, 'a'))),
              std::nullopt);
}

}  // namespace
}  // namespace account_general_controller_test
}  // namespace sk
