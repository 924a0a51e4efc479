#pragma once

#include "application/attachments/attachment_service.h"
#include "application/sync/delta_sync_applier.h"
#include "application/sync/scanned_payload.h"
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

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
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
        // The ids of the page's student mutations, and those of them stored here before the page,
        // read once for the page when a new student is first met.
        QList<QString> pageIds;
        std::optional<QSet<QString>> stored;
        // The ids of every student mutation met so far in the page: one met again goes through its
        // handler, which reads the store as the earlier one left it.
        QSet<QString> met;
        // The members of the payload read last, kept for their buffers.
        ScannedPayload scanned;
    };
    // Ready for the page: the ids of its student mutations noted, the store not yet read.
    static NewStudents newStudentsOf(const DeltaSyncPullResult& page);
    // A pulled student's payload decoded, from its text where that reading is sure of it; none when
    // its "id" is no text or names another entity than the mutation does.
    std::optional<Student> pulledNewStudent(const DeltaSyncPullMutation& mutation, ScannedPayload& scanned) const;
    // Takes a pulled student that is stored nowhere here, and whose id no earlier student
    // mutation of the page has, into `newStudents`; false for any other mutation, which then goes
    // through its handler.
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
