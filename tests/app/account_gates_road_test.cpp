/*
 * Takes the started program through signing in on a device that already holds a class. The test
 * feeds accounts by hand into the stream that replaces the program's account provider, first a
 * default one and then a teacher. It checks that the collision dialog was asked, that the restore
 * banner appears and goes again, and that a change for the class is queued. The dialog's answer
 * has to be in place before the teacher is pushed.
 */
#include "app/started_program_fixture.h"
#include "features/account/login_data_collision_dialog.h"
#include "state/providers/account_providers.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/kit/manual_stream_source.h"
#include "ui/root/restore_banner.h"

namespace sk {
namespace account_gates_road_test {
namespace {

// The signed-in account as the test says, in place of the backend's sign-in state; made before
// the program that follows it.
struct HandDrivenAccount {
    test::ManualStreamSource<AuthAccount> accounts;
};

// Bases are constructed in the order listed, so the stream source exists before the fixture gets
// the override that reads it, and it is destroyed after the fixture.
class AccountGatesRoadTest : public HandDrivenAccount, public test::StartedProgramFixture {
protected:
    AccountGatesRoadTest()
        : test::StartedProgramFixture({authAccountProvider.overrideWith([this](Ref&) { return accounts.source(); })}) {}
};

TEST_F(AccountGatesRoadTest, SigningInOnADeviceWithDataAsksWhatToDoThenShowsTheRestoreBanner) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        ASSERT_TRUE(container().read(classGroupServiceProvider).createClassGroup({.name = "4 Bestari"}).isSuccess());
        // Pushing waits until the stream has a listener, so the default account does not go out
        // before then.
        ASSERT_TRUE(spinUntil([&] { return accounts.isListenedTo(); }));
        accounts.push(AuthAccount{});
        QCoreApplication::processEvents();

        bool sawBusyFlag = false;
        desktop.answerModal([&](QDialog& dialog) {
            auto* collision = qobject_cast<LoginDataCollisionDialog*>(&dialog);
            if (!collision) return int(QDialog::Rejected);
            // The flag is read while the dialog is being answered, because it is expected to be
            // false again once the banner has gone.
            sawBusyFlag = container().read(accountSessionBootstrapInProgressProvider).state();
            dialog.resize(dialog.sizeHint());
            shoot(dialog, "login_data_collision_dialog");
            // Tab to the second tile and press it with Enter, as a teacher at the keyboard does.
            collision->tile(LoginDataCollisionChoice::backup)->setFocus();
            QTest::keyClick(collision->tile(LoginDataCollisionChoice::backup), Qt::Key_Tab);
            // Enter goes to whichever widget Tab gave the focus, so the choice made here depends
            // on the dialog's Tab order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog.result();
        });
        AuthAccount teacher;
        teacher.userId = QStringLiteral("teacher-1");
        teacher.publicUserId = QStringLiteral("guru_1234");
        accounts.push(teacher);

        ASSERT_TRUE(spinUntil([&] { return !desktop.asked().empty(); }));
        EXPECT_EQ(desktop.asked().back().dialogClass, "sk::LoginDataCollisionDialog");
        EXPECT_TRUE(sawBusyFlag);
        RestoreBanner* banner = shown.window.findChild<RestoreBanner*>();
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(spinUntil([&] { return banner->isVisible(); }));
        shoot(shown.window, "restore_banner_over_home");
        // The test does nothing to close the banner; it waits for it to hide by itself.
        ASSERT_TRUE(spinUntil([&] { return banner->isHidden(); }));
        EXPECT_FALSE(container().read(accountSessionBootstrapInProgressProvider).state());
        // The class went into the outbox for the account.
        bool queued = false;
        for (const DeltaSyncQueuedMutation& change : container().read(deltaSyncMutationQueueServiceProvider).loadPending())
            queued = queued || change.entityKind == "class_group";
        // One pending class_group change is enough, whatever else is queued.
        EXPECT_TRUE(queued);
    });
}

}  // namespace
}  // namespace account_gates_road_test
}  // namespace sk
