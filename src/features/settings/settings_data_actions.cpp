/*
 * Runs the full export and the deleting actions as coroutines that can outlast the page that
 * started them. A deleting action asks for confirmation first; the work then runs in a block whose
 * BlockingProgress ends at the closing brace, before any notification. The outcome leaves that
 * block in a local value. After success the refresh callbacks run before the page is tested, so
 * other views are brought up to date even when the page has gone. Both full deletions share
 * deleteAllLocalData(), which reports failure by throwing, and the code above it turns that into a
 * message.
 */
#include "features/settings/settings_data_actions.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "application/maintenance/data_management_service.h"
#include "application/maintenance/local_app_maintenance_service.h"
#include "application/support/event_loop_turn.h"
#include "core/logging/log.h"
#include "data/common/repository_guard.h"
#include "features/settings/settings_data_texts.h"
#include "state/settings/onboarding_state_notifier.h"
#include "ui/dialogs/blocking_progress_dialog.h"
#include "ui/dialogs/destructive_confirmation_dialog.h"

#include <stdexcept>

namespace sk {
namespace {

const QString kLog = QStringLiteral("SettingsData");

// Puts a deletion's warnings into the form the maintenance steps return, so that both can be
// merged and shown as one summary. The two leading numbers are 0: only the warnings are carried
// over.
LocalMaintenanceResult warningsAsCleanup(const DataSectionDeleteResult& result) {
    return {0, 0, result.warnings};
}

// Forms, classes and groups are deleted by plain calls that finish without giving the event loop a
// turn, while saved records and the profile are awaited. The caller therefore lets the progress
// dialog show first. The profile leaves the switch and reaches the last line; with no default
// case, a compiler can warn when a new kind is not handled.
QCoro::Task<DataSectionDeleteResult> deleteOneSection(DataManagementService& data, ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms: co_return data.deleteForms();
        case ArchivePackageKind::classes: co_return data.deleteClasses();
        case ArchivePackageKind::groups: co_return data.deleteGroups();
        case ArchivePackageKind::records: co_return co_await data.deleteSavedRecords();
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    co_return co_await data.deleteProfile();
}

}  // namespace

// The defaults describe a run that has achieved nothing, and a flag goes up only when its stage is
// finished. localDataDeleted without resetCompleted means that the data is gone but the sign-out
// or a later step failed.
struct SettingsDataActions::ResetOutcome {
    LocalMaintenanceResult cleanup;
    bool localDataDeleted = false;
    bool resetCompleted = false;
    std::optional<QString> errorMessage;
};

bool SettingsDataActions::confirmKeyword(QWidget* page, const QString& message, const QString& title) {
    return confirmDestructiveKeyword(seams_.desktop, page, message, title, seams_.signedIn());
}

bool SettingsDataActions::confirmSteps(QWidget* page, const QString& title, const std::array<QString, 3>& steps) {
    return confirmDestructiveAction(seams_.desktop, page, title, steps, seams_.signedIn());
}

// Empty when no changes are waiting, and the step texts then leave the note out. It is read before
// the dialog opens, so changes queued while the dialog is up do not alter the wording.
QString SettingsDataActions::unsyncedNote() const {
    return seams_.hasUnsyncedChanges() ? SettingsDataTexts::unsyncedChangesLost() : QString();
}

QCoro::Task<> SettingsDataActions::exportFullBackup(QPointer<QWidget> page) {
    // Keeps a share of this object in the coroutine frame: the page may drop its own share while
    // the work is suspended, and seams_ is needed afterwards. The object must therefore be owned
    // by a shared_ptr.
    const auto self = shared_from_this();
    // Declared outside the progress block and filled inside it, so the result outlives the dialog.
    std::optional<Result<ArchiveExportResult, ExportError>> built;
    {
        // The save dialog comes after the build, so the progress goes before it.
        BlockingProgress progress(page);
        built.emplace(co_await seams_.archives.buildMasterArchive(true));
    }
    if (built->isFailure()) {
        if (page) seams_.notifications.showError(built->error().message());
        co_return;
    }
    const Result<QString, ExportError> saved = seams_.archives.saveArchive(built->value());
    if (saved.isFailure()) {
        // A dismissed save dialog is the teacher's own decision, not a failure to report.
        if (page && !saved.error().isCancelled()) seams_.notifications.showError(saved.error().message());
        co_return;
    }
    // Comes before the page test: the file was saved whether or not the page is still there to say
    // so.
    seams_.backupSaved();
    if (!page) co_return;
    seams_.notifications.showSuccess(SettingsDataTexts::backupExported(
        describeSavedArchiveDestination(saved.value(), SettingsDataTexts::selectedLocation())));
}

QCoro::Task<> SettingsDataActions::deleteSection(ArchivePackageKind kind, QPointer<QWidget> page) {
    const auto self = shared_from_this();
    const SectionDeletionTexts texts = SettingsDataTexts::section(kind);
    // The page is tested again after the dialog, since it can go while the dialog is open. Nothing
    // has been deleted yet at this point.
    if (!confirmKeyword(page, texts.message, texts.title) || !page) co_return;
    LocalMaintenanceResult cleanup;
    std::optional<QString> failure;
    {
        BlockingProgress progress(page);
        co_await nextEventLoopTurn();  // the progress dialog shows before work that does not wait
        const DataSectionDeleteResult result = co_await deleteOneSection(seams_.data, kind);
        cleanup = cleanup.merge(warningsAsCleanup(result));
        // Only blocking errors make the action fail; warnings merely turn the success message into
        // a warning. Two errors "a" and "b" are joined to "a b". The profile's preferences are
        // reset only when its deletion met no blocking error.
        if (result.hasBlockingErrors()) {
            failure = result.errors.join(QLatin1Char(' '));
        } else if (kind == ArchivePackageKind::profile) {
            cleanup = cleanup.merge(seams_.maintenance.resetProfilePreferences());
        }
    }
    if (failure) {
        log(QStringLiteral("Section deletion failed: ") + *failure, kLog, LogLevel::warning);
        if (page)
            seams_.notifications.showError(
                sanitizeUserFacingErrorMessage(*failure, SettingsDataTexts::sectionDeletionFailed()));
        co_return;
    }
    seams_.refreshAfterDataChange(kind);
    if (!page) co_return;
    if (kind == ArchivePackageKind::forms || kind == ArchivePackageKind::classes || kind == ArchivePackageKind::groups)
        seams_.go(QStringLiteral("/classes"));
    // In the language shown now: the profile's deletion may have changed it.
    const QString sectionName = SettingsDataTexts::section(kind).sectionName;
    if (cleanup.hasIssues()) {
        seams_.notifications.showWarning(
            SettingsDataTexts::sectionDeletedWithIssues(sectionName, cleanup.summarizeIssues()));
    } else {
        seams_.notifications.showSuccess(SettingsDataTexts::sectionDeleted(sectionName));
    }
}

QCoro::Task<> SettingsDataActions::clearCache(QPointer<QWidget> page) {
    const auto self = shared_from_this();
    if (!confirmKeyword(page, SettingsDataTexts::clearCacheMessage(), SettingsDataTexts::clearCacheTitle()) || !page)
        co_return;
    LocalMaintenanceResult cleanup;
    {
        BlockingProgress progress(page);
        co_await nextEventLoopTurn();  // the progress dialog shows before work that does not wait
        cleanup = seams_.maintenance.clearCache();
    }
    seams_.cacheCleared();
    if (!page) co_return;
    if (cleanup.hasIssues()) {
        seams_.notifications.showWarning(SettingsDataTexts::cacheCleared() + QLatin1Char(' ') + cleanup.summarizeIssues());
    } else {
        seams_.notifications.showSuccess(SettingsDataTexts::cacheCleared());
    }
}

// The example class goes in after the deletion, which would otherwise take it too. Both a failed
// deleteAll() and a result that lists blocking errors end in a throw. An example class that cannot
// be put back is only logged: the deletion still counts as done, and the reason does not enter the
// returned result.
QCoro::Task<LocalMaintenanceResult> SettingsDataActions::deleteAllLocalData() {
    const auto deleted = co_await seams_.data.deleteAll();
    if (deleted.isFailure()) throw std::runtime_error(deleted.error().detail.toStdString());
    const DataSectionDeleteResult& result = deleted.value();
    if (result.hasBlockingErrors()) throw std::runtime_error(result.errors.join(QLatin1Char(' ')).toStdString());
    if (const auto missing = co_await seams_.restoreExampleClass())
        log(QStringLiteral("The example class could not be put back: ") + *missing, kLog, LogLevel::warning);
    co_return warningsAsCleanup(result).merge(seams_.maintenance.cleanupAfterDeleteAllData());
}

QCoro::Task<> SettingsDataActions::deleteAllData(QPointer<QWidget> page) {
    const auto self = shared_from_this();
    if (!confirmSteps(page, SettingsDataTexts::deleteAllTitle(), SettingsDataTexts::deleteAllSteps(unsyncedNote())) ||
        !page)
        co_return;
    // Empty marks failure: when deleteAllLocalData() throws, the assignment never happens. A
    // result with warnings still counts as success.
    std::optional<LocalMaintenanceResult> cleanup;
    {
        BlockingProgress progress(page);
        try {
            cleanup = co_await deleteAllLocalData();
        } catch (...) {
            log(QStringLiteral("Delete all data failed"), kLog, LogLevel::severe, currentExceptionText());
        }
    }
    if (!cleanup) {
        if (page) seams_.notifications.showError(SettingsDataTexts::deleteAllFailed());
        co_return;
    }
    seams_.refreshAfterDataChange(ArchivePackageKind::master);
    if (!page) co_return;
    seams_.go(QStringLiteral("/classes"));
    if (cleanup->hasIssues()) {
        seams_.notifications.showWarning(SettingsDataTexts::allDeleted() + QLatin1Char(' ') + cleanup->summarizeIssues());
    } else {
        seams_.notifications.showSuccess(SettingsDataTexts::allDeleted());
    }
}

// A throw skips the remaining steps and is caught here, so the caller reads the outcome instead of
// catching. Each phase is logged before it begins, so the last phase line ahead of the failure
// entry shows where the run stopped. Example: signOut() throws after the deletion, so
// localDataDeleted is true, resetCompleted is false and errorMessage says that the data is gone
// but the reset is unfinished.
QCoro::Task<SettingsDataActions::ResetOutcome> SettingsDataActions::performDeleteAllAndResetAll() {
    ResetOutcome outcome;
    try {
        log(QStringLiteral("Delete/reset phase: delete local data"), kLog);
        outcome.cleanup = co_await deleteAllLocalData();
        // Must be set as soon as the deletion returns: the catch block picks its sentence by this
        // flag, and the caller decides by it whether to refresh.
        outcome.localDataDeleted = true;
        log(QStringLiteral("Delete/reset phase: clear local session"), kLog);
        co_await seams_.signOut();
        log(QStringLiteral("Delete/reset phase: reset first-launch state"), kLog);
        outcome.cleanup = outcome.cleanup.merge(seams_.maintenance.resetToFirstLaunchState());
        log(QStringLiteral("Delete/reset phase: mark onboarding incomplete"), kLog);
        const auto reset = seams_.onboarding.reset();
        if (reset.isFailure()) throw std::runtime_error(reset.error().detail.toStdString());
        outcome.resetCompleted = true;
    } catch (...) {
        log(QStringLiteral("Delete/reset phase failed"), kLog, LogLevel::severe, currentExceptionText());
        outcome.errorMessage = outcome.localDataDeleted ? SettingsDataTexts::resetFailedAfterDeletion()
                                                        : SettingsDataTexts::resetFailedBeforeDeletion();
    }
    co_return outcome;
}

QCoro::Task<> SettingsDataActions::deleteAllAndResetAll(QPointer<QWidget> page) {
    const auto self = shared_from_this();
    if (!confirmSteps(page, SettingsDataTexts::resetAllTitle(), SettingsDataTexts::resetAllSteps(unsyncedNote())) ||
        !page)
        co_return;
    ResetOutcome outcome;
    {
        BlockingProgress progress(page);
        outcome = co_await performDeleteAllAndResetAll();
    }
    if (!outcome.localDataDeleted || !outcome.resetCompleted || outcome.errorMessage) {
        // Deleted data must not stay on show, whatever else failed.
        if (outcome.localDataDeleted) seams_.refreshAfterDataChange(ArchivePackageKind::master);
        if (page) seams_.notifications.showError(outcome.errorMessage.value_or(SettingsDataTexts::resetFailed()));
        co_return;
    }
    seams_.refreshAfterDataChange(ArchivePackageKind::master);
    // Reached only after a complete reset. A partial one returns above, without this call and
    // without going to "/startup".
    seams_.sessionReset();
    if (!page) co_return;
    seams_.go(QStringLiteral("/startup"));
    if (outcome.cleanup.hasIssues()) {
        seams_.notifications.showWarning(SettingsDataTexts::resetDone() + QLatin1Char(' ') +
                                         outcome.cleanup.summarizeIssues());
    } else {
        seams_.notifications.showSuccess(SettingsDataTexts::resetDone());
    }
}

}  // namespace sk
