/*
 * Checks the widget that lies over the app's page while an account's session is bootstrapped: its
 * loader number, its banner, its wait for the window and its look. makeGate builds a shown gate
 * whose controller works on the stores of the data layer fixture, and signIn hands that controller
 * an account. The fade runs on the manual animation and the hiding on the manual timers, so a test
 * that follows the banner to its end has to advance both.
 */
#include "ui/root/account_session_bootstrap_gate.h"

#include "application/data_layer_fixture.h"
#include "support/manual_timer_source.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/root/restore_banner.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace account_session_bootstrap_gate_test {
namespace {

AsyncValue<AuthAccount> signedInAs(const QString& userId) {
    AuthAccount account;
    account.userId = userId;
    return AsyncValue<AuthAccount>::data(account);
}

// The gate in a window over a page with a button, its controller over an empty store in a
// temporary folder; the account is handed in by hand and time moves only when the test says.
class AccountSessionBootstrapGateTest : public test::DataLayerFixture {
protected:
    // Leaves `button` pointing into the page of the gate made last. The controller's callback
    // captures the fixture and its timers belong to it, so the returned gate must be destroyed
    // before the fixture, as a local of the test is.
    std::unique_ptr<AccountSessionBootstrapGate> makeGate() {
        auto gate = std::make_unique<AccountSessionBootstrapGate>(animation.seams());
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new QLabel(QStringLiteral("Classes")));
        button = new QPushButton(QStringLiteral("Add Class"));
        column->addWidget(button);
        column->addStretch();
        gate->setChild(page);
        gate->watch(std::make_unique<AccountSessionBootstrapController>(AccountSessionBootstrapParts{
                        .authAccount = [this] { return account; },
                        .bootstrapInProgress = inProgress,
                        .pendingDeletionPrompt = {},
                        .signOut = []() -> QCoro::Task<void> { co_return; },
                        .classes = layer->classGroups(),
                        .groups = layer->groups(),
                        .templates = layer->formTemplates(),
                        .records = layer->savedRecords(),
                        .transitTables = layer->transitTables(),
                        .showCollisionDialog = {},
                        .refreshSyncStatus = {},
                        .accessContextChanged = {},
                        .storedPhoto = {},
                        .applyPhoto = {},
                        .refreshStoredPhoto = {},
                        .timers = timers,
                    }),
                    std::nullopt);
        gate->resize(900, 420);
        gate->show();
        return gate;
    }
    // Sets the member first, so that the account the controller reads through its callback agrees
    // with the one it is handed. Several turns of the event loop are given because work done in
    // one turn may queue more for the next. No manual time passes here.
    void signIn(AccountSessionBootstrapGate& gate, const QString& userId) {
        account = signedInAs(userId);
        gate.controller()->handleAccountValue(account);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // The clock comes from the base fixture, which is constructed before these members.
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
    ValueNotifier<bool> inProgress{false};
    AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::data(AuthAccount{});
    QPushButton* button = nullptr;
};

// The number goes round at 20, so 19 is followed by 0. Two gates are compared with each other and
// not with a fixed number, because gates made by earlier tests in the same process may have moved
// it on.
TEST_F(AccountSessionBootstrapGateTest, EachGateOfARunShowsTheNextLoader) {
    auto first = makeGate();
    auto second = makeGate();
    EXPECT_EQ(second->startupLoaderIndex(), (first->startupLoaderIndex() + 1) % 20);
    EXPECT_EQ(second->banner()->loaderIndex(), second->startupLoaderIndex());
}

TEST_F(AccountSessionBootstrapGateTest, TheBannerShowsAtOnceLetsClicksThroughAndFadesOut) {
    auto gate = makeGate();
    EXPECT_TRUE(gate->banner()->isHidden());
    account = signedInAs("u1");
    // Held at the top while the session is bootstrapped.
    gate->banner()->showAt(1.0);
    EXPECT_LE(gate->banner()->width(), RestoreBanner::kMaxWidth + 12);
    EXPECT_DOUBLE_EQ(gate->banner()->opacity(), 1.0);
    EXPECT_TRUE(gate->banner()->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QPoint underBanner = gate->banner()->geometry().center();
    // QWidget::childAt passes over widgets that are transparent for mouse events, so it finds what
    // a click at the banner's centre would reach.
    EXPECT_NE(gate->childAt(underBanner), gate->banner());
    // Hidden again, so that the check after signIn proves that signing in brings the banner up.
    gate->banner()->hide();

    signIn(*gate, "u1");
    EXPECT_FALSE(gate->banner()->isHidden());
    // Half of the 280 ms fade: the opacity is already below 0.5 but not yet 0, which it reaches
    // after the second 140 ms.
    animation.advanceMilliseconds(140);
    EXPECT_GT(gate->banner()->opacity(), 0.0);
    EXPECT_LT(gate->banner()->opacity(), 0.5);  // eased out: most of the fade is early
    animation.advanceMilliseconds(140);
    EXPECT_DOUBLE_EQ(gate->banner()->opacity(), 0.0);
    // Advancing the animation does not move the timers, so the same 280 ms have to pass on them
    // before the banner is expected to be hidden.
    timers.advanceMilliseconds(280);
    EXPECT_TRUE(gate->banner()->isHidden());
}

TEST_F(AccountSessionBootstrapGateTest, ADialogWaitsForTheWindowToShowInsteadOfBeingSkipped) {
    // Built without makeGate, which would show the window at once.
    AccountSessionBootstrapGate gate(animation.seams());
    bool ready = false;
    // The coroutine takes its references as parameters, which are kept in its frame. Captures
    // would be lost with the temporary lambda at the first suspension.
    [](AccountSessionBootstrapGate& waiting, bool& done) -> QCoro::Task<void> {
        co_await waiting.afterWindowShows();
        done = true;
    }(gate, ready);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(ready);
    gate.show();
    for (int i = 0; i < 5 && !ready; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(ready);
}

TEST_F(AccountSessionBootstrapGateTest, TheBannerOverAScreenLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto gate = makeGate();
        // Held at full opacity by hand, without a sign-in that would start the fade.
        gate->banner()->showAt(1.0);
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(gate->grab().toImage(), "restore_banner", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace account_session_bootstrap_gate_test
}  // namespace sk
