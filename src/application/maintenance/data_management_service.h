#pragma once

#include "application/maintenance/data_section_delete_result.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/attachment_link_repository.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_draft_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/record_entry_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "data/repositories/school_logo_repository.h"
#include "data/repositories/student_repository.h"
#include "data/repositories/transit_sheet_repository.h"
#include "data/repositories/transit_table_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

class AppProfileService;
class ConnectionLinkService;
class FormNoteAssetService;
class LocalChangeSyncMute;
class OnlineSyncCycleGate;

// What the data management service deletes from and answers to; everything must outlive it.
struct DataManagementServiceParts {
    FormTemplateRepository& formTemplates;
    FormDraftRepository& formDrafts;
    ClassGroupRepository& classes;
    StudentRepository& students;
    GroupRepository& groups;
    SavedRecordRepository& savedRecords;
    RecordEntryRepository& recordEntries;
    AttachmentLinkRepository& attachmentLinks;
    SchoolLogoRepository& schoolLogo;
    AppProfileService& profile;  // built with the same local-change mute
    const FormNoteAssetService& formNoteAssets;
    ConnectionLinkService* connectionLinks;  // optional: the Link IDs are then not refreshed
    TransitTableRepository& transitTables;
    TransitSheetRepository& transitSheets;
    AppSettingsStore& settings;  // "app_settings"
    LocalChangeSyncMute& localChangeMute;
    OnlineSyncCycleGate& syncCycles;
};

// Deletes whole sections of the teacher's data on this device: all forms, classes, groups, saved
// records, the personalisation profile, or everything. The deletion is local: nothing is queued
// for online sync (the profile and everything are deleted under the local-change mute, so neither
// the profile service nor the sync controller's watchers queue the defaults or the emptied
// boxes), and the other devices keep their data. No call fails: every storage failure is a
// sentence of the result, an error when the section is not (fully) deleted and a warning when
// only a clean-up after it failed. Main thread only.
class DataManagementService {
public:
    // The online sync keys deleteAll removes, in the order it removes them; then every key that
    // begins with kOutboxKeyPrefix. "online_sync.auto.enabled" and
    // "online_sync.auto.access_context_user_id" stay.
    static const QStringList kOnlineSyncKeys;
    static inline const QString kOutboxKeyPrefix = QStringLiteral("delta_sync.queue.");

    explicit DataManagementService(DataManagementServiceParts parts);

    // The templates; then, as warnings, the drafts, the form note images and the Link IDs.
    // Transit tables stay.
    DataSectionDeleteResult deleteForms();
    // The classes, then their students; saved records stay.
    DataSectionDeleteResult deleteClasses();
    // The groups, then the Link IDs (a warning).
    DataSectionDeleteResult deleteGroups();
    // The saved records, their entries and attachment links, then each blob the links named that
    // nothing else names any more (the profile's pictures, student avatars and other records'
    // attachments keep theirs); a blob that cannot be removed is a warning. The blobs' files are
    // moved into the data folder's trash on worker threads while the event loop goes on, and
    // removed from there in the background.
    QCoro::Task<DataSectionDeleteResult> deleteSavedRecords();
    // The profile's defaults applied, then its pictures deleted where nothing else names them.
    // Held under the mute until the store events of its writes have been delivered.
    QCoro::Task<DataSectionDeleteResult> deleteProfile();
    // Stops the automatic sync cycles and waits for a running one; under the mute, deletes the
    // six sections (forms, classes, groups, saved records, transit tables, profile) each whatever
    // the others did, then the school logo, then the online sync keys; lets the cycles start
    // again. The result has the sections' errors in that order and "Failed to clear school logo.",
    // then their warnings. Fails only when an online sync key cannot be removed (the sections
    // stay deleted).
    QCoro::Task<Result<DataSectionDeleteResult, RepositoryError>> deleteAll();

private:
    DataSectionDeleteResult deleteTransitTables();
    DataSectionDeleteResult deleteProfileNow();
    QSet<QString> captureProtectedProfileBlobRefs() const;
    QSet<QString> captureRecordAttachmentShas() const;
    // Deletes the blobs nothing names any more (in one write) and gives those that could not be
    // removed, in their order; a blob something still names is kept and not given.
    QStringList undeletedBlobs(const QStringList& sha256s);
    Result<Unit, RepositoryError> clearOnlineSyncStateAfterLocalDelete();

    DataManagementServiceParts parts_;
};

}  // namespace sk
