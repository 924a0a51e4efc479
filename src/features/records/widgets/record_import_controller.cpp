/*
 * Runs the import flow as a series of whole states. Each step copies state_, changes the copy and
 * hands it to setState, which stores it and emits changed() if anything differs. chooseFile leaves
 * a validation result in the state, and importRecords and importCount work from that result, so a
 * file has to be validated before an import can run. Validation and import are synchronous calls,
 * so the state set just before each is what listeners have while it runs.
 */
#include "features/records/widgets/record_import_controller.h"

#include "application/import/file_validator.h"
#include "features/records/widgets/record_import_texts.h"
#include "state/notifications/app_notification_host_controller.h"

#include <QFile>
#include <QFileInfo>

namespace sk {

RecordImportController::RecordImportController(ImportService& imports, AppNotificationHostController& notifications,
                                               QObject* parent)
    : QObject(parent), imports_(imports), notifications_(notifications) {}

// Drops the last validation and its errors, so that old findings do not stand beside a new choice;
// the duplicate mode stays.
void RecordImportController::pickStarted() {
    State next = state_;
    next.isValidating = true;
    next.errorMessage.reset();
    next.validationResult.reset();
    next.importErrors.clear();
    setState(std::move(next));
}

void RecordImportController::pickCancelled() {
    State next = state_;
    next.isValidating = false;
    setState(std::move(next));
}

void RecordImportController::chooseFile(const QString& path) {
    pickStarted();
    State next = state_;
    next.isValidating = false;
    const QFileInfo info(path);
    // A folder or a missing path counts as size 0 and ends in the same message as an empty file.
    const std::int64_t size = info.isFile() ? info.size() : 0;
    if (size <= 0) {
        next.errorMessage = RecordImportTexts::errorReadingFile();
        setState(std::move(next));
        return;
    }
    next.fileName = info.fileName();
    next.fileSize = size;
    if (const auto tooLarge = FileValidator::checkFileSize(size)) {
        // A refused file still gets a result, holding its one error and no records, so the error
        // can be listed while there is nothing to import.
        ImportResult refused;
        refused.errors.append(*tooLarge);
        refused.fileName = next.fileName;
        next.errorMessage = tooLarge->message();
        next.validationResult = std::make_shared<const ImportResult>(std::move(refused));
        setState(std::move(next));
        return;
    }
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // A failed open leaves bytes empty; a read that breaks off midway may not, so the file's own
    // error is checked as well.
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError) {
        next.fileName.reset();
        next.fileSize.reset();
        next.errorMessage = RecordImportTexts::errorReadingFile();
        setState(std::move(next));
        return;
    }
    // Shown while the package is checked.
    State validating = next;
    // Set on a copy: next keeps isValidating false and becomes the final state once validateFile
    // returns.
    validating.isValidating = true;
    setState(std::move(validating));
    auto result = std::make_shared<const ImportResult>(imports_.validateFile(bytes, next.fileName));
    // Has to come before the move below, which empties result.
    if (!result->errors.isEmpty()) next.errorMessage = importErrorMessage(result->errors.first());
    next.validationResult = std::move(result);
    setState(std::move(next));
}

void RecordImportController::clearFile() {
    State next;
    next.duplicateMode = state_.duplicateMode;
    setState(std::move(next));
}

void RecordImportController::setDuplicateMode(DuplicateMode mode) {
    State next = state_;
    next.duplicateMode = mode;
    setState(std::move(next));
}

bool RecordImportController::importRecords() {
    if (!state_.validationResult || state_.isImporting) return false;
    State importing = state_;
    importing.isImporting = true;
    setState(importing);
    const ImportStats stats = imports_.importRecords(*state_.validationResult, state_.duplicateMode);

    if (stats.imported + stats.skipped + stats.replaced > 0) {
        notifications_.show({.message = RecordImportTexts::importedSummary(stats.imported, stats.skipped),
                             .type = AppNotificationType::success});
    }
    if (!stats.warnings.isEmpty())
        notifications_.show({.message = stats.warnings.first(), .type = AppNotificationType::warning});
    // Copied afresh, so that a change made to the state during the import is not overwritten by
    // the copy taken before it.
    State next = state_;
    next.isImporting = false;
    next.importErrors.clear();
    for (const ImportError& error : stats.errors) next.importErrors.append(importErrorMessage(error));
    if (!next.importErrors.isEmpty()) next.errorMessage = next.importErrors.first();
    setState(std::move(next));
    // An import that only skipped records, or only gave warnings, also counts as done.
    return stats.errors.isEmpty();
}

int RecordImportController::importCount() const {
    if (!state_.validationResult) return 0;
    const auto records = static_cast<int>(state_.validationResult->records.size());
    // With 10 records of which 3 are duplicates, skip gives 7; the other modes give 10.
    return state_.duplicateMode == DuplicateMode::skip ? records - state_.validationResult->duplicateCount() : records;
}

QStringList RecordImportController::errorMessages() const {
    QStringList messages;
    if (state_.validationResult) {
        for (const ImportError& error : state_.validationResult->errors) messages.append(importErrorMessage(error));
    }
    return messages + state_.importErrors;
}

void RecordImportController::setState(State next) {
    // Results compare by pointer, so validating the same file again is still a change.
    if (next == state_) return;
    // Stored before the signal, because listeners read state() rather than receive it.
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
