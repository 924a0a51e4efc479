/*
 * Takes one archive from a chosen file to a finished import. pickFile() and takeFile() both end in
 * validate(), which stores the preview and ticks its sections; importArchive() then works from
 * that preview, after prepareForImport() has offered a safety backup for a full restore. State
 * changes go through update(), which emits changed, and the picking, importing and backingUp flags
 * in it decide what may be started meanwhile. Where work follows a co_await, a QPointer tells
 * whether the controller still exists before its members are used again.
 */
#include "features/archive/archive_import_controller.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "application/links/connection_link_error.h"
#include "core/logging/log.h"
#include "features/archive/archive_import_outcome.h"
#include "features/archive/archive_import_texts.h"
#include "features/settings/settings_data_texts.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

const QString kImportLog = QStringLiteral("ArchiveImport");

// validate() and importArchive() know this failure only by its exact sentence, so both compare the
// message before anything sanitizes it.
QString linkIdLimitSentence() {
    return ConnectionLinkError(ConnectionLinkError::linkIdLimitReached).message();
}

}  // namespace

ArchiveImportController::ArchiveImportController(ArchivePackageKind kind, QString returnRoute,
                                                 ArchiveImportCollaborators collaborators,
                                                 ArchiveImportQuestions questions, QObject* parent)
    : QObject(parent),
      kind_(kind),
      returnRoute_(std::move(returnRoute)),
      collaborators_(std::move(collaborators)),
      questions_(std::move(questions)) {}

std::vector<ArchivePackageKind> ArchiveImportController::availableSections() const {
    return state_.preview ? availableMasterKinds(*state_.preview) : std::vector<ArchivePackageKind>{};
}

bool ArchiveImportController::canImport() const {
    if (!state_.preview || !state_.preview->errors.isEmpty() || state_.importing || state_.backingUp)
        return false;
    // A full backup needs at least one ticked section; for the other kinds the selection is not
    // looked at.
    return state_.preview->expectedKind != ArchivePackageKind::master || !state_.selectedSections.empty();
}

bool ArchiveImportController::canChooseFile() const {
    return !state_.picking && !state_.importing && !state_.backingUp;
}

// Unlike canChooseFile() this ignores picking, so mode and sections can still be changed while a
// file is chosen.
bool ArchiveImportController::canChangeChoices() const {
    return !state_.importing && !state_.backingUp;
}

void ArchiveImportController::update(const std::function<void(ArchiveImportState&)>& change) {
    ArchiveImportState next = state_;
    change(next);
    // A change that alters nothing stays silent, for example choosing the duplicate mode that is
    // already set.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void ArchiveImportController::setDuplicateMode(ArchiveDuplicateMode mode) {
    if (!canChangeChoices()) return;
    update([mode](ArchiveImportState& state) { state.duplicateMode = mode; });
}

void ArchiveImportController::setSectionSelected(ArchivePackageKind kind, bool selected) {
    if (!canChangeChoices()) return;
    update([kind, selected](ArchiveImportState& state) {
        if (selected) {
            state.selectedSections.insert(kind);
        } else {
            state.selectedSections.erase(kind);
        }
    });
}

QCoro::Task<> ArchiveImportController::pickFile() {
    if (!canChooseFile()) co_return;
    const QPointer<ArchiveImportController> self(this);
    // Set before the picker opens, so a second call meanwhile stops at canChooseFile().
    update([](ArchiveImportState& state) {
        state.picking = true;
        state.errorText.reset();
    });
    std::vector<PickedFile> picked;
    try {
        picked =
            questions_.pickFiles({ArchiveImportTexts::chooseArchive(),
                                  ArchiveImportTexts::packageLabel(kind_), saveExtensions(kind_), false});
    } catch (const std::exception& failure) {
        log(QStringLiteral("The file picker failed: ") + QString::fromUtf8(failure.what()), kImportLog,
            LogLevel::warning);
        update([&failure](ArchiveImportState& state) {
            state.picking = false;
            state.errorText = sanitizeUserFacingErrorMessage(QString::fromUtf8(failure.what()),
                                                             ArchiveImportTexts::unreadableArchive());
        });
        co_return;
    }
    if (!self) co_return;
    // No file means the picker was closed without a choice; an earlier preview stays in place.
    if (picked.empty()) {
        update([](ArchiveImportState& state) { state.picking = false; });
        co_return;
    }
    // picking stays true here; validate() clears it on success and on failure.
    co_await validate(std::move(picked.front()));
}

QCoro::Task<> ArchiveImportController::takeFile(PickedFile file) {
    if (!canChooseFile()) co_return;
    update([](ArchiveImportState& state) {
        state.picking = true;
        state.errorText.reset();
    });
    co_await validate(std::move(file));
}

QCoro::Task<> ArchiveImportController::validate(PickedFile file) {
    const QPointer<ArchiveImportController> self(this);
    SectionArchiveService& packages = collaborators_.packages;
    const ArchivePackageKind kind = kind_;
    std::optional<ArchiveImportPreview> checked;
    std::optional<QString> failure;
    try {
        // A path wins over bytes. With neither, both checked and failure stay empty, and the user
        // gets the text for an unreadable file.
        if (!file.path.isEmpty()) {
            // The service reads the file itself: a full backup is never held in memory whole.
            checked = co_await packages.validateArchiveFile(file.path, file.name, {}, kind);
        } else if (file.bytes) {
            checked = co_await packages.validateArchive(*file.bytes, file.name, {}, kind);
        }
    } catch (const std::exception& error) {
        failure = sanitizeUserFacingErrorMessage(QString::fromUtf8(error.what()),
                                                 ArchiveImportTexts::unreadableArchive());
    }
    if (!self) co_return;
    // The file name, preview and sections of an earlier file are kept; only the flag and the error
    // text change.
    if (!checked) {
        update([&failure](ArchiveImportState& state) {
            state.picking = false;
            state.errorText = failure.value_or(ArchiveImportTexts::unreadableFile());
        });
        co_return;
    }
    // Everything on offer starts ticked: a full backup with forms and groups gives both, a forms
    // package gives just forms.
    const std::vector<ArchivePackageKind> sections =
        checked->expectedKind == ArchivePackageKind::master
            ? availableMasterKinds(*checked)
            : std::vector<ArchivePackageKind>{checked->expectedKind};
    // Looked up now because the update below moves the preview out of checked.
    const bool linkIdsFull = checked->errors.contains(linkIdLimitSentence());
    update([&](ArchiveImportState& state) {
        state.picking = false;
        state.fileName = file.name;
        state.preview = std::move(*checked);
        state.selectedSections = std::set<ArchivePackageKind>(sections.begin(), sections.end());
    });
    Q_EMIT previewChanged();
    if (!self) co_return;
    if (linkIdsFull) questions_.showLinkIdLimit();
}

QCoro::Task<> ArchiveImportController::importArchive() {
    if (!canImport()) co_return;
    const QPointer<ArchiveImportController> self(this);
    // The checks run left to right: self is tested before canImport() touches members, and
    // canImport() is asked again because the state may have changed during the question or the
    // backup.
    if (!co_await prepareForImport() || !self || !canImport()) co_return;
    update([](ArchiveImportState& state) { state.importing = true; });

    // Everything the steps after the import need, for when the page has gone meanwhile.
    const ArchiveImportPreview preview = *state_.preview;
    const DataChangeRefresh refresh = collaborators_.refresh;
    std::optional<std::set<ArchivePackageKind>> sections;
    if (preview.expectedKind == ArchivePackageKind::master) sections = state_.selectedSections;
    // Exactly one of the two is filled: thrown after an exception, else outcome. The failure test
    // below asks for thrown first, so an empty outcome is never read.
    std::optional<Result<ArchiveImportStats, ArchiveFormatError>> outcome;
    std::optional<QString> thrown;
    try {
        outcome.emplace(co_await collaborators_.packages.importArchive(preview, state_.duplicateMode,
                                                                       std::nullopt, std::move(sections)));
    } catch (const std::exception& error) {
        thrown = QString::fromUtf8(error.what());
    }
    // A partial import may have written data, so the refresh runs whatever the outcome.
    refresh(preview.expectedKind);
    // The refresh above uses only local copies; from here on members are needed, so a closed page
    // ends the work without a message.
    if (!self) co_return;

    if (thrown || outcome->isFailure()) {
        const QString message = thrown ? *thrown : outcome->error().message;
        log(QStringLiteral("The import failed: ") + message, kImportLog, LogLevel::warning);
        const bool linkIdsFull = message == linkIdLimitSentence();
        update([&](ArchiveImportState& state) {
            state.importing = false;
            state.errorText =
                linkIdsFull ? message
                            : sanitizeUserFacingErrorMessage(message, ArchiveImportTexts::importFailed());
        });
        if (linkIdsFull) questions_.showLinkIdLimit();
        co_return;
    }
    // A Result that did not fail can still hold stats with errors, hence the second test on
    // isSuccess().
    const ArchiveImportStats& stats = outcome->value();
    const QString summary = buildImportSummary(stats);
    if (stats.isSuccess()) {
        collaborators_.go(returnRoute_);
        collaborators_.notifications.showSuccess(summary);
        co_return;
    }
    update([&stats](ArchiveImportState& state) {
        state.importing = false;
        state.errorText = buildImportFailureMessage(stats.errors);
    });
    // Part of the data may have arrived despite the errors; the summary then comes as a warning
    // beside the error text.
    if (hasImportActivity(stats)) collaborators_.notifications.showWarning(summary);
}

QCoro::Task<bool> ArchiveImportController::prepareForImport() {
    // The preview is set here because importArchive() has passed canImport(). Only a full restore
    // with ticked sections asks about a backup; other imports go on at once.
    if (state_.preview->expectedKind != ArchivePackageKind::master || state_.selectedSections.empty())
        co_return true;
    const QPointer<ArchiveImportController> self(this);
    const PreRestoreDecision decision = questions_.askSafetyBackup();
    if (!self) co_return false;
    switch (decision) {
        case PreRestoreDecision::cancel:
            co_return false;
        case PreRestoreDecision::continueWithoutBackup:
            co_return true;
        case PreRestoreDecision::createBackup:
            break;
    }
    co_return co_await createSafetyBackup();
}

QCoro::Task<bool> ArchiveImportController::createSafetyBackup() {
    const QPointer<ArchiveImportController> self(this);
    SectionArchiveService& packages = collaborators_.packages;
    update([](ArchiveImportState& state) { state.backingUp = true; });
    const Result<ArchiveExportResult, ExportError> built = co_await packages.buildMasterArchive();
    // Without the page nobody answers the save dialog, so no restore follows.
    if (!self) co_return false;
    // Cleared before returning, since importArchive() asks canImport() again and that is false
    // while backingUp is set.
    update([](ArchiveImportState& state) { state.backingUp = false; });
    if (built.isFailure()) {
        collaborators_.notifications.showError(sanitizeUserFacingErrorMessage(
            built.error().message(), ArchiveImportTexts::safetyBackupFailed()));
        co_return false;
    }
    const Result<QString, ExportError> saved = packages.saveArchive(built.value());
    if (saved.isFailure()) {
        // Closing the save dialog is reported as information and not as an error, yet it still
        // stops the restore.
        if (saved.error().isCancelled()) {
            collaborators_.notifications.showInfo(ArchiveImportTexts::safetyBackupCancelled());
        } else {
            collaborators_.notifications.showError(sanitizeUserFacingErrorMessage(
                saved.error().message(), ArchiveImportTexts::safetyBackupFailed()));
        }
        co_return false;
    }
    // Reached only once the file is saved, so a built but unsaved backup is not reported as done.
    collaborators_.backupSaved();
    collaborators_.notifications.showSuccess(ArchiveImportTexts::safetyBackupExported(
        describeSavedArchiveDestination(saved.value(), SettingsDataTexts::selectedLocation())));
    co_return true;
}

}  // namespace sk
