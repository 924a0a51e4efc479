/*
 * Opens the store and all the repositories in one fixed sequence at start-up, then hands out
 * references to them. Each stage relies on the ones before it: the files are moved, the store is
 * opened, the record types are registered, and only then are boxes opened and stored data
 * migrated. The DataLayer object is made last, so a step that throws leaves the caller with no
 * object rather than one partly filled. The store itself belongs to the caller and must outlive
 * the DataLayer.
 */
#include "data/data_layer.h"

#include "borvstore/borv.h"
#include "borvstore/box/box_base_impl.h"
#include "core/logging/log.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/locations/data_folder_trash.h"
#include "data/migrations/retired_school_branding.h"
#include "data/repositories/borv_app_settings_activity_log_repository.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "data/repositories/borv_account_profile_photo_repository.h"
#include "data/repositories/borv_app_settings_document_repository.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "data/repositories/borv_class_group_repository.h"
#include "data/repositories/borv_form_draft_repository.h"
#include "data/repositories/borv_form_template_repository.h"
#include "data/repositories/borv_group_repository.h"
#include "data/repositories/borv_record_entry_repository.h"
#include "data/repositories/borv_saved_record_repository.h"
#include "data/repositories/borv_school_logo_repository.h"
#include "data/repositories/borv_student_repository.h"
#include "data/repositories/borv_transit_sheet_repository.h"
#include "data/repositories/borv_transit_table_repository.h"

#include <utility>

namespace sk {

// What the data layer opened, as the concrete stores; only this file knows them.
struct DataLayer::Stores {
    // Borrowed, not owned; boxChangesOf still uses it long after initialize has returned.
    borv::BorvImpl* store = nullptr;
    QString appDataDirectory;
    std::unique_ptr<BorvAccountProfilePhotoRepository> accountProfilePhoto;
    std::unique_ptr<BorvSchoolLogoRepository> schoolLogo;
    std::unique_ptr<BorvClassGroupRepository> classGroups;
    std::unique_ptr<BorvGroupRepository> groups;
    std::unique_ptr<BorvStudentRepository> students;
    std::unique_ptr<BorvFormTemplateRepository> formTemplates;
    std::unique_ptr<BorvFormDraftRepository> formDrafts;
    std::unique_ptr<BorvRecordEntryRepository> recordEntries;
    std::unique_ptr<BorvSavedRecordRepository> savedRecords;
    std::unique_ptr<BorvTransitTableRepository> transitTables;
    std::unique_ptr<BorvTransitSheetRepository> transitSheets;
    std::unique_ptr<BorvAttachmentBlobRepository> attachmentBlobs;
    std::unique_ptr<BorvAttachmentLinkRepository> attachmentLinks;
    // The shared box of the settings documents and of the program's small settings.
    std::shared_ptr<borv::Box<borv::Value>> appSettingsBox;
    std::unique_ptr<AppSettingsHomeDashboardRepository> homeDashboard;
    std::unique_ptr<AppSettingsUsageStatsRepository> usageStats;
    std::unique_ptr<AppSettingsActivityLogRepository> activityLog;
    // Wraps the shared box above, whereas the four stores that follow each have a box of their
    // own, opened by name.
    std::unique_ptr<BorvAppSettingsStore> appSettings;
    std::unique_ptr<BorvAppSettingsStore> pageViewSettingsBox;
    std::unique_ptr<BorvAppSettingsStore> listOrdersBox;
    std::unique_ptr<BorvAppSettingsStore> itemOverridesBox;
    std::unique_ptr<BorvAppSettingsStore> navigationErrorsBox;
};

namespace {

const QString kDataLayerLog = QStringLiteral("DataLayer");

void logStep(const QString& message, LogLevel level = LogLevel::info) { log(message, kDataLayerLog, level); }

// Runs one start-up step; whatever it raises becomes a DataLayerError naming the step.
template <class Step>
auto step(const QString& what, Step&& run) {
    try {
        // Hands back what the step returns, by value, so a step can yield a repository, a box or a
        // count.
        return run();
    } catch (const DataLayerError&) {
        // An error that already names its step passes unchanged, so that nested steps do not stack
        // one "Could not" on another.
        throw;
    } catch (...) {
        throw DataLayerError("Could not " + (what + ": " + currentExceptionText()).toStdString());
    }
}

// Unwraps a directory result, or stops the start with its message. For "find the data folder" the
// error reads "Could not find the data folder: " and then the message of the result.
template <class Value>
Value required(const QString& what, Result<Value, AppDirectoryError> result) {
    if (result.isFailure())
        throw DataLayerError("Could not " + (what + ": " + result.error().message).toStdString());
    return std::move(result).value();
}

// Logs before and after the opening. The second line is written only when nothing was thrown, so
// after a failed start the last "Opening" line without its partner names the repository that
// stopped it.
template <class Open>
auto openRepository(const QString& name, Open&& open) {
    logStep("Opening " + name + " repository...");
    auto repository = step("open the " + name + " repository", std::forward<Open>(open));
    logStep(name + " repository opened");
    return repository;
}

// This open reports failure through its result, so the failure is turned here into the same
// DataLayerError that step raises. The store is moved out of the result because a unique_ptr
// cannot be copied.
std::unique_ptr<BorvAppSettingsStore> openPreferenceBox(borv::BorvImpl& store, const std::string& name) {
    auto opened = BorvAppSettingsStore::open(store, name);
    if (opened.isFailure())
        throw DataLayerError("Could not open the " + name + " box: " + opened.error().detail.toStdString());
    return std::move(opened.value());
}

}  // namespace

// The order of the steps below matters; a new repository belongs after the adapters are registered
// and before anything that reads from it.
std::unique_ptr<DataLayer> DataLayer::initialize(borv::BorvImpl& store, const AppDirectories& directories,
                                                 const Clock& clock, borv::EventDispatcher dispatcher) {
    logStep(QStringLiteral("DataLayer.initialize() starting..."));
    // Has to come before the store is opened, so that the boxes opened below find the moved files.
    // Only failure matters here; the value of the result is not used.
    required(QStringLiteral("move the store files of an earlier version"),
             directories.migrateLegacyBorvData());

    const QString dataDirectory =
        required(QStringLiteral("find the data folder"), directories.getAppDataDirectory());
    step(QStringLiteral("open the store"), [&] {
        // The dispatcher is moved into the store and must not be used after this line.
        store.init(dataDirectory.toStdString(), std::move(dispatcher));
        return 0;
    });
    logStep("Borv initialized at " + dataDirectory);
    // Start-up does not wait for this, and no later step here uses its outcome.
    DataFolderTrash(dataDirectory).emptyInBackground();
    step(QStringLiteral("register the record types"), [&] {
        // Comes before the first repository is opened, so that the store knows the record types by
        // the time it meets a box of them.
        BorvRegistrar::registerAdapters(store);
        return 0;
    });
    logStep(QStringLiteral("Borv adapters registered"));

    // Held by a local unique_ptr until the end, so an exception in a later step destroys the
    // repositories opened so far.
    auto stores = std::make_unique<Stores>();
    stores->store = &store;
    stores->appDataDirectory = dataDirectory;
    stores->classGroups =
        openRepository("ClassGroup", [&] { return BorvClassGroupRepository::open(store, clock); });
    stores->groups = openRepository("Group", [&] { return BorvGroupRepository::open(store, clock); });
    stores->students = openRepository("Student", [&] { return BorvStudentRepository::open(store, clock); });
    stores->formTemplates =
        openRepository("FormTemplate", [&] { return BorvFormTemplateRepository::open(store, clock); });
    stores->formDrafts = openRepository("FormDraft", [&] { return BorvFormDraftRepository::open(store); });
    stores->recordEntries =
        openRepository("RecordEntry", [&] { return BorvRecordEntryRepository::open(store, clock); });
    stores->savedRecords =
        openRepository("SavedRecord", [&] { return BorvSavedRecordRepository::open(store, clock); });
    stores->attachmentBlobs =
        openRepository("AttachmentBlob", [&] { return BorvAttachmentBlobRepository::open(store); });
    stores->attachmentLinks =
        openRepository("AttachmentLink", [&] { return BorvAttachmentLinkRepository::open(store, clock); });
    stores->schoolLogo = openRepository("SchoolLogo", [&] { return BorvSchoolLogoRepository::open(store); });
    stores->accountProfilePhoto =
        openRepository("AccountProfilePhoto", [&] { return BorvAccountProfilePhotoRepository::open(store); });

    // Needs the logo repository, so it cannot move above the line that opens it.
    migrateRetiredSchoolBranding(store, *stores->schoolLogo);

    stores->transitTables =
        openRepository("TransitTable", [&] { return BorvTransitTableRepository::open(store, clock); });
    stores->transitSheets =
        openRepository("TransitSheet", [&] { return BorvTransitSheetRepository::open(store); });
    // Both transit repositories must be open by now, since the tables are checked against the
    // sheets. The step returns how many tables were revived, and zero is not logged.
    const int revived = step(QStringLiteral("revive the transit tables"), [&] {
        return stores->transitTables->reviveSoftDeletedTablesWithExistingSheets(*stores->transitSheets);
    });
    if (revived > 0)
        logStep("Revived " + QString::number(revived) + " soft-deleted transit tables that still had sheets");

    logStep(QStringLiteral("Opening app settings box..."));
    // A refused open takes two turns: requireOk throws StoreFailure for the failed status, and
    // step rewrites it as a DataLayerError that says which opening failed.
    stores->appSettingsBox = step(QStringLiteral("open the app settings"),
                                  [&] { return requireOk(store.openBox<borv::Value>("app_settings")); });
    // The three document repositories and the settings store are given the same box object, so
    // they share one key space and their keys must not collide.
    stores->homeDashboard =
        std::make_unique<AppSettingsHomeDashboardRepository>(stores->appSettingsBox, clock);
    stores->usageStats = std::make_unique<AppSettingsUsageStatsRepository>(store, stores->appSettingsBox);
    stores->activityLog = std::make_unique<AppSettingsActivityLogRepository>(stores->appSettingsBox);
    stores->appSettings = std::make_unique<BorvAppSettingsStore>(stores->appSettingsBox);
    logStep(QStringLiteral("App settings box opened"));
    // Each of these settings groups has its own box, so its keys cannot clash with those of the
    // shared box or of each other.
    stores->pageViewSettingsBox = openPreferenceBox(store, "page_view_settings");
    stores->listOrdersBox = openPreferenceBox(store, "list_orders");
    stores->itemOverridesBox = openPreferenceBox(store, "item_overrides");
    stores->navigationErrorsBox = openPreferenceBox(store, "navigation_errors");
    logStep(QStringLiteral("DataLayer.initialize() completed successfully"));

    // Old files that are still there only cause a warning, but a check that cannot be carried out
    // fails the whole start, even though every box is already open.
    const bool noLegacyFiles =
        required(QStringLiteral("check the old store folder"), directories.verifyNoLegacyBorvFiles());
    if (!noLegacyFiles)
        logStep(QStringLiteral("Legacy Borv files still detected in documents directory"), LogLevel::warning);
    return std::unique_ptr<DataLayer>(new DataLayer(std::move(stores)));
}

DataLayer::DataLayer(std::unique_ptr<Stores> stores) : stores_(std::move(stores)) {}
// Defined here because Stores is complete only in this file, and deleting it through the
// unique_ptr needs the complete type.
DataLayer::~DataLayer() = default;

// The accessors from here on return references to objects that this DataLayer owns, valid only
// while it lives. They dereference without a null check because initialize sets every one of these
// members before it makes the object; a new member must be set there too.
ClassGroupRepository& DataLayer::classGroups() { return *stores_->classGroups; }
GroupRepository& DataLayer::groups() { return *stores_->groups; }
StudentRepository& DataLayer::students() { return *stores_->students; }
FormTemplateRepository& DataLayer::formTemplates() { return *stores_->formTemplates; }
FormDraftRepository& DataLayer::formDrafts() { return *stores_->formDrafts; }
RecordEntryRepository& DataLayer::recordEntries() { return *stores_->recordEntries; }
SavedRecordRepository& DataLayer::savedRecords() { return *stores_->savedRecords; }
AttachmentBlobRepository& DataLayer::attachmentBlobs() { return *stores_->attachmentBlobs; }
AttachmentLinkRepository& DataLayer::attachmentLinks() { return *stores_->attachmentLinks; }
SchoolLogoRepository& DataLayer::schoolLogo() { return *stores_->schoolLogo; }
AccountProfilePhotoRepository& DataLayer::accountProfilePhoto() { return *stores_->accountProfilePhoto; }
TransitTableRepository& DataLayer::transitTables() { return *stores_->transitTables; }
TransitSheetRepository& DataLayer::transitSheets() { return *stores_->transitSheets; }
HomeDashboardRepository& DataLayer::homeDashboard() { return *stores_->homeDashboard; }
UsageStatsRepository& DataLayer::usageStats() { return *stores_->usageStats; }
ActivityLogRepository& DataLayer::activityLog() { return *stores_->activityLog; }
AppSettingsStore& DataLayer::appSettings() { return *stores_->appSettings; }
AppSettingsStore& DataLayer::pageViewSettingsBox() { return *stores_->pageViewSettingsBox; }
AppSettingsStore& DataLayer::listOrdersBox() { return *stores_->listOrdersBox; }
AppSettingsStore& DataLayer::itemOverridesBox() { return *stores_->itemOverridesBox; }
AppSettingsStore& DataLayer::navigationErrorsBox() { return *stores_->navigationErrorsBox; }
// Answers null for a box that is not open, so callers must check the pointer before observing. It
// never opens a box itself.
std::shared_ptr<const ChangeSource> DataLayer::boxChangesOf(const QString& boxName) const {
    const std::string name = boxName.toStdString();
    if (!stores_->store->isBoxOpen(name)) return nullptr;
    // A name alone does not tell the record type, so the box is taken through its common base,
    // which is enough to observe changes. A box that does not derive from that base gives null as
    // well.
    auto box = std::dynamic_pointer_cast<borv::BoxBaseImpl>(stores_->store->getBoxWithoutCheckInternal(name));
    return box ? boxChanges(std::move(box)) : nullptr;
}

// Observes one key of the shared settings box. The key goes through boxKey, the same conversion
// the settings document parts use for reading and writing, so both sides mean the same stored key.
std::shared_ptr<const ChangeSource> DataLayer::appSettingChangesOf(const QString& key) const {
    return boxKeyChanges(stores_->appSettingsBox, boxKey(key));
}

// The folder found during initialize; it is not looked up again.
const QString& DataLayer::appDataDirectory() const { return stores_->appDataDirectory; }

}  // namespace sk
