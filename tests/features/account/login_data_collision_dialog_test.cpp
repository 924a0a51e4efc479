/*
 * Runs the login data collision dialog against its real controller, with the backup, upload and
 * wipe replaced by answers held in the fixture. A test builds the dialog, clicks a tile or presses
 * a key, lets the event loop turn where the work is asynchronous, and then reads the dialog's
 * choice and the active notification. The backup waits on a flag, which holds the dialog in its
 * busy state for as long as a test needs. The last test compares the idle and busy dialog with
 * reference images in each theme and language.
 */
#include "features/account/login_data_collision_dialog.h"

#include "features/account/login_data_collision_texts.h"
#include "features/settings/settings_data_texts.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/kit/value_notifier.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

namespace sk {
namespace login_data_collision_dialog_test {
namespace {

using Choice = LoginDataCollisionChoice;

// The dialog over a controller whose backup, upload and wipe answer as the test says; the wipe's
// confirmation goes through a recording desktop, the outcomes to a real notification queue.
class LoginDataCollisionDialogTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture and read its members when they run, so a test can change
    // `unsynced` or `releaseBackup` after the controller is built. `confirmWipe` stays empty here
    // because `withWipeConfirmation` supplies the question that goes through `desktop`.
    LoginDataCollisionParts parts() {
        return withWipeConfirmation(
            LoginDataCollisionParts{
                .buildBackup = [this]() -> QCoro::Task<Result<ArchiveExportResult, ExportError>> {
                    while (!releaseBackup.state()) co_await qCoro(&releaseBackup, &ProviderState::changed);
                    co_return Success{ArchiveExportResult{}};
                },
                .saveBackup = [](const ArchiveExportResult&) -> Result<QString, ExportError> {
                    // A cancelled save ends the backup choice without accepting the dialog, which
                    // is how a test gets back from busy to idle.
                    return Failure{ExportError::cancelled()};
                },
                .uploadExistingData = [this]() -> Result<int, RepositoryError> {
                    // This answer is not a coroutine, so the upload is counted and finished inside
                    // the click or key press that starts it.
                    ++uploads;
                    return Success{3};
                },
                .hasUnsyncedChanges = [this] { return unsynced; },
                .confirmWipe = {},
                .deleteAll = []() -> QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>> {
                    co_return Success{DataSectionDeleteResult{}};
                },
                .restoreExampleClass = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                .refreshAfterWipe = {},
            },
            desktop, nullptr);
    }
    // The dialog takes the controller by reference, so the fixture owns the controller and the
    // test owns the dialog. The local dialog is destroyed before the fixture's members, and an
    // earlier dialog must be gone before this is called again, because the assignment destroys the
    // earlier controller.
    std::unique_ptr<LoginDataCollisionDialog> makeDialog() {
        controller = std::make_unique<LoginDataCollisionController>(parts());
        auto dialog = std::make_unique<LoginDataCollisionDialog>(*controller, AppNotificationService(notifications),
                                                                 nullptr, animation.seams());
        dialog->show();
        // Keyboard focus belongs to the active window; without this `focusWidget()` could be null
        // and the key tests would have no target.
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    QString shownNotification() const {
        return notifications.state().active ? notifications.state().active->request.message : QString();
    }
    // Several turns are run because a resumed coroutine can post further events, which one pass
    // might leave in the queue.
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    static QImage shotOf(QWidget& dialog) {
        // Focus is taken away before the grab so that a focus frame does not become part of the
        // compared picture.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return dialog.grab().toImage();
    }

    // The order matters: `timers` refers to `clock` and `notifications` to `timers`, so each is
    // built after what it uses and destroyed before it.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController notifications{timers};
    test::ManualAnimation animation;
    test::RecordingDesktop desktop;
    ValueNotifier<bool> releaseBackup{false};
    bool unsynced = false;
    int uploads = 0;
    std::unique_ptr<LoginDataCollisionController> controller;
};

TEST_F(LoginDataCollisionDialogTest, EscapeAndClosingLeaveTheDialogOpen) {
    auto dialog = makeDialog();
    // Three ways of dismissing a dialog are tried in turn: the key, the window's close and a
    // direct reject. The dialog must stay visible with no choice recorded after all of them.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->close();
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->choice());
}

TEST_F(LoginDataCollisionDialogTest, TheTilesAreReachedByTabAndPressedWithEnter) {
    auto dialog = makeDialog();
    EXPECT_EQ(QApplication::focusWidget(), dialog->tile(Choice::backup));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->tile(Choice::sync));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // No `settle()` is needed, since the upload answers synchronously and the choice is complete
    // when the key press returns.
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(dialog->choice(), Choice::sync);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(shownNotification(), "Local data prepared for sync. Continuing sign-in...");
}

TEST_F(LoginDataCollisionDialogTest, WhileAChoiceRunsTheTilesAreDisabledAndTheSpinnerRowNamesIt) {
    auto dialog = makeDialog();
    dialog->tile(Choice::backup)->click();
    EXPECT_TRUE(dialog->showsBusyRow());
    EXPECT_EQ(dialog->busyLabel(), "Save Backup First");
    for (const Choice choice : {Choice::backup, Choice::sync, Choice::wipe}) EXPECT_FALSE(dialog->tile(choice)->isEnabled());
    // A click on a disabled button is ignored, so the upload count stays at zero while the backup
    // is still waiting.
    dialog->tile(Choice::sync)->click();
    EXPECT_EQ(uploads, 0);
    // The save dialog is cancelled: the teacher is told and may choose again.
    releaseBackup.set(true);
    settle();
    EXPECT_EQ(shownNotification(), "Backup could not be saved. Choose another option to continue.");
    EXPECT_FALSE(dialog->showsBusyRow());
    EXPECT_TRUE(dialog->tile(Choice::sync)->isEnabled());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LoginDataCollisionDialogTest, TheWipeConfirmationSaysWhenUnsentChangesWouldBeLost) {
    unsynced = true;
    auto dialog = makeDialog();
    QStringList labels;
    // The labels are copied out while the question is open, because the callback is the one place
    // where the test is handed that dialog.
    desktop.answerModal([&labels](QDialog& question) {
        for (const QLabel* label : question.findChildren<QLabel*>()) labels << label->text();
        return int(QDialog::Rejected);
    });
    dialog->tile(Choice::wipe)->click();
    settle();
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::QuestionDialog");
    EXPECT_EQ(desktop.asked()[0].title, "Wipe all local data?");
    EXPECT_TRUE(labels.contains(SettingsDataTexts::unsyncedChangesLost()));
    EXPECT_FALSE(dialog->choice());
    // The refused wipe left the dialog open without a choice, so the same tile can be pressed
    // again, this time with an accepting answer.
    desktop.answerModal(QDialog::Accepted);
    dialog->tile(Choice::wipe)->click();
    settle();
    EXPECT_EQ(dialog->choice(), Choice::wipe);
    EXPECT_EQ(shownNotification(), "Local data wiped. Continuing sign-in...");
}

TEST_F(LoginDataCollisionDialogTest, IdleAndBusyLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // Theme and texts are installed before the dialog is built, and as earlier locals they
        // also outlive it within each pass.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // The previous pass left the flag true. Without this reset the backup would run straight
        // through and the busy picture would show an idle dialog.
        releaseBackup.set(false);
        auto dialog = makeDialog();
        EXPECT_LE(dialog->width(), 480 + 48);
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*dialog), "login_data_collision_idle", look.dark, look.malay));
        dialog->tile(Choice::backup)->click();
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*dialog), "login_data_collision_busy", look.dark, look.malay));
        // The waiting backup is let go and run to its end before the dialog and its controller are
        // replaced in the next pass.
        releaseBackup.set(true);
        settle();
    }
}

}  // namespace
}  // namespace login_data_collision_dialog_test
}  // namespace sk
