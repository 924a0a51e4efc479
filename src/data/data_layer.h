#pragma once

#include "borvstore/box/change_notifier.h"
#include "core/time/clock.h"
#include "data/common/change_source.h"
#include "data/locations/app_directories.h"
#include "data/repositories/account_profile_photo_repository.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/attachment_blob_repository.h"
#include "data/repositories/attachment_link_repository.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_draft_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/record_entry_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "data/repositories/school_logo_repository.h"
#include "data/repositories/settings_document_repository.h"
#include "data/repositories/student_repository.h"
#include "data/repositories/transit_sheet_repository.h"
#include "data/repositories/transit_table_repository.h"

#include <memory>
#include <stdexcept>

namespace borv {
class BorvImpl;
}

namespace sk {

// Start-up could not open the local storage; the message says which step failed and why.
class DataLayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The opened local storage: every repository and settings document of the program, opened once at
// start-up and kept for the whole run, handed out as their interfaces. The store root and the
// clock must outlive it; every reference it gives lives as long as it does. Main thread only.
class DataLayer {
public:
    // Moves store files left by earlier builds, opens the store in the application data
    // directory, starts removing what an earlier process left in its trash (DataFolderTrash),
    // registers the record types and opens every box in a fixed order, running the
    // data migrations on the way. Throws DataLayerError when a step fails; the migrations of the
    // retired branding and of the template options log their own failures and never stop it.
    static std::unique_ptr<DataLayer> initialize(borv::BorvImpl& store, const AppDirectories& directories,
                                                 const Clock& clock, borv::EventDispatcher dispatcher);
    ~DataLayer();
    DataLayer(const DataLayer&) = delete;
    DataLayer& operator=(const DataLayer&) = delete;

    ClassGroupRepository& classGroups();
    GroupRepository& groups();
    StudentRepository& students();
    FormTemplateRepository& formTemplates();
    FormDraftRepository& formDrafts();
    RecordEntryRepository& recordEntries();
    SavedRecordRepository& savedRecords();
    AttachmentBlobRepository& attachmentBlobs();
    AttachmentLinkRepository& attachmentLinks();
    SchoolLogoRepository& schoolLogo();
    AccountProfilePhotoRepository& accountProfilePhoto();
    TransitTableRepository& transitTables();
    TransitSheetRepository& transitSheets();

    // The settings documents kept in the shared "app_settings" box.
    HomeDashboardRepository& homeDashboard();
    UsageStatsRepository& usageStats();
    ActivityLogRepository& activityLog();

    // The keys of "app_settings" as setting values, over the same box.
    AppSettingsStore& appSettings();

    // The small preference boxes, each a box of its own: "page_view_settings", "list_orders"
    // and "item_overrides".
    AppSettingsStore& pageViewSettingsBox();
    AppSettingsStore& listOrdersBox();
    AppSettingsStore& itemOverridesBox();
    // The router's log of locations it could not match, under "errors" of "navigation_errors".
    AppSettingsStore& navigationErrorsBox();

    // The changes of every key of the named box of the store (its name as the store knows it:
    // "formTemplates", "savedRecords", ...), one call per write, through the event loop; null when
    // no box of that name is open.
    std::shared_ptr<const ChangeSource> boxChangesOf(const QString& boxName) const;
    // The changes of one key of "app_settings", one call per write or removal of it.
    std::shared_ptr<const ChangeSource> appSettingChangesOf(const QString& key) const;

    // The application data folder the store was opened in; the attachment files and the image
    // assets live in sub-folders of it.
    const QString& appDataDirectory() const;

private:
    struct Stores;
    explicit DataLayer(std::unique_ptr<Stores> stores);

    std::unique_ptr<Stores> stores_;
};

}  // namespace sk
