// Importing a checked package (SectionArchiveService::importArchive) and restoring a full backup
// section by section through files.
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_package_reading.h"
#include "application/archive/backup_children.h"
#include "application/archive/checked_backup_records.h"
#include "application/support/event_loop_turn.h"
#include "application/import/import_service.h"
#include "application/usage/usage_stats_service.h"

#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace sk {
namespace {

// Reported as an error sentence inside a successful result, so a caller has to read `errors` to
// notice it. It serves both for a work folder that cannot be created and for an in-memory backup
// that cannot be written into one.
const QString kNoFolderToRestoreBackup =
    QStringLiteral("The program's temporary folder cannot be used to restore this full backup.");

// The switch has no default branch. A value outside the three named modes falls through to skip.
DuplicateMode recordDuplicateMode(ArchiveDuplicateMode mode) {
    switch (mode) {
    case ArchiveDuplicateMode::skip: return DuplicateMode::skip;
    case ArchiveDuplicateMode::replace: return DuplicateMode::replace;
    case ArchiveDuplicateMode::duplicate: return DuplicateMode::duplicate;
    }
    return DuplicateMode::skip;
}

// For refusals that count as a finished import with one error and empty counts, rather than as a
// Failure.
ArchiveImportStats statsWithError(const QString& error) {
    ArchiveImportStats stats;
    stats.errors << error;
    return stats;
}

// An empty map gives 0; counts of 2 forms and 3 groups give 5.
std::int64_t sumOf(const std::map<ArchivePackageKind, std::int64_t>& counts) {
    std::int64_t sum = 0;
    for (const auto& [kind, count] : counts) sum += count;
    return sum;
}

// The package a preview holds: its bytes, or those of the file it was checked from.
QByteArray packageOf(const ArchiveImportPreview& preview) {
    // When a path is present, `bytes` is ignored. A file that cannot be read becomes an empty
    // array here, so the import that receives it has to report the problem.
    if (!preview.filePath) return preview.bytes;
    return readBackupChild(*preview.filePath).value_or(QByteArray());
}

// The backup's members, its manifest and checksums verified first.
Result<ZipFileReader, ArchiveFormatError> openVerifiedBackupMembers(const QString& filePath) {
    // Goes through the codec so that a damaged backup is refused before any child is extracted; of
    // what the codec returns, only the members are kept.
    auto opened = ArchivePackageCodec::openFile(filePath, kFullBackupZipLimits);
    if (opened.isFailure()) return Failure(opened.error());
    return Success(std::move(opened.value().members));
}

// The backup's members as they are.
Result<ZipFileReader, ArchiveFormatError> openBackupMembers(const QString& filePath) {
    auto opened = ZipFileReader::open(filePath, kFullBackupZipLimits);
    // The reader's error is turned into the archive error type so that both openers return the
    // same type and importMasterArchive can choose between them in one expression.
    if (opened.isFailure()) return Failure(ArchiveFormatError{toText(opened.error())});
    return Success(std::move(opened.value()));
}

}  // namespace

// Lower numbers are restored first. Groups come before forms because form fields can take their
// choices from groups; a backup listing forms, records, groups (1, 3, 0) is restored as groups,
// forms, records.
int SectionArchiveService::childImportPriority(const QString& path) {
    const auto kind = archiveKindFromPath(path);
    // An unrecognised extension is not refused here, only placed after every known kind.
    if (!kind) return 6;
    switch (*kind) {
    case ArchivePackageKind::groups: return 0;
    case ArchivePackageKind::forms: return 1;
    case ArchivePackageKind::classes: return 2;
    case ArchivePackageKind::records: return 3;
    case ArchivePackageKind::profile: return 4;
    case ArchivePackageKind::master: return 5;
    }
    return 6;
}

// Skipped items are left out: 2 forms imported, 1 group replaced and 4 skipped give 3.
// importArchive uses the number to decide whether a partly failed import still counts as usage.
std::int64_t SectionArchiveService::countChangedArchiveItems(const ArchiveImportStats& stats) {
    return sumOf(stats.imported) + sumOf(stats.replaced);
}

QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> SectionArchiveService::importArchive(
    ArchiveImportPreview preview, ArchiveDuplicateMode mode, std::optional<ArchiveImportConflictOverrides> conflictOverrides,
    std::optional<std::set<ArchivePackageKind>> selectedKinds, bool trackUsage) {
    // Refusal is a Success that carries the preview's errors, and it returns before the usage
    // step, so nothing is counted.
    if (!preview.isValid()) {
        ArchiveImportStats refused;
        refused.errors = preview.errors;
        co_return Success(std::move(refused));
    }
    ArchiveImportStats stats;
    switch (preview.expectedKind) {
    case ArchivePackageKind::forms: {
        FormsArchiveImportOptions options;
        options.conflictOverrides = conflictOverrides;
        // The forms import takes the whole package as bytes, so a package held in a file is read
        // into memory for it, unlike classes and groups below.
        auto imported = co_await importFormsArchive(packageOf(preview), mode, std::move(options));
        if (imported.isFailure()) co_return Failure(imported.error());
        stats = std::move(imported.value());
        break;
    }
    case ArchivePackageKind::classes: {
        // A package in a file is passed on by path, so that it is read one member at a time
        // instead of being loaded whole.
        auto imported = preview.filePath ? importClassesArchiveFile(*preview.filePath, mode, conflictOverrides)
                                         : importClassesArchive(preview.bytes, mode, conflictOverrides);
        if (imported.isFailure()) co_return Failure(imported.error());
        stats = std::move(imported.value());
        break;
    }
    case ArchivePackageKind::groups: {
        // The groups imports take the overrides before the mode, the reverse of the classes
        // imports above.
        auto imported = preview.filePath ? importGroupsArchiveFile(*preview.filePath, conflictOverrides, mode)
                                         : importGroupsArchive(preview.bytes, conflictOverrides, mode);
        if (imported.isFailure()) co_return Failure(imported.error());
        stats = std::move(imported.value());
        break;
    }
    case ArchivePackageKind::records:
        // `preview` and `conflictOverrides` go by reference into the awaited task; they are
        // parameters held in this coroutine's frame, so they stay valid until it finishes.
        stats = co_await importRecordsPackage(preview, mode, conflictOverrides);
        break;
    case ArchivePackageKind::profile:
        // Without overrides the profile is let in. When it is kept out, `stats` stays empty, which
        // is a success with 0 changes and is still counted as a usage event.
        if (!conflictOverrides || conflictOverrides->applyIncomingProfile) stats = importProfileArchive(packageOf(preview));
        break;
    case ArchivePackageKind::master: {
        // A backup held in memory is written to a file of its own first: it is restored through files.
        std::optional<BackupWorkFolder> folder;
        // The path may point into `folder`, which is declared beside it so that the work folder
        // object lives until the awaited restore below has ended.
        QString path = preview.filePath.value_or(QString());
        if (path.isEmpty()) {
            folder = BackupWorkFolder::create(temporaryDirectory());
            if (!folder) {
                stats = statsWithError(kNoFolderToRestoreBackup);
                break;
            }
            path = folder->filePath(QStringLiteral("backup.kall"));
            QFile file(path);
            // NewOnly refuses a file that already exists, the size comparison catches a short
            // write, and the flush brings out errors still hidden in the buffer. The file closes
            // at the end of this block, before the restore opens it by path.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(preview.bytes) != preview.bytes.size() ||
                !file.flush()) {
                stats = statsWithError(kNoFolderToRestoreBackup);
                break;
            }
        }
        auto restored = co_await importMasterArchive(path, conflictOverrides, mode, selectedKinds);
        if (restored.isFailure()) co_return Failure(restored.error());
        stats = std::move(restored.value());
        break;
    }
    }
    if (trackUsage && parts_.usage) {
        // With 2 errors and 0 changes nothing is counted; with 2 errors and 3 changes, or no
        // errors and 0 changes, one event is.
        const std::int64_t changed = countChangedArchiveItems(stats);
        // Counting never fails an import: the usage service keeps its own failures.
        if (stats.errors.isEmpty() || changed > 0) parts_.usage->recordArchiveImported(displayName(preview.expectedKind), changed);
    }
    co_return Success(std::move(stats));
}

QCoro::Task<ArchiveImportStats> SectionArchiveService::importRecordsPackage(
    const ArchiveImportPreview& preview, ArchiveDuplicateMode mode, const std::optional<ArchiveImportConflictOverrides>& overrides) {
    if (!parts_.imports) co_return statsWithError(QStringLiteral("Record packages are not available here."));
    // Checked again now: the store may have changed since the preview.
    // A package in a file is only checked now; its records are read again as they are imported.
    const ImportResult checked =
        preview.filePath ? parts_.imports->validatePackageFile({*preview.filePath, kFullBackupZipLimits}, preview.fileName,
                                                               [](ParsedRecord) {})
                         : parts_.imports->validateFile(preview.bytes, preview.fileName);
    // The last argument says this is no restore, so the records are not asked to keep their source
    // and reference.
    co_return co_await importCheckedRecords(checked, mode, overrides, false);
}

QCoro::Task<ArchiveImportStats> SectionArchiveService::importCheckedRecords(
    const ImportResult& checked, ArchiveDuplicateMode mode, const std::optional<ArchiveImportConflictOverrides>& overrides,
    bool restoringBackup) {
    // Tested here as well because a backup's records child arrives from importBackupChild without
    // passing through importRecordsPackage.
    if (!parts_.imports) co_return statsWithError(QStringLiteral("Record packages are not available here."));
    ImportOptions options;
    if (overrides) options.skipExistingRecordIds = overrides->keepLocalRecordIds;
    // A restore brings the teacher's own records back as they were: manual ones stay manual.
    options.keepSourceAndReference = restoringBackup;
    const DuplicateMode recordMode = recordDuplicateMode(mode);
    ImportStats imported;
    // A check made over a file did not keep the parsed records, so they must be read from that
    // file again, which is awaited; otherwise the checked result already holds what is imported.
    if (checked.packageFile)
        imported = co_await parts_.imports->importPackageFile(checked, recordMode, options);
    else
        imported = parts_.imports->importRecords(checked, recordMode, options);
    ArchiveImportStats stats;
    stats.imported[ArchivePackageKind::records] = imported.imported;
    stats.skipped[ArchivePackageKind::records] = imported.skipped;
    stats.replaced[ArchivePackageKind::records] = imported.replaced;
    // Problems found by the check come before those of the import itself. Both can appear beside
    // non-zero counts, since a record that fails does not discard the totals.
    for (const ImportError& error : checked.errors) stats.errors << importErrorMessage(error);
    for (const ImportError& error : imported.errors) stats.errors << importErrorMessage(error);
    stats.warnings = imported.warnings;
    co_return stats;
}

QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> SectionArchiveService::importMasterArchive(
    QString filePath, std::optional<ArchiveImportConflictOverrides> overrides, ArchiveDuplicateMode mode,
    std::optional<std::set<ArchivePackageKind>> selectedKinds) {
    // No set at all means every section; an empty set means none was chosen, and is refused before
    // the backup is opened.
    if (selectedKinds && selectedKinds->empty())
        co_return Success(statsWithError(QStringLiteral("Select at least one section to restore from the full backup.")));
    // A file checked just before and unchanged since had its manifest and every checksum verified
    // then: its members are only opened, not inflated and hashed once more before they are extracted.
    const bool verifiedByItsCheck = keepsCheckOf(filePath);
    // The window repaints between the restore's steps: verifying, extracting, and each child's
    // check and import.
    auto opened = verifiedByItsCheck ? openBackupMembers(filePath) : openVerifiedBackupMembers(filePath);
    if (opened.isFailure()) co_return Failure(opened.error());
    // Made only once the backup has opened, so an unreadable one leaves no work folder behind.
    std::optional<BackupWorkFolder> folder = BackupWorkFolder::create(temporaryDirectory());
    if (!folder) co_return Success(statsWithError(kNoFolderToRestoreBackup));
    co_await nextEventLoopTurn(turnOwner_);
    // Extracting only reads the backup and writes files: a worker does it while the window repaints.
    const std::weak_ptr<bool> alive = alive_;
    // The worker borrows `opened` and `folder` by reference from this coroutine's frame: neither
    // may be moved, reset or destroyed before the extraction has ended.
    QFuture<Result<std::vector<BackupChild>, QString>> extracting =
        QtConcurrent::run([&members = opened.value(), &into = *folder] { return extractBackupChildren(members, into); });
    // Finished work is dropped first so that the list does not grow with each restore; the new
    // entry is what makes the destructor wait for this worker.
    decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
    decoding_ << QFuture<void>(extracting);
    // Awaiting a view without a result type only waits for the end and leaves the children in
    // `extracting`, to be taken below.
    const QFuture<void> extractingEnds(extracting);
    co_await extractingEnds;
    // The service may have been destroyed during the wait. `alive` is a local copy, so this test
    // touches no member, and it has to stay ahead of the first use of `decoding_`.
    if (alive.expired()) co_return Success(statsWithError(kNoFolderToRestoreBackup));
    // Taking the result resets the future, which the kept copy would then wait on for ever.
    decoding_.removeIf([](const QFuture<void>& work) { return work.isFinished(); });
    auto extracted = extracting.takeResult();
    if (extracted.isFailure()) co_return Failure(ArchiveFormatError{extracted.error()});
    std::vector<BackupChild> children = std::move(extracted.value());
    // Taken only after the extraction, so that the second look at the file's stamp also catches a
    // change made while the children were being read.
    std::unique_ptr<CheckedBackupRecords> checkedBefore = takeCheckedBackupRecords(filePath);
    // Starting over repeats no import, since nothing has been written to the stores yet. The call
    // above emptied the kept check, so the second pass finds none, opens the backup with full
    // verification and does not come back to this branch.
    if (verifiedByItsCheck && !checkedBefore) {
        // The file changed while its children were extracted: it is restored as any unchecked one.
        folder.reset();
        co_return co_await importMasterArchive(std::move(filePath), std::move(overrides), mode, std::move(selectedKinds));
    }
    // The stable sort keeps children of equal priority in the order the package lists them.
    std::stable_sort(children.begin(), children.end(), [](const BackupChild& a, const BackupChild& b) {
        return childImportPriority(a.path) < childImportPriority(b.path);
    });
    // Read from the children before any of them is imported, so that the forms child can be
    // checked and imported against the backup's groups even when the groups section is not
    // selected.
    const std::vector<Group> backupGroups = backupGroupsOf(children, parts_.clock.now());
    QSet<QString> backupGroupIds;
    for (const Group& group : backupGroups) backupGroupIds.insert(group.id);

    ArchiveImportStats total;
    for (const BackupChild& child : children) {
        co_await nextEventLoopTurn(turnOwner_);
        const bool forms = archiveKindFromPath(child.path) == ArchivePackageKind::forms;
        // The records child is imported after its check, just now, reading its file again.
        const auto checkedRecords = std::make_shared<ImportResult>();
        ArchiveImportPreview preview;
        // Only the child named by the kept check comes this way; any other child, and a records
        // child with nothing kept, is checked from the start.
        if (checkedBefore && parts_.imports && child.path == checkedBefore->childPath) {
            // Checked with the backup, which is unchanged since: only what the store holds is asked again.
            *checkedRecords = parts_.imports->recheckedPackageFile(std::move(checkedBefore->checked),
                                                                   {child.filePath, kFullBackupZipLimits});
            // The count comes from the kept check because the records themselves are not held in
            // memory.
            preview = recordPreview(*checkedRecords, checkedBefore->recordCount, child.path);
            preview.filePath = child.filePath;
            // Its `checked` part has been moved out, so it must not be used again; the null
            // pointer sends the remaining children to the full check.
            checkedBefore.reset();
        } else {
            // Only a forms child is told of the backup's groups. What the check of a records child
            // finds goes into `checkedRecords`, which importBackupChild needs below.
            preview = co_await validateBackupChild(child, forms ? backupGroupIds : QSet<QString>(), checkedRecords);
        }
        const ArchivePackageKind kind = preview.expectedKind;
        // The kind comes from the preview, so even an unselected child has been checked by now.
        // Leaving here keeps its errors and warnings out of the total.
        if (selectedKinds && !selectedKinds->contains(kind)) continue;
        // Tested here because importBackupChild imports a profile without consulting the
        // overrides.
        if (kind == ArchivePackageKind::profile && overrides && !overrides->applyIncomingProfile) continue;
        ArchiveImportStats stats;
        // A child that fails its check adds its messages and the loop goes on; children already
        // imported stay imported.
        if (!preview.isValid()) {
            stats.errors = preview.errors;
            stats.warnings = preview.warnings;
        } else {
            co_await nextEventLoopTurn(turnOwner_);
            auto imported =
                co_await importBackupChild(child, preview, overrides, mode, selectedKinds, backupGroups, *checkedRecords);
            // One child's Failure becomes an error sentence, so that it does not end the restore
            // of those after it.
            stats = imported.isSuccess() ? std::move(imported.value()) : statsWithError(imported.error().message);
        }
        total = total.merge(stats);
    }
    // Success even when children failed: the caller learns of that from the merged errors.
    co_return Success(std::move(total));
}

// Only looks and leaves what is kept in place, unlike takeCheckedBackupRecords. Paths are compared
// as text, so the same file reached by another spelling does not match.
bool SectionArchiveService::keepsCheckOf(const QString& backupPath) const {
    return checkedBackupRecords_ && checkedBackupRecords_->backupPath == backupPath &&
           fileStampOf(backupPath) == checkedBackupRecords_->stamp;
}

std::unique_ptr<SectionArchiveService::CheckedBackupRecords> SectionArchiveService::takeCheckedBackupRecords(
    const QString& backupPath) {
    // Moved out before the tests, so the member is empty afterwards whatever they say; a check
    // kept for another backup is given up too.
    std::unique_ptr<CheckedBackupRecords> kept = std::move(checkedBackupRecords_);
    if (!kept || kept->backupPath != backupPath || fileStampOf(backupPath) != kept->stamp) return nullptr;
    return kept;
}

// The preview serves only to choose the kind. Content is read from the child's extracted file, and
// records come through `checkedRecords`, which must hold the result of this child's check.
QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> SectionArchiveService::importBackupChild(
    const BackupChild& child, const ArchiveImportPreview& preview, const std::optional<ArchiveImportConflictOverrides>& overrides,
    ArchiveDuplicateMode mode, const std::optional<std::set<ArchivePackageKind>>& selectedKinds,
    const std::vector<Group>& backupGroups, const ImportResult& checkedRecords) {
    switch (preview.expectedKind) {
    case ArchivePackageKind::groups: co_return importGroupsArchiveFile(child.filePath, overrides, mode);
    case ArchivePackageKind::classes: co_return importClassesArchiveFile(child.filePath, mode, overrides);
    case ArchivePackageKind::records: {
        // Passing true marks a restore, so the records keep their own source and reference.
        ArchiveImportStats imported = co_await importCheckedRecords(checkedRecords, mode, overrides, true);
        co_return Success(std::move(imported));
    }
    case ArchivePackageKind::forms: {
        // A selection of forms and records leaves the groups child out, so the backup's groups are
        // handed over. With no selection, or one that includes groups, they were imported earlier
        // by priority and the list stays empty.
        FormsArchiveImportOptions options;
        // Without the groups child, the backup's groups still resolve what the forms reference.
        if (selectedKinds && !selectedKinds->contains(ArchivePackageKind::groups)) options.availableDependencyGroups = backupGroups;
        options.conflictOverrides = overrides;
        co_return co_await importFormsArchive(readBackupChild(child.filePath).value_or(QByteArray()), mode, std::move(options));
    }
    case ArchivePackageKind::profile:
        // The profile import has no Failure to pass on; its problems are already sentences in the
        // stats.
        co_return Success(importProfileArchive(readBackupChild(child.filePath).value_or(QByteArray())));
    // A backup inside a backup ends in the error sentence below, and importMasterArchive goes on
    // with the other children.
    case ArchivePackageKind::master: break;
    }
    co_return Success(statsWithError(QStringLiteral("Nested full backup archives are not supported.")));
}

}  // namespace sk
