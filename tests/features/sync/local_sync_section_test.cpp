/*
 * Drives the local sync section inside a full settings sync screen, with recorded services, a
 * manual clock, manual timers and scripted answers around it. A test sets the inputs, builds the
 * screen with makeScreen, then acts through clicks, keys or the section's controller, and settle
 * lets the widgets catch up before the checks. What a service is to reply must be set before the
 * action that asks for it. The parameterised test at the end takes the main situations through the
 * looks and compares pictures.
 */
#include "features/sync/local_sync_section_view.h"

#include "features/sync/local_sync_host_card.h"
#include "features/sync/local_sync_receive_card.h"
#include "features/sync/local_sync_review_card.h"
#include "features/sync/local_sync_review_parts.h"
#include "features/sync/settings_sync_screen.h"
#include "features/sync/widgets/expiry_countdown_pill.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/frame/manual_post_frame_scheduler.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/localsync/recording_local_sync_services.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/sync/scripted_sync_settings_inputs.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/qr/qr_code_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace sk {
namespace local_sync_section_test {
namespace {

const QString kCode = QStringLiteral("QNT-1A2B-3C4D-5E6F-7081");

class LocalSyncSectionTest : public ::testing::Test {
protected:
    // Signed in is the default, so a test for a signed-out user overwrites the account before it
    // calls makeScreen.
    LocalSyncSectionTest() { inputs.account = AsyncValue<AuthAccount>::data(signedIn()); }

    static AuthAccount signedIn() {
        AuthAccount account;
        account.userId = QStringLiteral("teacher-1");
        return account;
    }
    // Counts from the manual clock: while it stands at its start of 06:00:00Z, in(600) is
    // 06:10:00Z. The result is a fixed time, so moving the clock afterwards brings a session
    // nearer to its end.
    Timestamp in(std::int64_t seconds) const {
        return Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + seconds * 1'000'000);
    }
    // The screen gets the services object that the member points to at this moment, so a test that
    // wants a fresh recorder replaces the member first. The language is read through a callback
    // instead and follows inputs.malay.
    std::unique_ptr<SettingsSyncScreen> makeScreen() {
        auto pageInputs = inputs.make();
        pageInputs.localSyncEnabled = true;
        auto local = std::make_unique<LocalSyncScreenController>(LocalSyncScreenSeams{
            services, clock, timers, frames, AppNotificationService(host),
            [this](const LocalSyncQuestion& question) {
                // Each question is recorded before it is answered from the front of the queue. An
                // empty queue answers false, so a test must queue true for whatever it wants
                // accepted.
                questions << question;
                const bool answer = !answers.empty() && answers.front();
                if (!answers.empty()) answers.pop_front();
                return answer;
            },
            [this] { return inputs.malay; }, QStringLiteral("device-a"), true});
        auto* section = new LocalSyncSectionView(
            {std::move(local), clock, [this] {
                 auto ticker = std::make_unique<test::ManualFrameTicker>();
                 // The list keeps a plain pointer for the test while ownership moves on with the
                 // return value. A pointer is usable only as long as the widget that took the
                 // ticker lives.
                 tickers << ticker.get();
                 return ticker;
             },
             [this] { router.go(QStringLiteral("/account/general")); }});
        auto screen = std::make_unique<SettingsSyncScreen>(
            std::make_unique<SyncSettingsPageController>(std::move(pageInputs), AppNotificationService(host)), router,
            section);
        screen->resize(760, 1400);
        screen->show();
        // Qt gives keyboard focus only within the active window, so without this the setFocus
        // calls in the tests would not take effect.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    static void settle() {
        // Handling one event can post another, such as a layout request after a text change.
        // Several turns let those follow-ups run too, where a single one could leave a check
        // looking at an unfinished layout.
        for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    }
    // The session lasts 600 s, well beyond the 100 s that the countdown shows for its QR ticket,
    // so a test can let the ticket end while sharing goes on. Owner and device id match the
    // account from signedIn and the id passed in makeScreen.
    LocalSyncHostSession hostSession() const {
        LocalSyncHostSession session;
        session.sessionId = QStringLiteral("host-1");
        session.nonce = QStringLiteral("n-1");
        session.pairingCode = kCode;
        session.expiresAt = in(600);
        session.addresses = {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")};
        session.port = 45877;
        session.filename = QStringLiteral("backup-2025-03-04.kall");
        session.sizeBytes = 5'242'880;
        session.deviceId = Json("device-a");
        session.deviceLabel = QStringLiteral("Linux device");
        session.ownerUserId = QStringLiteral("teacher-1");
        return session;
    }
    // Ends 100 s after the clock's time at the call, which lets a test step just past the end with
    // an advance of 100'001 ms.
    LocalSyncReceiveSession receiveSession() const {
        LocalSyncReceiveSession session;
        session.receiveSessionId = QStringLiteral("r-1");
        session.receiveNonce = QStringLiteral("rn-1");
        session.accountFingerprint = QStringLiteral("fp");
        session.addresses = {QStringLiteral("192.168.1.21")};
        session.port = 50111;
        session.deviceId = Json("device-a");
        session.deviceLabel = QStringLiteral("Linux device");
        session.createdAt = clock.now();
        session.expiresAt = in(100);
        return session;
    }
    static QList<LocalSyncDiscoveredHost> senders() {
        LocalSyncDiscoveredHost first;
        first.sessionId = QStringLiteral("s-1");
        first.deviceLabel = QStringLiteral("Staff room laptop");
        first.endpoints = {QStringLiteral("192.168.1.30:45877")};
        first.sizeBytes = 3'145'728;
        // Copying the first host carries over its size of 3 MiB (3 * 1'048'576 bytes). The id,
        // label and endpoint then differ, and by the endpoint a test can tell which sender a
        // download went to.
        LocalSyncDiscoveredHost second = first;
        second.sessionId = QStringLiteral("s-2");
        second.deviceLabel = QStringLiteral("Library desktop");
        second.endpoints = {QStringLiteral("192.168.1.31:45877")};
        return {first, second};
    }
    // Builds a plan that covers the cases the review card tells apart. Two sections have a count
    // of zero and must get no pill. The form conflict has both times and suggests the incoming
    // copy; the record conflict leaves the local time unset and suggests the local one. The form
    // comes first, so tests reach it with front() and can see its choice change from useIncoming
    // to keepLocal.
    LocalSyncReviewPlan reviewPlan(int warnings) const {
        LocalSyncReviewPlan plan;
        plan.incomingCounts = {{LocalSyncSection::profile, 1}, {LocalSyncSection::forms, 4}, {LocalSyncSection::classes, 0},
                               {LocalSyncSection::groups, 0}, {LocalSyncSection::records, 12}};
        LocalSyncConflictItem form;
        form.section = LocalSyncSection::forms;
        form.id = QStringLiteral("f1");
        form.title = QStringLiteral("Attendance Term 1");
        form.incomingUpdatedAt = *Timestamp::parseIso8601(QStringLiteral("2025-03-04T06:05:00Z"));
        form.localUpdatedAt = *Timestamp::parseIso8601(QStringLiteral("2025-03-01T01:30:00Z"));
        form.suggestedChoice = form.choice = LocalSyncConflictChoice::useIncoming;
        LocalSyncConflictItem record;
        record.section = LocalSyncSection::records;
        record.id = QStringLiteral("r9");
        record.title = QStringLiteral("Science quiz 5B");
        record.incomingUpdatedAt = form.localUpdatedAt;
        record.suggestedChoice = record.choice = LocalSyncConflictChoice::keepLocal;
        plan.conflicts = {form, record};
        for (int i = 1; i <= warnings; ++i) plan.warnings << QStringLiteral("Warning number %1.").arg(i);
        return plan;
    }
    void share(SettingsSyncScreen& screen) {
        // The reply must be in place before the click, since the click is what starts the host
        // session.
        services->hostAnswer = Success(hostSession());
        QTest::mouseClick(hostCard(screen)->startButton(), Qt::LeftButton);
        settle();
    }
    void receiveWithSenders(SettingsSyncScreen& screen) {
        services->receiveSession = receiveSession();
        QTest::mouseClick(receiveCard(screen)->startButton(), Qt::LeftButton);
        // Pushed after the click, so that the senders reach a controller that is already
        // receiving.
        services->pushDiscovered(senders());
        settle();
    }
    // Takes the screen to a plan waiting on the review card. The order matters: the review needs a
    // discovered sender, a selection and a typed code, and the services need their plan before
    // reviewSelectedSender asks for it. The queued false declines the question, so nothing is
    // applied until a test presses the apply button.
    void keepReview(SettingsSyncScreen& screen, int warnings) {
        receiveWithSenders(screen);
        screen.localSyncSection()->controller().selectSender(QStringLiteral("s-1"));
        screen.localSyncSection()->controller().setTypedPairingCode(kCode);
        services->planAnswer = Success(reviewPlan(warnings));
        answers = {false};
        screen.localSyncSection()->controller().reviewSelectedSender();
        settle();
    }
    static LocalSyncHostCard* hostCard(SettingsSyncScreen& s) { return s.localSyncSection()->hostCard(); }
    static LocalSyncReceiveCard* receiveCard(SettingsSyncScreen& s) { return s.localSyncSection()->receiveCard(); }
    static LocalSyncReviewCard* reviewCard(SettingsSyncScreen& s) { return s.localSyncSection()->reviewCard(); }

    // Members are built from top to bottom and destroyed in reverse. Keep clock before timers and
    // timers before host, as each is passed to the next. The fixed zone, eight hours ahead of UTC,
    // keeps displayed times the same on any machine.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    test::ManualClock clock{*Timestamp::parseIso8601(QStringLiteral("2025-03-04T06:00:00Z"))};
    test::ManualTimerSource timers{clock};
    test::ManualPostFrameScheduler frames;
    AppNotificationHostController host{timers};
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    test::ScriptedSyncSettingsInputs inputs;
    std::shared_ptr<test::RecordingLocalSyncServices> services = std::make_shared<test::RecordingLocalSyncServices>();
    QList<test::ManualFrameTicker*> tickers;
    std::deque<bool> answers;
    QList<LocalSyncQuestion> questions;
};

TEST_F(LocalSyncSectionTest, SignedOutShowsTheAccessCardWhichOpensTheAccountPage) {
    // A loaded account without a user id counts as signed out, which is not the same as an account
    // that is still loading.
    inputs.account = AsyncValue<AuthAccount>::data(AuthAccount{});
    auto screen = makeScreen();
    EXPECT_FALSE(screen->comingSoonCard()->isVisible());
    SyncAccessCard* access = screen->localSyncSection()->accessCard();
    ASSERT_TRUE(access->isVisible());
    EXPECT_EQ(access->title(), "Local Sync requires account access");
    EXPECT_FALSE(hostCard(*screen)->isVisible());
    EXPECT_FALSE(services->watchingReceiveState());
    QTest::mouseClick(access->button(), Qt::LeftButton);
    EXPECT_EQ(router.state().location.text(), "/account/general");
}

TEST_F(LocalSyncSectionTest, SharingShowsTheCodeTheQrAndItsCountdown) {
    auto screen = makeScreen();
    // Looking the button up by object name, then comparing it with the accessor's, ties that name
    // to the real button.
    QPushButton* start = screen->findChild<QPushButton*>(QStringLiteral("local-sync-start-sharing"));
    ASSERT_EQ(start, hostCard(*screen)->startButton());
    start->setFocus();
    services->hostAnswer = Success(hostSession());
    QTest::keyClick(start, Qt::Key_Return);
    settle();
    EXPECT_EQ(services->hostStarts, 1);
    LocalSyncHostCard* card = hostCard(*screen);
    EXPECT_EQ(card->pairingCodeLabel()->text(), "Pairing code: " + kCode);
    EXPECT_TRUE(card->pairingCodeLabel()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(card->qrCode()->isVisible());
    EXPECT_EQ(card->qrCode()->payload(), screen->localSyncSection()->controller().state().hostQrTicket->toQrPayload());
    // 01:40 is 100 s, although the session itself runs for 600 s: the pill counts down the ticket
    // and not the session.
    EXPECT_EQ(card->countdown()->text(), "Expires in 01:40");
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(receiveCard(*screen)->startButton()->isEnabled()) << "no receiving while sharing";
    EXPECT_TRUE(screen->controller().state().localSyncEnabled);

    // This moves the clock directly, and the pill reads the new time when a frame is emitted. Of
    // 100 s, 59.5 s are left, shown as 00:59, so part seconds are dropped and not rounded up.
    clock.advanceMilliseconds(40'500);
    for (auto* ticker : tickers) ticker->emitFrame();
    EXPECT_EQ(card->countdown()->text(), "Expires in 00:59");
    // Together with the 40.5 s above this makes exactly 100 s, the end of the ticket. Going
    // through the timers lets the timeout that hides the code fire.
    timers.advanceMilliseconds(59'500);
    settle();
    EXPECT_FALSE(card->qrCode()->isVisible()) << "the ticket ended; sharing goes on";
    EXPECT_TRUE(card->refreshButton()->isVisible());
}

TEST_F(LocalSyncSectionTest, TheSenderListTakesArrowsAndTheCodeThenEnterStarts) {
    auto screen = makeScreen();
    receiveWithSenders(*screen);
    LocalSyncReceiveCard* card = receiveCard(*screen);
    ASSERT_TRUE(card->fallbackSection()->isVisible());
    EXPECT_FALSE(hostCard(*screen)->startButton()->isEnabled()) << "no sharing while receiving";
    QListWidget* list = card->senderList();
    list->setFocus();
    // One Down from the untouched list lands on the second sender, so the first row is where the
    // keyboard starts.
    QTest::keyClick(list, Qt::Key_Down);
    settle();
    EXPECT_EQ(screen->localSyncSection()->controller().state().selectedHostSessionId, "s-2");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(screen->localSyncSection()->controller().state().selectedHostSessionId, "s-1");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(screen->localSyncSection()->controller().state().selectedHostSessionId, "s-2");
    EXPECT_FALSE(card->listStartButton()->isEnabled()) << "no code typed yet";
    // The code is typed in lower case and one character short, 22 of 23, to show that a partial
    // code does not enable the buttons. The download below must still carry the upper-case kCode.
    QTest::keyClicks(card->pairingCodeField(), QStringLiteral("qnt-1a2b-3c4d-5e6f-708"));
    EXPECT_FALSE(card->listStartButton()->isEnabled());
    QTest::keyClicks(card->pairingCodeField(), QStringLiteral("1"));
    EXPECT_TRUE(card->listStartButton()->isEnabled());
    EXPECT_TRUE(card->listReviewButton()->isEnabled());
    // Enter in the field presses the start button through an animation that runs on real time. The
    // manual clock cannot move it, hence the real wait that follows.
    QTest::keyClick(card->pairingCodeField(), Qt::Key_Return);
    QTest::qWait(200);  // the button's animated click
    settle();
    ASSERT_EQ(services->downloads.size(), 1);
    EXPECT_EQ(services->downloads.first().pairingCode, kCode);
    // The last arrow key left s-2 selected, so its endpoint must be the one candidate.
    EXPECT_EQ(services->downloads.first().candidates, QStringList{QStringLiteral("192.168.1.31:45877")});
}

TEST_F(LocalSyncSectionTest, AnActiveSessionPastItsEndShowsTheExpiredTextAndRestart) {
    auto screen = makeScreen();
    receiveWithSenders(*screen);
    // One millisecond past the session's 100 s. No new state is pushed by the services, so the
    // card has to notice the end from the time alone.
    timers.advanceMilliseconds(100'001);  // the service still calls it active
    settle();
    LocalSyncReceiveCard* card = receiveCard(*screen);
    EXPECT_TRUE(card->statusText()->text().startsWith("This receiving session expired before a sender connected."));
    EXPECT_FALSE(card->qrCode()->isVisible());
    EXPECT_FALSE(card->fallbackSection()->isVisible());
    EXPECT_TRUE(card->restartButton()->isVisible());
}

TEST_F(LocalSyncSectionTest, TheReviewCardTakesChoicesFromTheKeyboardAndApplies) {
    auto screen = makeScreen();
    keepReview(*screen, 6);
    LocalSyncReviewCard* card = reviewCard(*screen);
    ASSERT_TRUE(card->isVisible());
    EXPECT_FALSE(receiveCard(*screen)->isVisible());
    EXPECT_TRUE(hostCard(*screen)->startButton()->isEnabled()) << "receiving ended with the download";
    EXPECT_TRUE(screen->controller().state().localSyncBusy) << "online sync waits while a plan is kept";
    EXPECT_EQ(card->countPills(), (QStringList{QStringLiteral("Personal Profile: 1 incoming"), QStringLiteral("Forms: 4 incoming"),
                                               QStringLiteral("Records: 12 incoming")}));
    // Six lines stand for five warnings and one closing line that counts the rest: 6 - 5 = 1.
    EXPECT_EQ(card->warningCard()->lines().size(), 6);
    EXPECT_EQ(card->warningCard()->lines().last(), "1 more warning(s) are available after the merge starts.");
    ASSERT_EQ(card->conflictCards().size(), 2);
    // The pointer is kept to compare it after the choice changes. Rebuilding the conflict cards
    // would replace the button and drop the keyboard focus in the middle of a review.
    QPushButton* keep = card->conflictCards().first()->keepLocalSegment();
    keep->setFocus();
    QTest::keyClick(keep, Qt::Key_Space);
    settle();
    EXPECT_EQ(screen->localSyncSection()->controller().state().reviewPlan->conflicts.front().choice,
              LocalSyncConflictChoice::keepLocal);
    EXPECT_EQ(card->conflictCards().first()->keepLocalSegment(), keep) << "the cards stay, and so does the focus";
    card->applyButton()->setFocus();
    QTest::keyClick(card->applyButton(), Qt::Key_Return);
    settle();
    ASSERT_EQ(services->applied.size(), 1);
    // The plan that was applied must hold the choice made on the card, not the suggested
    // useIncoming.
    EXPECT_EQ(services->applied.first().conflicts.front().choice, LocalSyncConflictChoice::keepLocal);
    EXPECT_FALSE(reviewCard(*screen)->isVisible());
    EXPECT_FALSE(screen->controller().state().localSyncBusy);
}

TEST_F(LocalSyncSectionTest, ReviewTimesAndWarningCounts) {
    EXPECT_EQ(localSyncReviewTime(std::nullopt, false), "unknown");
    EXPECT_EQ(localSyncReviewTime(std::nullopt, true), "tidak diketahui");
    // 06:05 UTC is 14:05 in the fixture's zone, hence 2:05 PM.
    EXPECT_EQ(localSyncReviewTime(*Timestamp::parseIso8601(QStringLiteral("2025-03-04T06:05:00Z")), false),
              "4 Mar 2025, 2:05 PM");
    LocalSyncWarningCard five;
    five.showWarnings({"a", "b", "c", "d", "e"}, false);
    EXPECT_EQ(five.lines(), (QStringList{"a", "b", "c", "d", "e"}));
    // Five warnings fit without a closing line; the sixth brings it in. Using the same card again
    // also checks that the second call replaces the earlier lines and language.
    five.showWarnings({"a", "b", "c", "d", "e", "f"}, true);
    EXPECT_EQ(five.lines().last(), "1 lagi amaran tersedia selepas gabungan bermula.");
}

// The section in its four looks, for each of its main situations.
class LocalSyncSectionLookTest : public LocalSyncSectionTest, public ::testing::WithParamInterface<test::Look> {};

// Theme and language are set before any screen is built. Each block has its own screen, which is
// destroyed at the end of the block before the next situation begins.
TEST_P(LocalSyncSectionLookTest, EachSituationLooksAsDesigned) {
    const test::Look look = GetParam();
    test::InstalledTheme theme(look.dark);
    inputs.malay = look.malay;
    const auto check = [&](SettingsSyncScreen& screen, const char* name) {
        settle();
        // Only the section is grabbed, so changes elsewhere on the page do not alter these
        // pictures.
        EXPECT_TRUE(test::matchesThemedReference(screen.localSyncSection()->grab().toImage(), QString::fromLatin1(name),
                                                 look.dark, look.malay));
    };
    {
        inputs.account = AsyncValue<AuthAccount>::data(AuthAccount{});
        auto screen = makeScreen();
        check(*screen, "local_sync_signed_out");
        // Put back because the remaining blocks need a signed-in account to reach the host and
        // receive cards.
        inputs.account = AsyncValue<AuthAccount>::data(signedIn());
    }
    {
        // A new recorder keeps replies and sessions from one situation out of the next. It must be
        // in place before makeScreen, which hands it to the controller.
        services = std::make_shared<test::RecordingLocalSyncServices>();
        auto screen = makeScreen();
        share(*screen);
        check(*screen, "local_sync_sharing");
    }
    {
        services = std::make_shared<test::RecordingLocalSyncServices>();
        auto screen = makeScreen();
        receiveWithSenders(*screen);
        screen->localSyncSection()->controller().selectSender(QStringLiteral("s-1"));
        check(*screen, "local_sync_receiving");
    }
    {
        services = std::make_shared<test::RecordingLocalSyncServices>();
        auto screen = makeScreen();
        keepReview(*screen, 6);
        EXPECT_TRUE(hostCard(*screen)->startButton()->isEnabled());
        check(*screen, "local_sync_review");
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, LocalSyncSectionLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace local_sync_section_test
}  // namespace sk
