/*
 * Drives a LocalSyncScreenController through sharing, receiving, reviewing and applying, against
 * recorded services, a hand-moved clock and frames that end only on request. A test loads answers
 * into `services`, builds the controller with make(), calls its commands or pushes receive states
 * and discovered senders, then checks the state, the recorded calls and the received file on disk.
 * Work that waits for the end of a frame runs at frames.endFrame(), and expiries run when `timers`
 * is advanced. A closed gate holds a download or an apply halfway so that the state in between can
 * be read. Answers and gates must therefore be set before the command that meets them.
 */
#include "state/localsync/local_sync_screen_controller.h"

#include "state/frame/manual_post_frame_scheduler.h"
#include "state/localsync/recording_local_sync_services.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace sk {
namespace local_sync_screen_controller_test {
namespace {

// The normalised form of the pairing code. receiveWithSelectedSender() types it in lower case with
// blanks around it, and the downloads are expected to carry exactly this text.
const QString kCode = QStringLiteral("QNT-1A2B-3C4D-5E6F-7081");

// The members are public because the setup lambdas of the enabling table reach them through a
// reference to this class, which protected access would not allow from a test body.
class LocalSyncScreenControllerTest : public ::testing::Test {
public:
    // The callbacks capture the fixture, so a controller must be gone before the fixture is. The
    // language is asked for through a callback, so changing `malay` also takes effect on a
    // controller already built.
    std::unique_ptr<LocalSyncScreenController> make(bool enabled = true, std::optional<QString> deviceId = QStringLiteral("device-a")) {
        auto controller = std::make_unique<LocalSyncScreenController>(LocalSyncScreenSeams{
            services, clock, timers, frames, AppNotificationService(notificationHost),
            [this](const LocalSyncQuestion& question) {
                // The question is recorded before it is answered. With no answer left it is
                // declined without a failure, so a test that expects no question has to check
                // `questions` itself.
                questions << question;
                if (answers.empty()) return false;
                const bool answer = answers.front();
                answers.pop_front();
                return answer;
            },
            [this] { return malay; }, std::move(deviceId), enabled});
        // The same user as the owner in hostSession(). Without an account the controller watches
        // neither receive states nor discovery.
        controller->setAccount(QStringLiteral("u1"));
        return controller;
    }

    // Counted from the manual clock at the moment of the call. A negative number gives a time
    // already past: in(-1) is 1'000'000 microseconds before now.
    Timestamp in(std::int64_t seconds) const {
        return Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + seconds * 1'000'000);
    }
    // Lasts 600 s unless told otherwise, which is longer than the QR ticket made from it, so the
    // two expiries can be told apart.
    LocalSyncHostSession hostSession(std::int64_t expiresInSeconds = 600) const {
        LocalSyncHostSession session;
        session.sessionId = QStringLiteral("host-1");
        session.pairingCode = kCode;
        session.expiresAt = in(expiresInSeconds);
        session.addresses = {QStringLiteral("127.0.0.1")};
        session.port = 45877;
        session.ownerUserId = QStringLiteral("u1");
        return session;
    }
    // Built afresh for each push, so its expiry is 100 s after the clock's time at that push, not
    // after the start of the test.
    LocalSyncReceiveSession receiveSession() const {
        LocalSyncReceiveSession session;
        session.receiveSessionId = QStringLiteral("r-1");
        session.createdAt = clock.now();
        session.expiresAt = in(100);
        return session;
    }
    // Senders differ only by session id, the value by which they are selected and by which a
    // vanished one is noticed.
    static LocalSyncDiscoveredHost sender(const QString& id) {
        LocalSyncDiscoveredHost host;
        host.sessionId = id;
        host.deviceLabel = QStringLiteral("Bilik Guru");
        host.endpoints = {QStringLiteral("127.0.0.1:45877")};
        return host;
    }
    // Carries the pairing code itself, so a flow started from an offer needs nothing typed.
    // Passing -1 as the last argument makes an offer whose sender expired a second ago.
    LocalSyncReceiveOffer offer(const QString& id, std::int64_t senderExpiresIn = 300) const {
        return LocalSyncReceiveOffer{id, QStringLiteral("Phone"), {QStringLiteral("127.0.0.1:45877")}, kCode, 10,
                                     in(senderExpiresIn)};
    }
    // The choice starts equal to the suggestion, as in a plan nobody has touched. The section is
    // forms, so the key by which setConflictChoice() finds the item is "forms:" and the id: "f1"
    // gives "forms:f1".
    static LocalSyncConflictItem conflict(const QString& id, LocalSyncConflictChoice choice) {
        LocalSyncConflictItem item;
        item.section = LocalSyncSection::forms;
        item.id = id;
        item.title = id;
        item.suggestedChoice = choice;
        item.choice = choice;
        return item;
    }
    // A received file that the flows must remove when they are done with it.
    QString receivedFile() {
        // A real file is written, so that QFile::exists() can tell whether a flow removed it. It
        // must be made before the download starts, because the download answer is what hands its
        // path to the flow.
        const QString path = folder.filePath(QStringLiteral("received.kall"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("backup");
        services->downloadAnswer = Success(LocalSyncDownloadResult{path, QStringLiteral("received.kall"), QStringLiteral("127.0.0.1:45877")});
        return path;
    }
    // The order matters: startReceiving() clears the selection, so it comes first, and the sender
    // must be in the discovered list to be usable. The code is typed untidily on purpose, so the
    // flows that use this helper also depend on its normalisation.
    void receiveWithSelectedSender(LocalSyncScreenController& controller) {
        controller.startReceiving();
        services->pushDiscovered({sender(QStringLiteral("s-1"))});
        controller.selectSender(QStringLiteral("s-1"));
        controller.setTypedPairingCode(QStringLiteral(" qnt-1a2b-3c4d-5e6f-7081 "));
    }
    // Every notification shown, in order; each dismissed so that the next one comes.
    QStringList notifications() {
        // Events are processed on each round because a notification may only appear from the event
        // loop. The limit of 20 rounds ends the loop even if a dismissed notification stayed
        // active.
        QStringList shown;
        for (int round = 0; round < 20; ++round) {
            QCoreApplication::processEvents();
            if (!notificationHost.state().active) break;
            shown << notificationHost.state().active->request.message;
            notificationHost.dismiss(notificationHost.state().active->id);
        }
        return shown;
    }

    // Declaration order counts here: the timers are built on the clock and the notification host
    // on the timers, and destruction runs the other way round.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    test::ManualPostFrameScheduler frames;
    AppNotificationHostController notificationHost{timers};
    // Held by shared pointer so that a test looping over cases can put in a fresh recorder. It
    // must do so before make(), which hands the current one to the controller.
    std::shared_ptr<test::RecordingLocalSyncServices> services = std::make_shared<test::RecordingLocalSyncServices>();
    std::deque<bool> answers;
    QList<LocalSyncQuestion> questions;
    bool malay = false;
    QTemporaryDir folder;
};

// The nine enabling answers taken together, so that a row also proves which commands stay
// unchanged. Expected values are given by position, so a new field must be added at the same place
// in the rows, in rulesOf() and in the output operator.
struct Rules {
    bool startSharing, refreshHostQr, stopSharing, startReceiving, refreshReceiveQr, stopReceiving, useOffer,
        useSelectedSender, changeReview;
    bool operator==(const Rules&) const = default;
};

// Follows the field order of Rules. As the fields are all bool, two swapped calls would still
// compile and only show up as wrong expectations.
Rules rulesOf(const LocalSyncScreenController& c) {
    return Rules{c.canStartSharing(),     c.canRefreshHostQr(),    c.canStopSharing(),
                 c.canStartReceiving(),   c.canRefreshReceiveQr(), c.canStopReceiving(),
                 c.canUseOffer(),         c.canUseSelectedSender(), c.canChangeReview()};
}

// Lets GoogleTest print a mismatch as nine digits in field order instead of raw bytes; the idle
// row reads 100110000.
std::ostream& operator<<(std::ostream& out, const Rules& r) {
    return out << r.startSharing << r.refreshHostQr << r.stopSharing << r.startReceiving << r.refreshReceiveQr
               << r.stopReceiving << r.useOffer << r.useSelectedSender << r.changeReview;
}

// Compares the full set of rules in nine situations. Each row brings a fresh controller into its
// situation through the same public calls a page would make, rather than by writing state
// directly.
TEST_F(LocalSyncScreenControllerTest, EnablingRulesFollowWhatRuns) {
    struct Case {
        const char* name;
        std::function<void(LocalSyncScreenControllerTest&, LocalSyncScreenController&)> setup;
        Rules expected;
    };
    const std::vector<Case> cases{
        {"idle", [](auto&, auto&) {}, {true, false, false, true, true, false, false, false, false}},
        {"sharing",
         [](auto& t, auto& c) {
             t.services->hostAnswer = Success(t.hostSession());
             c.startSharing();
         },
         {false, true, true, false, true, false, false, false, false}},
        {"receiving without a sender",
         [](auto&, auto& c) { c.startReceiving(); },
         {false, false, false, true, true, true, false, false, false}},
        {"receiving with a sender and the code",
         [](auto& t, auto& c) { t.receiveWithSelectedSender(c); },
         {false, false, false, true, true, true, false, true, false}},
        {"receiving with a sender and a wrong code",
         [](auto& t, auto& c) {
             t.receiveWithSelectedSender(c);
             // The sender stays selected but the code is now too short, so of the nine answers
             // only the one for the selected sender differs from the row above.
             c.setTypedPairingCode(QStringLiteral("QNT-1A2B"));
         },
         {false, false, false, true, true, true, false, false, false}},
        {"an offer",
         [](auto& t, auto& c) {
             c.startReceiving();
             t.services->pushReceiveState({t.receiveSession(), t.offer(QStringLiteral("o-1"))});
             // The gate is closed before the frame ends, since the queued offer starts its
             // download there. The row expects the same answers as a running download, so the flow
             // must still be held when the rules are read.
             t.services->downloadGate.closed = true;  // the offer's own start stays on its download
             t.frames.endFrame();
             t.services->downloadGate.closed = false;
         },
         {false, false, false, false, false, false, false, false, false}},
        {"a download running",
         [](auto& t, auto& c) {
             t.receiveWithSelectedSender(c);
             // Closed before the start, so the download is still under way when the rules are read
             // and none of the nine commands is open.
             t.services->downloadGate.closed = true;
             c.startWithSelectedSender();
         },
         {false, false, false, false, false, false, false, false, false}},
        {"a plan kept",
         [](auto& t, auto& c) {
             t.receiveWithSelectedSender(c);
             // `answers` is empty, so the question raised by this conflict is declined and the
             // plan stays. Receiving has ended by then, which is why sharing may start again while
             // the choices can be changed.
             t.services->planAnswer = Success(LocalSyncReviewPlan{{}, {}, {conflict(QStringLiteral("f1"), LocalSyncConflictChoice::keepLocal)}, {}, {}, {}});
             c.reviewSelectedSender();
         },
         {true, false, false, false, true, false, false, false, true}},
        {"a plan being applied",
         [](auto& t, auto& c) {
             t.receiveWithSelectedSender(c);
             t.services->planAnswer = Success(LocalSyncReviewPlan{{}, {}, {conflict(QStringLiteral("f1"), LocalSyncConflictChoice::keepLocal)}, {}, {}, {}});
             c.reviewSelectedSender();
             // Holds the import halfway. The plan is still there, but its choices must no longer
             // change under the import, so the last answer turns false while the other eight stay
             // as in the row above.
             t.services->applyGate.closed = true;
             c.applyReview();
         },
         {true, false, false, false, true, false, false, false, false}},
    };
    for (const Case& testCase : cases) {
        // New services for each row keep recorded calls, answers and gates of one row out of the
        // next.
        services = std::make_shared<test::RecordingLocalSyncServices>();
        services->receiveSession = receiveSession();
        auto controller = make();
        testCase.setup(*this, *controller);
        EXPECT_EQ(rulesOf(*controller), testCase.expected) << testCase.name;
        // Lets the held download or apply run to its end while this row's controller and services
        // still exist.
        services->downloadGate.open();
        services->applyGate.open();
    }
}

// The host answer is a success and an account is set, so the zero counts can only come from the
// switch being off and not from a missing precondition.
TEST_F(LocalSyncScreenControllerTest, SwitchedOffWatchesNothingStartsNoTimerAndRefusesEveryFlow) {
    services->hostAnswer = Success(hostSession());
    auto controller = make(false);
    controller->startSharing();
    controller->startReceiving();
    EXPECT_FALSE(services->watchingReceiveState());
    EXPECT_FALSE(services->watchingDiscovery());
    EXPECT_EQ(services->hostStarts, 0);
    EXPECT_EQ(services->receiveStarts, 0);
    EXPECT_EQ(timers.pendingCount(), 0);
}

// The missing id is treated in two ways: starting to receive sends the fallback "current-device",
// while the discovery request passes on that there is none. The label is worked out at each call,
// so it follows the language switched in between. Removing the account ends both watches.
TEST_F(LocalSyncScreenControllerTest, WithoutADeviceIdTheSessionsSayCurrentDeviceAndTheListAsksForNone) {
    services->receiveSession = receiveSession();
    auto controller = make(true, std::nullopt);
    controller->startReceiving();
    EXPECT_EQ(services->lastDeviceId, "current-device");
    ASSERT_TRUE(services->discoveryRequest);
    EXPECT_EQ(services->discoveryRequest->currentDeviceId, std::nullopt);
    EXPECT_EQ(controller->deviceLabel(), "Linux device");
    malay = true;
    EXPECT_EQ(controller->deviceLabel(), "Peranti Linux");
    controller->setAccount(std::nullopt);
    EXPECT_FALSE(services->watchingReceiveState());
    EXPECT_FALSE(services->watchingDiscovery());
}

// A sender that leaves the list becomes unusable at once, but its selection is cleared only when
// the frame ends. Between the two, canUseSelectedSender() must already say no, or a download could
// start from a sender that is gone.
TEST_F(LocalSyncScreenControllerTest, AVanishedSenderIsUnselectedAfterTheFrame) {
    services->receiveSession = receiveSession();
    auto controller = make();
    receiveWithSelectedSender(*controller);
    EXPECT_TRUE(controller->canUseSelectedSender());
    services->pushDiscovered({sender(QStringLiteral("s-2"))});
    EXPECT_EQ(controller->state().selectedHostSessionId, "s-1") << "kept until the frame ends";
    EXPECT_FALSE(controller->canUseSelectedSender());
    frames.endFrame();
    EXPECT_EQ(controller->state().selectedHostSessionId, std::nullopt);
}

TEST_F(LocalSyncScreenControllerTest, StartingToReceiveClearsTheSelectionAndTheQueuedOffer) {
    services->receiveSession = receiveSession();
    auto controller = make();
    receiveWithSelectedSender(*controller);
    // The offer is only queued here; its start waits for the end of the frame.
    services->pushReceiveState({receiveSession(), offer(QStringLiteral("o-1"))});
    ASSERT_EQ(controller->queuedPendingOfferId(), "o-1");
    // Runs before the frame ends, so the start that was waiting for the frame finds no queued
    // offer and downloads nothing.
    controller->startReceiving();  // Refresh QR
    EXPECT_EQ(controller->state().selectedHostSessionId, std::nullopt);
    EXPECT_EQ(controller->queuedPendingOfferId(), std::nullopt);
    frames.endFrame();
    EXPECT_TRUE(services->downloads.isEmpty());
}

// Even the review command asks nothing when there is nothing to decide: the plan is applied
// straight away. Afterwards receiving has been stopped, the data refreshed once and the received
// file removed.
TEST_F(LocalSyncScreenControllerTest, APlanWithoutConflictsOrWarningsIsAppliedWithoutADialogAndItsFileRemoved) {
    services->receiveSession = receiveSession();
    const QString file = receivedFile();
    // The warning is no error, so the import still counts as successful. It is shown as a
    // notification of its own after the summary line.
    services->applyAnswer = Success(ArchiveImportStats{{{ArchivePackageKind::forms, 2}}, {}, {}, {}, {QStringLiteral("Check the logo.")}});
    auto controller = make();
    receiveWithSelectedSender(*controller);
    controller->reviewSelectedSender();
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(services->applied.size(), 1);
    EXPECT_EQ(services->downloads.first().pairingCode, kCode) << "the typed code, normalised";
    EXPECT_EQ(services->receiveStops, 1);
    EXPECT_EQ(services->refreshes, 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(controller->state().reviewPlan);
    EXPECT_FALSE(controller->state().isBusy());
    EXPECT_EQ(notifications(), (QStringList{QStringLiteral("This device is ready to receive Local Sync. Scan its QR from a "
                                                           "mobile sender or use the fallback sender list."),
                                            QStringLiteral("Forms: 2 imported, 0 kept local, 0 replaced"),
                                            QStringLiteral("Check the logo.")}));
}

// Declining the question means reviewing by hand: nothing is applied, the plan moves into the
// state and the controller stays busy. The received file must survive that wait, because the later
// apply still needs it.
TEST_F(LocalSyncScreenControllerTest, LetMeReviewManuallyKeepsThePlanForTheCardWhoseChoicesAreApplied) {
    services->receiveSession = receiveSession();
    const QString file = receivedFile();
    services->planAnswer = Success(LocalSyncReviewPlan{{}, {}, {conflict(QStringLiteral("f1"), LocalSyncConflictChoice::keepLocal)}, {}, {}, {}});
    answers = {false};
    auto controller = make();
    receiveWithSelectedSender(*controller);
    controller->reviewSelectedSender();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first().title, "Choose how to continue");
    EXPECT_TRUE(questions.first().body.startsWith("Local Sync found items"));
    EXPECT_TRUE(services->applied.isEmpty());
    ASSERT_TRUE(controller->state().reviewPlan);
    EXPECT_EQ(controller->state().selectedHostSessionId, std::nullopt);
    EXPECT_TRUE(controller->state().isBusy());
    EXPECT_TRUE(QFile::exists(file));

    // Changes the item away from its suggestion, so the check on the applied plan shows that the
    // choice made on the card is what reaches the import.
    controller->setConflictChoice(QStringLiteral("forms:f1"), LocalSyncConflictChoice::useIncoming);
    controller->applyReview();
    EXPECT_EQ(questions.size(), 1) << "the card's apply is the confirmation";
    ASSERT_EQ(services->applied.size(), 1);
    EXPECT_EQ(services->applied.first().conflicts.front().choice, LocalSyncConflictChoice::useIncoming);
    EXPECT_FALSE(controller->state().reviewPlan);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(LocalSyncScreenControllerTest, DiscardingTheReviewRemovesTheFileAndStartsTheQueuedOffer) {
    services->receiveSession = receiveSession();
    const QString file = receivedFile();
    // A warning alone, with no conflict, is enough to hold the plan back and raise the question.
    services->planAnswer = Success(LocalSyncReviewPlan{{}, {}, {}, {QStringLiteral("One warning.")}, {}, {}});
    answers = {false};
    auto controller = make();
    receiveWithSelectedSender(*controller);
    controller->reviewSelectedSender();
    ASSERT_TRUE(controller->state().reviewPlan);
    // While a plan is kept, the end of the frame leaves the offer in the queue instead of starting
    // it. Discarding the plan removes its file at once and frees the offer, which starts at the
    // next frame, so the downloads go from 1 to 2.
    services->pushReceiveState({receiveSession(), offer(QStringLiteral("o-2"))});
    frames.endFrame();
    EXPECT_EQ(services->downloads.size(), 1) << "not while a plan is kept";
    EXPECT_EQ(controller->queuedPendingOfferId(), "o-2");
    controller->discardReview();
    EXPECT_FALSE(QFile::exists(file));
    frames.endFrame();
    EXPECT_EQ(services->downloads.size(), 2);
}

// Covers two ways for an apply to fail: a result that holds errors, and a call that fails
// outright. Both leave the plan, the message and the received file in place, so the teacher can
// try again.
TEST_F(LocalSyncScreenControllerTest, AFailedApplyUnderStartLocalSyncLeavesThePlanAndFromTheCardKeepsTheChoices) {
    services->receiveSession = receiveSession();
    const QString file = receivedFile();
    // The only conflict keeps the local copy, so there is nothing to confirm and
    // startWithSelectedSender() goes straight to the apply.
    services->planAnswer = Success(LocalSyncReviewPlan{{}, {}, {conflict(QStringLiteral("f1"), LocalSyncConflictChoice::keepLocal)}, {}, {}, {}});
    // The call itself succeeds, but its statistics hold an error and no imported item. This must
    // be reported as a failure; the refresh still happens once, since the import did run.
    services->applyAnswer = Success(ArchiveImportStats{{}, {}, {}, {QStringLiteral("Disk full.")}, {}});
    auto controller = make();
    receiveWithSelectedSender(*controller);
    controller->startWithSelectedSender();
    EXPECT_TRUE(questions.isEmpty()) << "nothing replaced, nothing asked";
    ASSERT_TRUE(controller->state().reviewPlan);
    EXPECT_EQ(controller->state().localSyncErrorMessage, "Disk full.");
    EXPECT_EQ(services->refreshes, 1);
    EXPECT_TRUE(QFile::exists(file));

    controller->setConflictChoice(QStringLiteral("forms:f1"), LocalSyncConflictChoice::useIncoming);
    // The second failure must replace the earlier message and must not reset the choice just made
    // to the suggested one.
    services->applyAnswer = Failure(ArchiveFormatError{QStringLiteral("The package no longer decodes.")});
    controller->applyReview();
    ASSERT_TRUE(controller->state().reviewPlan);
    EXPECT_EQ(controller->state().reviewPlan->conflicts.front().choice, LocalSyncConflictChoice::useIncoming);
    EXPECT_EQ(controller->state().localSyncErrorMessage, "The package no longer decodes.");
    EXPECT_TRUE(QFile::exists(file));
}

// Two of the three conflicts take the incoming copy, so the question speaks of 2 items; the one
// that keeps the local copy is not counted. The name in the text is the label of the offer's
// device.
TEST_F(LocalSyncScreenControllerTest, ReplacingLocalItemsWaitsForTheTeachersAnswer) {
    for (const bool replace : {true, false}) {
        services = std::make_shared<test::RecordingLocalSyncServices>();
        services->receiveSession = receiveSession();
        services->planAnswer = Success(LocalSyncReviewPlan{{}, {},
                                                   {conflict(QStringLiteral("f1"), LocalSyncConflictChoice::useIncoming),
                                                    conflict(QStringLiteral("f2"), LocalSyncConflictChoice::useIncoming),
                                                    conflict(QStringLiteral("f3"), LocalSyncConflictChoice::keepLocal)},
                                                   {}, {}, {}});
        // The fixture is shared by both passes, so the question of the first must be cleared
        // before the second is counted.
        questions.clear();
        answers = {replace};
        // The accepting pass runs in English and the declining pass in Malay, so one loop covers
        // both answers and both texts.
        malay = !replace;
        auto controller = make();
        controller->startReceiving();
        services->pushReceiveState({receiveSession(), offer(QStringLiteral("o-1"))});
        EXPECT_TRUE(services->downloads.isEmpty()) << "the offer starts after the frame";
        frames.endFrame();
        ASSERT_EQ(services->downloads.size(), 1);
        ASSERT_EQ(questions.size(), 1);
        if (replace) {
            EXPECT_EQ(questions.first(), (LocalSyncQuestion{QStringLiteral("Replace items on this device?"),
                                                            QStringLiteral("Phone will replace 2 item(s) on this device with its copies."),
                                                            QStringLiteral("Review first"), QStringLiteral("Replace")}));
            EXPECT_EQ(services->applied.size(), 1);
            EXPECT_FALSE(controller->state().reviewPlan);
        } else {
            EXPECT_EQ(questions.first(), (LocalSyncQuestion{QStringLiteral("Ganti item pada peranti ini?"),
                                                            QStringLiteral("Phone akan menggantikan 2 item pada peranti ini dengan salinannya."),
                                                            QStringLiteral("Semak dahulu"), QStringLiteral("Ganti")}));
            EXPECT_TRUE(services->applied.isEmpty());
            ASSERT_TRUE(controller->state().reviewPlan);
        }
        EXPECT_EQ(services->downloads.first().pairingCode, kCode);
    }
}

// The offer arrives while the gate holds the first download, so the first frame cannot start it.
// Once that flow has finished, the next frame drops the offer from the queue instead of starting
// it, and the count of downloads stays at 1.
TEST_F(LocalSyncScreenControllerTest, AnOfferDuringADownloadIsQueuedButNeverStarted) {
    services->receiveSession = receiveSession();
    auto controller = make();
    receiveWithSelectedSender(*controller);
    services->downloadGate.closed = true;
    controller->startWithSelectedSender();
    services->pushReceiveState({receiveSession(), offer(QStringLiteral("o-1"))});
    EXPECT_EQ(controller->queuedPendingOfferId(), "o-1");
    frames.endFrame();
    services->downloadGate.open();
    frames.endFrame();
    EXPECT_EQ(controller->queuedPendingOfferId(), std::nullopt);
    EXPECT_EQ(services->downloads.size(), 1);
}

TEST_F(LocalSyncScreenControllerTest, AnExpiredSenderDownloadsNothing) {
    services->receiveSession = receiveSession();
    auto controller = make();
    controller->startReceiving();
    // The sender expired one second before the clock's present time, while the receive session is
    // still valid. The expiry is checked before the download, both for the automatic start after
    // the frame and for reviewOffer().
    services->pushReceiveState({receiveSession(), offer(QStringLiteral("o-1"), -1)});
    frames.endFrame();
    EXPECT_TRUE(services->downloads.isEmpty());
    EXPECT_EQ(controller->state().localSyncErrorMessage,
              "The scanned sender session has already expired. Start the sender again and rescan the QR code.");
    controller->reviewOffer();
    EXPECT_TRUE(services->downloads.isEmpty());
}

TEST_F(LocalSyncScreenControllerTest, TheTicketEndsAtItsOwnExpiryAndTheSessionAtItsOwn) {
    services->hostAnswer = Success(hostSession(600));
    auto controller = make();
    controller->startSharing();
    ASSERT_TRUE(controller->state().hostQrTicket);
    // The ticket lasts 100 s: it is still there after 99'999 ms and gone one millisecond later,
    // while the session of 600 s goes on.
    timers.advanceMilliseconds(99'999);
    EXPECT_TRUE(controller->state().hostQrTicket);
    timers.advanceMilliseconds(1);
    EXPECT_FALSE(controller->state().hostQrTicket);
    EXPECT_TRUE(controller->state().hostSession);
    controller->refreshHostQr();
    EXPECT_TRUE(controller->state().hostQrTicket);
    // The refresh came at 100 s, so 500 s more reaches the session's end at 600 s. The new ticket
    // must not outlast the session, and no timer may be left pending.
    timers.advanceMilliseconds(500'000);
    EXPECT_FALSE(controller->state().hostSession);
    EXPECT_FALSE(controller->state().hostQrTicket);
    EXPECT_EQ(timers.pendingCount(), 0);
}

// A session without an owner cannot be turned into a QR ticket. Sharing goes on all the same, so
// only the ticket is missing from the state.
TEST_F(LocalSyncScreenControllerTest, ATicketThatCannotBeMadeIsNotShown) {
    LocalSyncHostSession ownerless = hostSession();
    ownerless.ownerUserId.clear();
    services->hostAnswer = Success(ownerless);
    auto controller = make();
    controller->startSharing();
    EXPECT_TRUE(controller->state().hostSession);
    EXPECT_FALSE(controller->state().hostQrTicket);
}

// The controller is destroyed while the gate holds the import. Removing the file then would take
// it from the running import, so the refresh and the removal have to follow the import's end
// without relying on the controller.
TEST_F(LocalSyncScreenControllerTest, APageClosedDuringAnApplyStillRefreshesAndRemovesTheFile) {
    services->receiveSession = receiveSession();
    const QString file = receivedFile();
    auto controller = make();
    receiveWithSelectedSender(*controller);
    services->applyGate.closed = true;
    controller->startWithSelectedSender();
    // Confirms that the apply has begun before the controller goes; otherwise the test would only
    // cover a page closed earlier in the flow.
    ASSERT_EQ(services->applied.size(), 1);
    controller.reset();
    EXPECT_TRUE(QFile::exists(file)) << "the import still reads it";
    services->applyGate.open();
    EXPECT_EQ(services->refreshes, 1);
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace local_sync_screen_controller_test
}  // namespace sk
