/*
 * Empties the stores of one data section, or of all of them, and collects what went wrong as
 * sentences. Blob hashes are read before the rows that name them are cleared, and the blobs are
 * removed only afterwards, when those rows no longer hold them. Deleting everything runs the
 * sections one after another with sync cycles stopped and change events muted, then clears the
 * sync bookkeeping. The mute has to last until the stores' change events have been delivered,
 * which is why the longer operations are coroutines.
 */
#include "application/maintenance/data_management_service.h"

#include "application/assets/form_note_asset_service.h"
#include "application/links/connection_link_service.h"
#include "application/profile/app_profile_service.h"
#include "application/sync/local_change_sync_mute.h"
#include "application/sync/online_sync_cycle_gate.h"

namespace sk {
namespace {

// Only the three lists are merged; the kind of `all` stays, so the combined result remains
// `master`.
void appendSection(DataSectionDeleteResult& all, const DataSectionDeleteResult& section) {
    all.errors << section.errors;
    all.warnings << section.warnings;
    all.blockingIssues << section.blockingIssues;
}

// Those of `sha256s` whose blobs could not be removed, in their order; a blob something still
// names is kept and not given.
QStringList undeletedOf(const QStringList& sha256s, const std::vector<Result<Unit, AttachmentError>>& deleted) {
    QStringList undeleted;
    // Results are matched to hashes by position, so `deleted` must follow the order of `sha256s`.
    // Failures other than a storage error are passed over.
    for (std::size_t n = 0; n < deleted.size(); ++n)
        if (deleted[n].isFailure() && deleted[n].error() == AttachmentError::storageError) undeleted << sha256s[qsizetype(n)];
    return undeleted;
}

}  // namespace

const QStringList DataManagementService::kOnlineSyncKeys = {
    QStringLiteral("delta_sync.last_applied_revision"),
    QStringLiteral("online_sync.status_cache"),
    QStringLiteral("online_sync.auto.dirty"),
    QStringLiteral("online_sync.auto.pending_review_revision"),
    QStringLiteral("online_sync.auto.last_applied_revision"),
    QStringLiteral("online_sync.auto.last_attempted_at"),
    QStringLiteral("online_sync.auto.last_successful_sync_at"),
    QStringLiteral("online_sync.auto.last_error"),
    QStringLiteral("online_sync.auto.last_error_is_network"),
    QStringLiteral("online_sync.auto.recent_activity"),
};

DataManagementService::DataManagementService(DataManagementServiceParts parts) : parts_(parts) {}

DataSectionDeleteResult DataManagementService::deleteForms() {
    DataSectionDeleteResult result{ArchivePackageKind::forms, {}, {}, {}};
    // The templates decide whether the section failed: if they cannot be cleared, nothing else is
    // touched. Each later step runs only when the one before it succeeded, so the result holds at
    // most one message.
    if (parts_.formTemplates.clearAll().isFailure()) {
        result.errors << QStringLiteral("Failed to delete forms.");
        return result;
    }
    const auto drafts = parts_.formDrafts.getAll();
    if (drafts.isFailure()) {
        result.warnings << QStringLiteral("Forms were deleted, but form drafts could not be inspected.");
        return result;
    }
    // Drafts are removed through their template ids, and the first failure leaves the remaining
    // drafts and the later clean-up undone.
    for (const FormDraft& draft : drafts.value()) {
        if (parts_.formDrafts.deleteByTemplateId(draft.templateId).isFailure()) {
            result.warnings << QStringLiteral("Forms were deleted, but form drafts could not be cleared.");
            return result;
        }
    }
    if (parts_.formNoteAssets.clearAll().isFailure()) {
        result.warnings << QStringLiteral("Forms were deleted, but form note assets could not be cleared.");
        return result;
    }
    if (parts_.connectionLinks && parts_.connectionLinks->syncGroups().isFailure())
        result.warnings << QStringLiteral("Forms were deleted, but Link IDs could not be refreshed.");
    return result;
}

DataSectionDeleteResult DataManagementService::deleteClasses() {
    DataSectionDeleteResult result{ArchivePackageKind::classes, {}, {}, {}};
    if (parts_.classes.clearAll().isFailure()) {
        result.errors << QStringLiteral("Failed to delete classes.");
    } else if (parts_.students.clearAll().isFailure()) {
        result.errors << QStringLiteral("Classes were deleted, but students could not be cleared.");
    }
    return result;
}

DataSectionDeleteResult DataManagementService::deleteGroups() {
    DataSectionDeleteResult result{ArchivePackageKind::groups, {}, {}, {}};
    // The links are refreshed only after the groups are gone, so that the refresh works from the
    // emptied store.
    if (parts_.groups.clearAll().isFailure()) {
        result.errors << QStringLiteral("Failed to delete groups.");
    } else if (parts_.connectionLinks && parts_.connectionLinks->syncGroups().isFailure()) {
        result.warnings << QStringLiteral("Groups were deleted, but Link IDs could not be refreshed.");
    }
    return result;
}

QCoro::Task<DataSectionDeleteResult> DataManagementService::deleteSavedRecords() {
    DataSectionDeleteResult result{ArchivePackageKind::records, {}, {}, {}};
    // Both sets must be taken before anything is cleared, because the attachment links are the
    // only source here for the records' hashes.
    const QSet<QString> protectedBlobs = captureProtectedProfileBlobRefs();
    const QSet<QString> recordBlobs = captureRecordAttachmentShas();
    if (parts_.savedRecords.clearAll().isFailure()) {
        result.errors << QStringLiteral("Failed to delete saved records.");
        co_return result;
    }
    if (parts_.recordEntries.clearAll().isFailure()) {
        result.errors << QStringLiteral("Saved records were deleted, but record entries could not be cleared.");
        co_return result;
    }
    if (parts_.attachmentLinks.clearAll().isFailure()) {
        result.errors << QStringLiteral("Saved records were deleted, but attachment metadata could not be cleared.");
        co_return result;
    }
    QStringList unprotected;
    // If the records name A, B and C and the profile uses B, only A and C are offered for removal.
    for (const QString& sha256 : recordBlobs)
        if (!protectedBlobs.contains(sha256)) unprotected << sha256;
    unprotected.sort();  // the warnings in one order from run to run
    // The links have been cleared by now, so they no longer count as references that would keep
    // these blobs.
    const auto deleted = co_await parts_.profile.deleteBlobsIfUnreferencedInBackground(unprotected);
    for (const QString& sha256 : undeletedOf(unprotected, deleted))
        result.warnings << QStringLiteral("Attachment blob \"%1\" could not be removed.").arg(sha256);
    co_return result;
}

DataSectionDeleteResult DataManagementService::deleteTransitTables() {
    DataSectionDeleteResult result{ArchivePackageKind::forms, {}, {}, {}};
    // The two stores are cleared independently: a failure of the tables does not spare the sheets,
    // and both errors can appear together.
    if (parts_.transitTables.clearAll().isFailure()) result.errors << QStringLiteral("Failed to delete transit tables.");
    if (parts_.transitSheets.clearAll().isFailure())
        result.errors << QStringLiteral("Failed to delete transit table sheets.");
    return result;
}

QCoro::Task<DataSectionDeleteResult> DataManagementService::deleteProfile() {
    // The hold lives to the end of the coroutine, so it covers the wait below. Releasing it
    // earlier would let late store events be taken for changes to sync.
    const LocalChangeSyncMute::Hold muted = parts_.localChangeMute.hold();
    DataSectionDeleteResult result = deleteProfileNow();
    co_await changeEventsDelivered();
    co_return result;
}

// Takes no mute itself, so callers must hold one, and must keep it until the change events have
// been delivered.
DataSectionDeleteResult DataManagementService::deleteProfileNow() {
    DataSectionDeleteResult result{ArchivePackageKind::profile, {}, {}, {}};
    // Read before the profile is cleared, since the state captured afterwards would no longer name
    // the old pictures.
    const QStringList profileBlobs = parts_.profile.captureState().referencedBlobSha256s();
    if (parts_.profile.clearProfile().isFailure()) {
        result.errors << QStringLiteral("Failed to clear profile settings.");
        return result;
    }
    for (const QString& sha256 : undeletedBlobs(profileBlobs))
        result.warnings << QStringLiteral("Profile asset \"%1\" could not be removed.").arg(sha256);
    return result;
}

QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>> DataManagementService::deleteAll() {
    // Waiting first keeps a running cycle from working on stores while they are being emptied.
    co_await parts_.syncCycles.stopCyclesAndWaitUntilIdle();
    // Kept in an optional so that it can be released before the cycles start again, not at the end
    // of the coroutine.
    std::optional<LocalChangeSyncMute::Hold> muted(parts_.localChangeMute.hold());
    DataSectionDeleteResult result{ArchivePackageKind::master, {}, {}, {}};
    appendSection(result, deleteForms());
    appendSection(result, deleteClasses());
    appendSection(result, deleteGroups());
    // Runs before the profile is cleared, so a blob used by both a record and the profile is held
    // back here. The profile step then offers it for removal, once the record's link is gone.
    appendSection(result, co_await deleteSavedRecords());
    appendSection(result, deleteTransitTables());
    appendSection(result, deleteProfileNow());
    if (parts_.schoolLogo.clear().isFailure()) result.errors << QStringLiteral("Failed to clear school logo.");
    // The outcome is kept rather than returned at once, because the mute must be lifted and the
    // cycles restarted even when this fails.
    const Result<Unit, RepositoryError> cleared = clearOnlineSyncStateAfterLocalDelete();
    co_await changeEventsDelivered();
    muted.reset();
    parts_.syncCycles.startCyclesAgain();
    // A failure here replaces the whole result, so the messages gathered from the sections are not
    // passed on.
    if (cleared.isFailure()) co_return Failure(cleared.error());
    co_return Success(std::move(result));
}

QSet<QString> DataManagementService::captureProtectedProfileBlobRefs() const {
    const QStringList referenced = parts_.profile.captureState().referencedBlobSha256s();
    return QSet<QString>(referenced.begin(), referenced.end());
}

// A set, because several links may name the same blob and each hash should be offered once. If the
// links cannot be read it is empty, and the record deletion goes on without offering blobs.
QSet<QString> DataManagementService::captureRecordAttachmentShas() const {
    QSet<QString> shas;
    const auto links = parts_.attachmentLinks.getAll();
    if (links.isFailure()) return shas;
    for (const AttachmentLink& link : links.value()) shas.insert(link.sha256);
    return shas;
}

QStringList DataManagementService::undeletedBlobs(const QStringList& sha256s) {
    return undeletedOf(sha256s, parts_.profile.deleteBlobsIfUnreferenced(sha256s));
}

Result<Unit, RepositoryError> DataManagementService::clearOnlineSyncStateAfterLocalDelete() {
    // One write of the settings box for them all: an outbox holds an entry per change, thousands
    // on a device that has not synced for long.
    const auto outboxKeys = parts_.settings.keys(kOutboxKeyPrefix);
    // The copy leaves the shared list unchanged. With three outbox entries, the ten fixed keys and
    // those three go out as one removal of thirteen.
    QStringList keys = kOnlineSyncKeys;
    if (outboxKeys.isSuccess()) keys << outboxKeys.value();
    if (auto removed = parts_.settings.removeAll(keys); removed.isFailure()) return removed;
    // An unreadable key list is reported only now, so the fixed keys are removed in that case too.
    // If the removal also fails, its error is the one returned.
    if (outboxKeys.isFailure()) return Failure(outboxKeys.error());
    return Success(Unit{});
}

}  // namespace sk
