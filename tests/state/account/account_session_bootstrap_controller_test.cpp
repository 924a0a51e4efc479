/*
 * Feeds account values to the controller by hand and checks the exact order of the callbacks it
 * makes in return. A test sets the starting account, calls `make`, then delivers values; each
 * delivery also runs the queued work. A restored session leads only to a photo backfill, while an
 * explicit sign-in looks for local data, may open the collision dialog, and then asks for a sync.
 * The shared `inProgress` flag must stay set while any such flow runs.
 */
#include "state/account/account_session_bootstrap_controller.h"

#include "application/data_layer_fixture.h"
#include "application/import/refusing_saved_records.h"
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace account_session_bootstrap_controller_test {
namespace {

// A dialog left open until the test closes it.
using HeldOpen = ValueNotifier<bool>;
// Changing the value emits `changed`, which is the signal that the waiting dialog coroutine
// resumes on.
void closeDialog(HeldOpen& dialog) { dialog.set(true); }

AuthAccount accountOf(const QString& userId) {
    AuthAccount account;
    account.userId = userId;
    return account;
}

// The controller over a real store in a temporary folder; the account values, the dialogs, the
// sign-out and the photo are driven by hand, and every call is recorded in `calls`.
class AccountSessionBootstrapControllerTest : public test::DataLayerFixture {
protected:
    // The callbacks use members of this fixture, so the controller is destroyed while those
    // members still exist.
    ~AccountSessionBootstrapControllerTest() override { controller.reset(); }

    // Kept apart from construction so a test can set `account` first. An account still loading
    // here makes the next user a saved session; a signed-out one makes it an explicit sign-in.
    void make() {
        controller = std::make_unique<AccountSessionBootstrapController>(AccountSessionBootstrapParts{
            .authAccount = [this] { return account; },
            .bootstrapInProgress = inProgress,
            .pendingDeletionPrompt = [this](Timestamp) -> QCoro::Task<bool> {
                calls << "pendingDeletionPrompt";
                // The answer false leads to a sign-out in the tests below.
                co_return false;
            },
            .signOut = [this]() -> QCoro::Task<void> {
                calls << "signOut";
                // Thrown after the call is recorded, so a failed attempt still appears in `calls`.
                if (signOutFails) throw std::runtime_error("network down");
                co_return;
            },
            .classes = layer->classGroups(),
            .groups = layer->groups(),
            .templates = layer->formTemplates(),
            .records = records,
            .transitTables = layer->transitTables(),
            .showCollisionDialog = [this]() -> QCoro::Task<void> {
                calls << "collisionDialog";
                flagDuringDialog = inProgress.state();
                // Waits on the dialog that `holdDialog` names at this moment. Pointing it at
                // another dialog later does not affect a flow that is already waiting.
                if (holdDialog) co_await qCoro(static_cast<ProviderState*>(holdDialog), &ProviderState::changed);
            },
            .refreshSyncStatus = [this] { calls << "refreshSyncStatus"; },
            .accessContextChanged =
                [this] {
                    calls << "accessContextChanged";
                    // Automatic sync decides after a step of its own.
                    QTimer::singleShot(0, [this] { flagAtSync = inProgress.state(); });
                },
            .storedPhoto = [this]() -> QCoro::Task<std::optional<AccountProfilePhoto>> {
                calls << "storedPhoto";
                co_return photo;
            },
            .applyPhoto = [this](AccountProfilePhotoSaveRequest request) -> QCoro::Task<void> {
                // The address is part of the recorded text, so a test can check that it was
                // trimmed.
                calls << "applyPhoto " + request.onlinePhotoUrl.value_or(QString());
                co_return;
            },
            .refreshStoredPhoto = [this] { calls << "refreshStoredPhoto"; },
            .timers = timers,
        });
        QObject::connect(controller.get(), &AccountSessionBootstrapController::changed, [this] {
            // Remembers that the banner was once fully visible; by the time a test looks, it may
            // already be fading.
            if (controller->state().overlayShown && controller->state().overlayOpacity == 1.0) overlayWasShown = true;
        });
        QObject::connect(controller.get(), &AccountSessionBootstrapController::accountActionFailed,
                         [this] { calls << "accountActionFailed"; });
    }

    // The account takes the value and the controller hears of it; then the queued work runs.
    void deliver(AsyncValue<AuthAccount> value) {
        // Set before the controller is told, because `authAccount` hands out this member and both
        // must agree.
        account = std::move(value);
        controller->handleAccountValue(account);
        settle();
    }
    void signIn(const QString& userId) { deliver(AsyncValue<AuthAccount>::data(accountOf(userId))); }
    void signOut() { deliver(AsyncValue<AuthAccount>::data(AuthAccount{})); }
    static void settle() {
        // One pass may resume a coroutine that posts more work, so several passes are made. Timers
        // from `timers` do not fire here; they wait for the test to advance them.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // A class on the device.
    void storeClass(bool deleted = false) {
        ClassGroup group{"c1", "4 Bestari", {}, {}, {}, false, true, false, clock.now(), clock.now(), {}};
        ASSERT_TRUE(layer->classGroups().create(group).isSuccess());
        // Deletes through the store after creating, so the test can check that a deleted class
        // still counts as local data.
        if (deleted) ASSERT_TRUE(layer->classGroups().deleteById("c1").isSuccess());
    }

    test::LogCapture logs;
    test::ManualTimerSource timers{clock};
    test::RefusingSavedRecords records{layer->savedRecords()};
    ValueNotifier<bool> inProgress{false};
    AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::data(AuthAccount{});
    std::optional<AccountProfilePhoto> photo;
    bool signOutFails = false;
    // Null means that the dialog closes at once. Otherwise the pointed-to dialog must live until
    // the flow has been resumed.
    HeldOpen* holdDialog = nullptr;
    // This flag and the next start at the opposite of what the tests expect, so a callback that
    // never ran cannot pass unnoticed.
    bool flagDuringDialog = false;
    bool flagAtSync = true;
    bool overlayWasShown = false;
    QStringList calls;
    std::unique_ptr<AccountSessionBootstrapController> controller;
};

TEST_F(AccountSessionBootstrapControllerTest, ASavedSessionAtStartOnlyBackfillsThePhoto) {
    // Must come before `make`: the controller then takes the first user as a session restored at
    // start.
    account = AsyncValue<AuthAccount>::loading();
    make();
    AuthAccount saved = accountOf("u1");
    saved.onlineProfilePhotoUrl = QStringLiteral(" https://example.invalid/p.png ");
    // Local data is present, yet no collision dialog may open for a restored session.
    storeClass();
    deliver(AsyncValue<AuthAccount>::data(saved));
    EXPECT_EQ(calls, QStringList({"storedPhoto", "applyPhoto https://example.invalid/p.png", "refreshStoredPhoto"}));
    EXPECT_FALSE(overlayWasShown);
    EXPECT_FALSE(inProgress.state());
    EXPECT_EQ(controller->lastBootstrappedUserId(), QString("u1"));
}

TEST_F(AccountSessionBootstrapControllerTest, ASavedSessionPendingDeletionIsAskedAboutAndSignedOut) {
    account = AsyncValue<AuthAccount>::loading();
    make();
    AuthAccount saved = accountOf("u1");
    saved.pendingDeletionAt = clock.now();
    saved.onlineProfilePhotoUrl = QStringLiteral("https://example.invalid/p.png");
    deliver(AsyncValue<AuthAccount>::data(saved));
    // The account has a photo address too, but the backfill must not run for an account that is
    // being signed out.
    EXPECT_EQ(calls, QStringList({"pendingDeletionPrompt", "signOut"}));
}

TEST_F(AccountSessionBootstrapControllerTest, SigningInOnAnEmptyDeviceShowsTheBannerAndAsksForOneSync) {
    make();
    signIn("u1");
    EXPECT_EQ(calls, QStringList({"refreshSyncStatus", "accessContextChanged"}));
    EXPECT_TRUE(overlayWasShown);
    // The flag must be cleared before the sync makes its choice, or the sync would still see a
    // bootstrap in progress.
    EXPECT_FALSE(flagAtSync);
    EXPECT_FALSE(inProgress.state());
    EXPECT_TRUE(logs.contains("_hasAnySyncedCoreData: no data found → hasData=false"));
    // The banner fades for 280 ms, then goes.
    EXPECT_EQ(controller->state(), (AccountSessionBootstrapController::State{true, 0.0}));
    // At 279 ms the banner is transparent but still shown; one more millisecond completes the 280
    // and removes it.
    timers.advanceMilliseconds(279);
    EXPECT_TRUE(controller->state().overlayShown);
    timers.advanceMilliseconds(1);
    EXPECT_FALSE(controller->state().overlayShown);
}

TEST_F(AccountSessionBootstrapControllerTest, SoftDeletedRecordsOpenTheCollisionDialog) {
    make();
    ASSERT_TRUE(layer->savedRecords().create(test::sampleSavedRecord("r1")).isSuccess());
    // Deleting leaves a trace in the store that still counts as data, so the teacher is asked even
    // though no live record remains.
    ASSERT_TRUE(layer->savedRecords().deleteById("r1").isSuccess());
    signIn("u1");
    EXPECT_EQ(calls, QStringList({"collisionDialog", "refreshSyncStatus", "accessContextChanged"}));
    EXPECT_TRUE(flagDuringDialog);
    EXPECT_TRUE(logs.contains("_hasAnySyncedCoreData: saved records found → hasData=true"));
}

TEST_F(AccountSessionBootstrapControllerTest, OnlyDeletedTransitTablesOpenNoDialog) {
    make();
    ASSERT_TRUE(layer->transitTables().create(test::sampleTransitTable("t1")).isSuccess());
    // Unlike a deleted saved record, a deleted transit table does not count as local data.
    ASSERT_TRUE(layer->transitTables().deleteById("t1").isSuccess());
    signIn("u1");
    EXPECT_EQ(calls, QStringList({"refreshSyncStatus", "accessContextChanged"}));
}

TEST_F(AccountSessionBootstrapControllerTest, AFailedLocalDataCheckCountsAsData) {
    make();
    // When the device cannot be read, the controller assumes that there is data and asks, instead
    // of going on as if the device were empty.
    records.failListing = true;
    signIn("u1");
    EXPECT_EQ(calls.first(), "collisionDialog");
}

TEST_F(AccountSessionBootstrapControllerTest, SignedOutThenTheSameUserIsAnExplicitSignInAgain) {
    make();
    signIn("u1");
    // Signing out clears the remembered user; without that, the second sign-in would be ignored as
    // a repeat.
    signOut();
    calls.clear();
    storeClass(true);
    signIn("u1");
    EXPECT_EQ(calls, QStringList({"collisionDialog", "refreshSyncStatus", "accessContextChanged"}));
}

TEST_F(AccountSessionBootstrapControllerTest, ALoadingValueBetweenTwoValuesOfOneUserIsIgnored) {
    make();
    signIn("u1");
    calls.clear();
    // Neither loading nor an error is a sign-out, so the remembered user stays and the value after
    // them starts no new flow.
    deliver(AsyncValue<AuthAccount>::loading());
    deliver(AsyncValue<AuthAccount>::error("token refresh failed"));
    signIn("u1");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
    EXPECT_EQ(controller->lastBootstrappedUserId(), QString("u1"));
}

TEST_F(AccountSessionBootstrapControllerTest, TheSameUserTwiceIsIgnored) {
    make();
    signIn("u1");
    calls.clear();
    signIn("u1");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(logs.contains("auth listener: same user already bootstrapped, returning"));
}

TEST_F(AccountSessionBootstrapControllerTest, APendingDeletionSignsOutAndDoesNothingMore) {
    make();
    // This class would open the collision dialog in an ordinary sign-in, so its absence from
    // `calls` shows that the flow stopped early.
    storeClass();
    AuthAccount pending = accountOf("u1");
    pending.pendingDeletionAt = clock.now();
    deliver(AsyncValue<AuthAccount>::data(pending));
    EXPECT_EQ(calls, QStringList({"pendingDeletionPrompt", "signOut"}));
    EXPECT_FALSE(overlayWasShown);
    EXPECT_FALSE(inProgress.state());
}

TEST_F(AccountSessionBootstrapControllerTest, AFailingSignOutStopsAndTellsTheTeacher) {
    make();
    signOutFails = true;
    AuthAccount pending = accountOf("u1");
    pending.pendingDeletionAt = clock.now();
    deliver(AsyncValue<AuthAccount>::data(pending));
    // The failure is reported once, and the flow ends without a dialog or a sync.
    EXPECT_EQ(calls, QStringList({"pendingDeletionPrompt", "signOut", "accountActionFailed"}));
    EXPECT_FALSE(inProgress.state());
}

TEST_F(AccountSessionBootstrapControllerTest, TwoOverlappingFlowsKeepTheFlagUntilBothEnd) {
    make();
    storeClass();
    HeldOpen first;
    holdDialog = &first;
    signIn("u1");
    // The first flow still waits on its dialog. Signing out does not end it, so the sign-in of u2
    // makes a second one.
    signOut();
    HeldOpen second;
    holdDialog = &second;
    signIn("u2");
    EXPECT_EQ(controller->runningFlows(), 2);
    closeDialog(first);
    settle();
    // The first flow has ended, taking the count from two to one, so the flag must stay set. A
    // flow that simply cleared it would fail here.
    EXPECT_TRUE(inProgress.state());
    closeDialog(second);
    settle();
    EXPECT_FALSE(inProgress.state());
    // Each flow reaches its end and announces the change of access once, including the one whose
    // user has since signed out.
    EXPECT_EQ(calls.count("accessContextChanged"), 2);
}

TEST_F(AccountSessionBootstrapControllerTest, AControllerGoneDuringTheDialogStillClearsTheFlag) {
    make();
    storeClass();
    HeldOpen dialog;
    holdDialog = &dialog;
    signIn("u1");
    EXPECT_TRUE(inProgress.state());
    // The coroutine is still waiting on the dialog at this point. Once resumed, it must clear the
    // flag without using the destroyed controller, and skip the later callbacks.
    controller.reset();
    closeDialog(dialog);
    settle();
    EXPECT_FALSE(inProgress.state());
    EXPECT_FALSE(calls.contains("refreshSyncStatus"));
}

TEST_F(AccountSessionBootstrapControllerTest, LogLinesNameUsersByAHashOfTheirId) {
    make();
    signIn("3f2a9c1e-0000-4000-8000-000000000001");
    const QList<LogRecord> lines = logs.records();
    // Looks for the start of the id, so a line that holds only a shortened id fails too.
    for (const LogRecord& line : lines) EXPECT_FALSE(line.message.contains("3f2a9c1e-0000")) << line.message.toStdString();
    EXPECT_TRUE(logs.contains("_maybeHandleDataCollisionThenBootstrap: starting for userId=" +
                              loggedUserId(QString("3f2a9c1e-0000-4000-8000-000000000001"))));
    // The logged form has eight characters even for an id of two, so its length does not give away
    // that of the id.
    EXPECT_EQ(loggedUserId(QString("u1")).size(), 8);
}

struct BackfillCase {
    const char* name;
    std::optional<AccountProfilePhotoSource> storedSource;  // none: no stored photo
    // The hash of the picture in use. It matters only when `storedSource` is set, because
    // otherwise no photo is built.
    std::optional<QString> selected;
    bool backfills;
};

class ProfilePhotoBackfillTest : public ::testing::TestWithParam<BackfillCase> {};

TEST_P(ProfilePhotoBackfillTest, BackfillsOnlyWithoutAChosenPicture) {
    const BackfillCase& c = GetParam();
    std::optional<AccountProfilePhoto> stored;
    if (c.storedSource) stored = AccountProfilePhoto{{}, c.selected, *c.storedSource, {}, {}};
    EXPECT_EQ(shouldBackfillOnlineProfilePhoto(stored), c.backfills);
}

// Choosing no picture is a choice and is respected, while a source without a picture is not. An
// empty hash counts as no picture, just like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Photos, ProfilePhotoBackfillTest,
    ::testing::Values(BackfillCase{"NoStoredPhoto", std::nullopt, std::nullopt, true},
                      BackfillCase{"NoPictureChosen", AccountProfilePhotoSource::none, std::nullopt, false},
                      BackfillCase{"SelectedImage", AccountProfilePhotoSource::online, QString("ab"), false},
                      BackfillCase{"OnlineWithoutImage", AccountProfilePhotoSource::online, QString(""), true},
                      BackfillCase{"CustomWithoutImage", AccountProfilePhotoSource::custom, std::nullopt, true}),
    [](const ::testing::TestParamInfo<BackfillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace account_session_bootstrap_controller_test
}  // namespace sk
