/*
 * Connects the services that delete data and maintain local files to the repositories, settings
 * and directories they work on. The mute and the cycle gate are providers of their own, so the
 * data management service holds the same objects as their other users. Dependencies are taken with
 * watch, except for the sync controller behind the gate. The remaining providers publish small
 * values: the notification backend, an empty backup list and a snapshot of the usage statistics.
 */
#include "state/providers/maintenance_providers.h"

#include "state/providers/automatic_sync_providers.h"
#include "state/providers/backup_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"
#include "state/providers/widget_form.h"
#include "state/sync/automatic_sync_cycle_gate.h"

namespace sk {

// The body watches nothing, so no dependency can cause a second mute to be made. With two of them,
// one holder could mute changes while another went on queuing.
const Provider<LocalChangeSyncMute> localChangeSyncMuteProvider(
    "localChangeSyncMuteProvider", [](Ref&) { return std::make_shared<LocalChangeSyncMute>(); });

// Published under its base type, so the data management service receives an OnlineSyncCycleGate
// and not the concrete class.
const Provider<OnlineSyncCycleGate> onlineSyncCycleGateProvider(
    "onlineSyncCycleGateProvider", [](Ref& ref) -> std::shared_ptr<OnlineSyncCycleGate> {
        // Read, not watched: the gate must not be made again each time the controller's state changes,
        // as the services holding it keep it for their whole life.
        return std::make_shared<AutomaticSyncCycleGate>(ref.read(automaticOnlineSyncControllerProvider));
    });

// The watches are taken one statement at a time, in the order the service's parts are created.
const Provider<DataManagementService> dataManagementServiceProvider =
    serviceProvider<DataManagementService>("dataManagementServiceProvider", [](Ref& ref) {
        // A provider is made at its first use, so moving a line can change the creation order: a
        // student repository first needed here comes up after the classes and before the groups.
        FormTemplateRepository& formTemplates = ref.watch(formTemplateRepositoryProvider);
        FormDraftRepository& formDrafts = ref.watch(formDraftRepositoryProvider);
        ClassGroupRepository& classes = ref.watch(classGroupRepositoryProvider);
        StudentRepository& students = ref.watch(studentRepositoryProvider);
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        SavedRecordRepository& savedRecords = ref.watch(savedRecordRepositoryProvider);
        RecordEntryRepository& recordEntries = ref.watch(recordEntryRepositoryProvider);
        AttachmentLinkRepository& attachmentLinks = ref.watch(attachmentLinkRepositoryProvider);
        SchoolLogoRepository& schoolLogo = ref.watch(schoolLogoRepositoryProvider);
        AppProfileService& profile = ref.watch(appProfileServiceProvider);
        const FormNoteAssetService& formNoteAssets = ref.watch(formNoteAssetServiceProvider);
        ConnectionLinkService& connectionLinks = ref.watch(connectionLinkServiceProvider);
        TransitTableRepository& transitTables = ref.watch(transitTableRepositoryProvider);
        TransitSheetRepository& transitSheets = ref.watch(transitSheetRepositoryProvider);
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        // The mute and the gate are watched inside the braces, which evaluate left to right, so
        // they still come last and in this order. The parts bind by position, and the connection
        // links go in as a pointer.
        return std::make_shared<DataManagementService>(DataManagementServiceParts{
            formTemplates, formDrafts, classes, students, groups, savedRecords, recordEntries, attachmentLinks,
            schoolLogo, profile, formNoteAssets, &connectionLinks, transitTables, transitSheets, settings,
            ref.watch(localChangeSyncMuteProvider), ref.watch(onlineSyncCycleGateProvider)});
    });

// Without its override, localAppMaintenanceServiceProvider cannot be made either, since its body
// watches this one.
const Provider<ToolkitImageCaches> toolkitImageCachesProvider =
    widgetForm<ToolkitImageCaches>("toolkitImageCachesProvider");

const Provider<LocalAppMaintenanceService> localAppMaintenanceServiceProvider(
    "localAppMaintenanceServiceProvider", [](Ref& ref) {
        AppSettingsStore& settings = ref.watch(appSettingsBoxProvider);
        HomeDashboardRepository& dashboard = ref.watch(homeDashboardRepositoryProvider);
        UsageStatsRepository& usage = ref.watch(usageStatsRepositoryProvider);
        const AppDirectories& directories = ref.watch(appDirectoriesProvider);
        return std::make_shared<LocalAppMaintenanceService>(LocalAppMaintenanceServiceParts{
            settings, dashboard, usage, [&directories] { return directories.getAppTemporaryDirectory(); },
            [&directories] {
                // A failed lookup becomes an empty string here, while the temporary folder's
                // getter above hands on its result unchanged. Both ask the directories at each
                // call.
                const auto folder = directories.getAppDataDirectory();
                return folder.isSuccess() ? folder.value() : QString();
            },
            ref.watch(toolkitImageCachesProvider)});
    });

// The value is const, so readers share it but cannot change it.
const Provider<const AppNotificationBackend> appNotificationBackendProvider(
    "appNotificationBackendProvider",
    [](Ref&) { return std::make_shared<const AppNotificationBackend>(AppNotificationBackend::customBanner); });

const FutureProvider<std::vector<CloudBackupSummary>> cloudBackupsProvider(
    "cloudBackupsProvider", [](Ref&) -> QCoro::Task<std::vector<CloudBackupSummary>> {
        co_return std::vector<CloudBackupSummary>{};
    });

const FutureProvider<UsageStatsState> usageStatsSnapshotProvider(
    "usageStatsSnapshotProvider", [](Ref& ref) -> QCoro::Task<UsageStatsState> {
        // The watch runs before any suspension, while the provider's call is still active. The
        // state is stored in the task, so later changes show only after the provider runs again.
        co_return ref.watch(usageStatsServiceProvider).getState();
    });

}  // namespace sk
