/*
 * Checks which calls AutomaticOnlineSyncHost passes on as its window is shown, minimised or
 * removed and as the signed-in account changes. The fixture gives the host closures that append a
 * word to `calls`, so a test drives the window or `account` and then reads that list. watch()
 * comes first and showAndFirstFrame() after it, since the bootstrap belongs to the first frame and
 * account changes before it are not passed on. The closures read the fixture's fields when they
 * are called, so a test can still change the gates after watch().
 */
#include "ui/root/automatic_online_sync_host.h"

#include "state/providers/kit/async_state.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace automatic_online_sync_host_test {
namespace {

AsyncValue<AuthAccount> signedInAs(const QString& userId, const QString& email = QStringLiteral("guru@sekolah.test")) {
    AuthAccount account;
    account.userId = userId;
    account.email = email;
    return AsyncValue<AuthAccount>::data(account);
}

// A window with the host inside, its seams recording what reaches the controller.
class AutomaticOnlineSyncHostTest : public ::testing::Test {
protected:
    AutomaticOnlineSyncHostTest() {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        // The window is the host's parent and so owns it; `host` is only a plain pointer for the
        // tests to reach it.
        host = new AutomaticOnlineSyncHost(window.get());
        host->setChild(new QWidget);
        // Signed out is a loaded value with an empty account, not a loading one, so a test that
        // sets nothing starts from a settled state.
        account.set(AsyncValue<AuthAccount>::data(AuthAccount{}));
    }

    void watch() {
        host->watch({
            .bootstrap = [this] { calls << QStringLiteral("bootstrap"); },
            .lifecycleChanged = [this](AppLifecycleState state) { calls << lifecycleStateName(state); },
            .accessContextChanged = [this] { calls << QStringLiteral("accessContextChanged"); },
            .authAccount = [this] { return account.value(); },
            .authAccountChanges = &account,
            .interactiveSignInInProgressFor = [this](const QString& userId) { return userId == interactiveUser; },
            .sessionBootstrapInProgress = [this] { return sessionBootstrap; },
        });
    }
    void showAndFirstFrame() {
        // Handling the show can queue further work, so a second pass runs what the first one left
        // behind.
        window->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    AutomaticOnlineSyncHost* host = nullptr;
    AsyncState<AuthAccount> account;
    QStringList calls;
    QString interactiveUser;
    bool sessionBootstrap = false;
};

TEST_F(AutomaticOnlineSyncHostTest, BootstrapsOnceAfterTheFirstFrame) {
    watch();
    EXPECT_TRUE(calls.isEmpty());
    showAndFirstFrame();
    EXPECT_EQ(calls, QStringList{QStringLiteral("bootstrap")});
    EXPECT_TRUE(host->bootstrapStarted());
    // Showing the window again must not count as a new first frame: the bootstrap stays at one
    // call.
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.count(QStringLiteral("bootstrap")), 1);
}

TEST_F(AutomaticOnlineSyncHostTest, AHostRemovedBeforeItsFirstFrameNeverBootstraps) {
    watch();
    // Deleting a child object takes it off its parent's list, so the window will not delete it a
    // second time. `host` dangles from here on and must not be used.
    delete host;
    showAndFirstFrame();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(AutomaticOnlineSyncHostTest, SignInChangesBeforeTheBootstrapAreIgnored) {
    watch();
    account.set(signedInAs(QStringLiteral("u1")));
    showAndFirstFrame();
    EXPECT_EQ(calls, QStringList{QStringLiteral("bootstrap")});
}

struct AccountChangeCase {
    const char* name;
    AsyncValue<AuthAccount> before;
    AsyncValue<AuthAccount> after;
    QString interactiveUser;
    bool sessionBootstrap;
    bool reaches;
};

class AccountChangeTest : public AutomaticOnlineSyncHostTest, public ::testing::WithParamInterface<AccountChangeCase> {};

// `before` is in place ahead of the bootstrap and the list is cleared after it, so what is checked
// comes from the one change to `after`. Ids count as equal when only outer spaces differ: "u1" to
// " u1 " with a new email is no change. The interactive gate holds back its own user alone: with
// "u9" signing in, a change to "u1" still gets through.
TEST_P(AccountChangeTest, OnlyAChangeOfTheSyncUserOutsideTheSignInFlowsReachesTheController) {
    account.set(GetParam().before);
    watch();
    showAndFirstFrame();
    calls.clear();
    interactiveUser = GetParam().interactiveUser;
    sessionBootstrap = GetParam().sessionBootstrap;
    account.set(GetParam().after);
    EXPECT_EQ(calls.contains(QStringLiteral("accessContextChanged")), GetParam().reaches);
}

const AsyncValue<AuthAccount> kSignedOut = AsyncValue<AuthAccount>::data(AuthAccount{});

// The last argument turns each row's name into part of the test name, where only letters, digits
// and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Changes, AccountChangeTest,
    ::testing::Values(
        AccountChangeCase{"sign_in", kSignedOut, signedInAs(QStringLiteral("u1")), {}, false, true},
        AccountChangeCase{"sign_out", signedInAs(QStringLiteral("u1")), kSignedOut, {}, false, true},
        AccountChangeCase{"other_user", signedInAs(QStringLiteral("u1")), signedInAs(QStringLiteral("u2")), {}, false, true},
        AccountChangeCase{"same_user_other_email", signedInAs(QStringLiteral("u1")),
                          signedInAs(QStringLiteral(" u1 "), QStringLiteral("baru@sekolah.test")), {}, false, false},
        AccountChangeCase{"data_to_loading", signedInAs(QStringLiteral("u1")), AsyncValue<AuthAccount>::loading(), {}, false,
                          true},
        AccountChangeCase{"interactive_sign_in_of_that_user", kSignedOut, signedInAs(QStringLiteral("u1")),
                          QStringLiteral("u1"), false, false},
        AccountChangeCase{"interactive_sign_in_of_another_user", kSignedOut, signedInAs(QStringLiteral("u1")),
                          QStringLiteral("u9"), false, true},
        AccountChangeCase{"session_gate_busy", kSignedOut, signedInAs(QStringLiteral("u1")), {}, true, false}),
    [](const ::testing::TestParamInfo<AccountChangeCase>& row) { return std::string(row.param.name); });

TEST_F(AutomaticOnlineSyncHostTest, MinimisingAndRestoringTheWindowIsForwardedAsTheLifecycle) {
    watch();
    showAndFirstFrame();
    window->showMinimized();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window->hide();
    QCoreApplication::processEvents();
    window->showNormal();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host->lifecycle(), AppLifecycleState::resumed);
    // The test leaves open which other states come between and how often; it asks only that
    // "hidden" was passed on and that "resumed" came last.
    EXPECT_TRUE(calls.contains(QStringLiteral("hidden")));
    EXPECT_EQ(calls.last(), QStringLiteral("resumed"));
}

}  // namespace
}  // namespace automatic_online_sync_host_test
}  // namespace sk
