#pragma once

#include "application/attachments/attachment_service.h"
#include "application/sync/delta_sync_applier.h"
#include "core/time/clock.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/record_entry_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "data/repositories/school_logo_repository.h"
#include "data/repositories/settings_document_repository.h"
#include "data/repositories/student_repository.h"
#include "data/repositories/transit_sheet_repository.h"
#include "data/repositories/transit_table_repository.h"

#include <QSet>
#include <QString>

#include <vector>

namespace sk {

// What the apply service writes through; everything must outlive the service.
struct DeltaSyncApplyServiceParts {
    ClassGroupRepository& classGroups;
    GroupRepository& groups;
    StudentRepository& students;
    FormTemplateRepository& formTemplates;
    RecordEntryRepository& recordEntries;
    SavedRecordRepository& savedRecords;
    AccountProfilePhotoRepository& accountProfilePhoto;
    SchoolLogoRepository& schoolLogo;
    HomeDashboardRepository& homeDashboard;
    ActivityLogRepository& activityLog;
    TransitTableRepository& transitTables;
    TransitSheetRepository& transitSheets;
    AppSettingsStore& appSettings;  // the revision keys and the small settings documents
    AppSettingsStore& pageViewSettingsBox;
    AppSettingsStore& listOrdersBox;
    AppSettingsStore& itemOverridesBox;
    AttachmentService& attachments;
    const Clock& clock;
};

// Brings the changes that the user's other devices pushed into this device's store: the mutations
// of a pulled page strictly one after another, then the page's latest revision as the last applied
// one. It writes through repositories, storages and the settings box directly and queues nothing
// (only a home dashboard image new to this device is stored through the attachment store, which
// queues its blob). Conflicts: classes, groups, students, record entries and transit tables and
// sheets follow the last writer on their update time (a tie goes to the incoming change); form
// templates compare their version first; saved records, attachments and the settings documents
// (but the home dashboard) are overwritten.
//
// A mutation that cannot be applied (a payload of the wrong shape, a storage failure) throws; the
// page then stops there and its revision is not stored, so the next pull brings the page again.
// The refusals the rules expect (deleting what is absent, updating what was deleted here, a
// template that fails validation) are no failure. Logs under "DeltaSyncApplyService". Main thread
// only.
class DeltaSyncApplyService final : public DeltaSyncApplier {
public:
    static inline const QString kLastAppliedRevisionKey =
        QStringLiteral("online_sync.auto.last_applied_revision");
    static inline const QString kLegacyLastAppliedRevisionKey =
        QStringLiteral("delta_sync.last_applied_revision");

    explicit DeltaSyncApplyService(const DeltaSyncApplyServiceParts& parts);

    QCoro::Task<std::int64_t> loadLastAppliedRevision() override;
    QCoro::Task<void> applyPullResult(DeltaSyncPullResult page) override;

    // The same, done when they return.
    std::int64_t lastAppliedRevision();
    void applyPage(const DeltaSyncPullResult& page);
    // One mutation, by its entity kind; an unknown kind is logged and skipped.
    void applyMutation(const DeltaSyncPullMutation& mutation);

private:
    void applyClassGroupMutation(const DeltaSyncPullMutation& mutation);
    void applyGroupMutation(const DeltaSyncPullMutation& mutation);
    void applyStudentMutation(const DeltaSyncPullMutation& mutation);
    void applyFormTemplateMutation(const DeltaSyncPullMutation& mutation);
    void applyRecordMutation(const DeltaSyncPullMutation& mutation);
    void applyAttachmentBlobMutation(const DeltaSyncPullMutation& mutation);
    void applyAttachmentLinkMutation(const DeltaSyncPullMutation& mutation);
    void applySavedRecordMutation(const DeltaSyncPullMutation& mutation);
    void applyTransitTableMutation(const DeltaSyncPullMutation& mutation);
    void applyTransitSheetMutation(const DeltaSyncPullMutation& mutation);

    void applyAppLocaleMutation(const DeltaSyncPullMutation& mutation);
    void applyAppThemeMutation(const DeltaSyncPullMutation& mutation);
    void applyWallpaperMutation(const DeltaSyncPullMutation& mutation);
    void applyHomeDashboardMutation(const DeltaSyncPullMutation& mutation);
    void applyPageViewSettingsMutation(const DeltaSyncPullMutation& mutation);
    void applyListOrdersMutation(const DeltaSyncPullMutation& mutation);
    void applyItemOverridesMutation(const DeltaSyncPullMutation& mutation);
    void applySchoolLogoMutation(const DeltaSyncPullMutation& mutation);
    void applyAccountProfilePhotoMutation(const DeltaSyncPullMutation& mutation);
    void applyActivityLogMutation(const DeltaSyncPullMutation& mutation);
    void applyLegacyAppProfileMutation(const DeltaSyncPullMutation& mutation);

    // The students of a page that are stored nowhere here, to be created in one write.
    struct NewStudents {
        std::vector<Student> students;
        QSet<QString> ids;
    };
    // Takes a pulled student that is stored nowhere here, and whose id no earlier new student of
    // the page has, into `newStudents`; false for any other mutation, which then goes through its
    // handler.
    bool takeNewStudent(const DeltaSyncPullMutation& mutation, NewStudents& newStudents);
    void createNewStudents(NewStudents& newStudents);

    // Stores the images of the dashboard whose bytes came with it, new ones through the
    // attachment store.
    void restoreHomeDashboardImageBlobs(const HomeDashboardState& dashboard, const Json& imageBlobs);
    // Stores the group, under the first free name "Name (2)", "Name (3)"… when another live group
    // has its name; `update` when it is stored here already.
    void storeGroupUnderFreeName(Group group, bool update);

    DeltaSyncApplyServiceParts parts_;
};

}  // namespace sk
