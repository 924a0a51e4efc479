/*
 * Drives the choices offered when a login meets data already on the device: back it up, queue it
 * for sync, or wipe it. Each choice goes through callbacks in the controller's parts and ends in a
 * reported outcome; a success also emits the finished choice, while a failure leaves it unset so
 * the dialog can stay open. The fixture records both signals. The backup and the wipe are
 * coroutines, so their tests let the event loop turn before they look; the sync is done when its
 * call returns.
 */
#include "state/account/login_data_collision_controller.h"

#include "application/data_layer_fixture.h"
#include "application/import/refusing_saved_records.h"
#include "application/sync/existing_data_upload.h"
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

namespace sk {
namespace login_data_collision_controller_test {
namespace {

using Choice = LoginDataCollisionChoice;
using Outcome = LoginDataCollisionOutcome;

// The choices over a real store and outbox in a temporary folder, the sync choice through the
// real upload; the backup, the save dialog, the confirmation and the wipe answer as the test says.
class LoginDataCollisionControllerTest : public test::DataLayerFixture {
protected:
    LoginDataCollisionControllerTest() {
        QObject::connect(&controller, &LoginDataCollisionController::reported,
                         [this](Outcome outcome, const QString& detail) { reports.push_back({outcome, detail}); });
        QObject::connect(&controller, &LoginDataCollisionController::finished,
                         [this](Choice choice) { finished = choice; });
    }

    static void settle() {
        // A fixed number of turns, enough for the short coroutines here. It does not wait for a
        // condition, so a longer chain of steps could need more.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Gives the sync something to queue: one class with the id c1, written to the store directly
    // and not put in the outbox by this step.
    void storeClass() {
        ClassGroup group{"c1", "4 Bestari", {}, {}, {}, false, true, false, clock.now(), clock.now(), {}};
        ASSERT_TRUE(layer->classGroups().create(group).isSuccess());
    }

    test::LogCapture logs;
    test::RefusingSavedRecords records{layer->savedRecords()};
    BlobReferenceCheck references{layer->attachmentLinks()};
    AttachmentService attachments{layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, references,
                                  layer->appDataDirectory(), ids, clock};
    std::optional<ExportError> buildFails;
    std::optional<ExportError> saveFails;
    // When set, the backup is suspended until this notifier changes, which keeps the controller
    // busy for as long as a test needs. The notifier belongs to the test and must live until the
    // backup has resumed.
    ValueNotifier<bool>* holdBackup = nullptr;
    bool confirms = true;
    // Empty means the confirmation was never asked for, which is different from being asked
    // without the warning about unsynced changes (false).
    std::optional<bool> askedWithUnsyncedLine;
    QStringList wipeErrors;
    std::optional<QString> exampleClassMissing;
    int wipes = 0;
    std::vector<std::pair<Outcome, QString>> reports;
    std::optional<Choice> finished;
    // The callbacks read the fixture's fields when they run, so a test can set an answer after the
    // controller is built. The coroutine callbacks reach the fixture through their closures, which
    // have to outlive a suspended run.
    LoginDataCollisionController controller{LoginDataCollisionParts{
        .buildBackup = [this]() -> QCoro::Task<Result<ArchiveExportResult, ExportError>> {
            // The cast names the class that declares the signal, so the object and the signal
            // given to the wait have matching types.
            if (holdBackup) co_await qCoro(static_cast<ProviderState*>(holdBackup), &ProviderState::changed);
            if (buildFails) co_return Failure{*buildFails};
            co_return Success{ArchiveExportResult{}};
        },
        .saveBackup = [this](const ArchiveExportResult&) -> Result<QString, ExportError> {
            if (saveFails) return Failure{*saveFails};
            return Success{QString("/home/guru/backup.kall")};
        },
        .uploadExistingData =
            [this] {
                return ExistingDataUpload({layer->classGroups(), layer->students(), layer->groups(),
                                           layer->formTemplates(), records, layer->transitTables(),
                                           layer->transitSheets(), layer->attachmentLinks(), attachments.syncQueue(),
                                           *outbox})
                    .enqueueAll();
            },
        .hasUnsyncedChanges = [this] { return !outbox->loadPending().empty(); },
        .confirmWipe =
            [this](bool warnUnsynced) {
                askedWithUnsyncedLine = warnUnsynced;
                return confirms;
            },
        .deleteAll = [this]() -> QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>> {
            ++wipes;
            DataSectionDeleteResult result;
            // Sections that could not be deleted are listed inside a successful result. The
            // controller therefore has to look at this list as well as at success or failure.
            result.errors = wipeErrors;
            co_return Success{result};
        },
        .restoreExampleClass = [this]() -> QCoro::Task<std::optional<QString>> { co_return exampleClassMissing; },
        .refreshAfterWipe = {},
    }};
};

TEST_F(LoginDataCollisionControllerTest, ASavedBackupFinishesWithBackup) {
    controller.backup();
    settle();
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{{Outcome::backupSaved, {}}}));
    EXPECT_EQ(finished, Choice::backup);
}

TEST_F(LoginDataCollisionControllerTest, ACancelledSaveDialogIsAFailureAndTheDialogStaysOpen) {
    // Cancelling comes back as an export error, so it takes the failure path, but with no detail
    // text to show.
    saveFails = ExportError::cancelled();
    controller.backup();
    settle();
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{{Outcome::backupFailed, {}}}));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(controller.state().busy());
}

TEST_F(LoginDataCollisionControllerTest, AnotherChoiceWhileOneRunsIsIgnored) {
    ValueNotifier<bool> hold{false};
    holdBackup = &hold;
    controller.backup();
    EXPECT_EQ(controller.state().running, Choice::backup);
    // Without a stored class the sync would have nothing to queue, and an empty outbox would not
    // prove that the call was ignored.
    storeClass();
    controller.sync();
    controller.wipe();
    EXPECT_TRUE(queuedChanges().isEmpty());
    EXPECT_EQ(wipes, 0);
    // The change resumes the suspended backup, which then finishes as if nothing else had been
    // pressed.
    hold.set(true);
    settle();
    EXPECT_EQ(finished, Choice::backup);
}

TEST_F(LoginDataCollisionControllerTest, SyncQueuesEverythingAndFinishesWithSync) {
    storeClass();
    controller.sync();
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{{Outcome::syncPrepared, {}}}));
    EXPECT_EQ(finished, Choice::sync);
    EXPECT_EQ(queuedChanges(), QStringList({"upsert class_group c1"}));
}

TEST_F(LoginDataCollisionControllerTest, AFailedReadFailsTheSyncChoiceAndKeepsWhatWasQueued) {
    storeClass();
    // The class is queued before the saved records are listed, so the failure comes halfway. What
    // was queued by then stays in the outbox and is not rolled back.
    records.failListing = true;
    controller.sync();
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{{Outcome::syncFailed, {}}}));
    EXPECT_FALSE(finished);
    EXPECT_EQ(queuedChanges(), QStringList({"upsert class_group c1"}));
    // The report carries no detail, so the log is where the cause can be found.
    EXPECT_FALSE(logs.withPrefix("Data collision sync failed: ").isEmpty());
}

TEST_F(LoginDataCollisionControllerTest, AWipeNotConfirmedDoesNothing) {
    confirms = false;
    controller.wipe();
    settle();
    EXPECT_EQ(wipes, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(controller.state().busy());
}

TEST_F(LoginDataCollisionControllerTest, TheWipeConfirmationWarnsOfChangesStillInTheOutbox) {
    controller.wipe();
    settle();
    EXPECT_EQ(askedWithUnsyncedLine, false);
    finished.reset();
    // A second controller with just the two callbacks this path uses. Its confirmation answers no,
    // so the wipe stops before it would need the callback that deletes.
    LoginDataCollisionController again{LoginDataCollisionParts{
        .hasUnsyncedChanges = [this] { return !outbox->loadPending().empty(); },
        .confirmWipe =
            [this](bool warnUnsynced) {
                askedWithUnsyncedLine = warnUnsynced;
                return false;
            },
    }};
    // Queued after the controller was built: the outbox is looked at when the wipe is asked for,
    // not at construction.
    ASSERT_TRUE(outbox->enqueueUpsert("c9", "class_group", Json::object()).isSuccess());
    again.wipe();
    EXPECT_EQ(askedWithUnsyncedLine, true);
}

TEST_F(LoginDataCollisionControllerTest, AConfirmedWipeFinishesWithWipe) {
    // The fixture leaves the refresh after the wipe empty, so this also shows that the wipe
    // finishes without one.
    controller.wipe();
    settle();
    EXPECT_EQ(wipes, 1);
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{{Outcome::wiped, {}}}));
    EXPECT_EQ(finished, Choice::wipe);
}

TEST_F(LoginDataCollisionControllerTest, SectionErrorsOfTheWipeAreShownJoinedAndTheDialogStays) {
    // Two section errors become one detail text, in their order, with a single space between them.
    wipeErrors = {"Failed to delete classes.", "Failed to clear school logo."};
    controller.wipe();
    settle();
    EXPECT_EQ(reports, (std::vector<std::pair<Outcome, QString>>{
                           {Outcome::wipeFailed, "Failed to delete classes. Failed to clear school logo."}}));
    EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace login_data_collision_controller_test
}  // namespace sk
