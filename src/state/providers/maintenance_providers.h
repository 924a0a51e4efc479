#pragma once

#include "application/maintenance/data_management_service.h"
#include "application/maintenance/local_app_maintenance_service.h"
#include "application/maintenance/toolkit_image_caches.h"
#include "application/sync/local_change_sync_mute.h"
#include "application/sync/online_sync_cycle_gate.h"
#include "domain/entities/app_state/usage_stats_state.h"
#include "state/notifications/app_notification_backend.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

#include <QString>

#include <vector>

namespace sk {

// What the data settings screen, the account wipe and the app information screen call: deleting
// data sections, local maintenance, and the small values beside them.

// The one mute of local changes: while it holds, the profile service and the sync controller's
// watchers queue nothing.
extern const Provider<LocalChangeSyncMute> localChangeSyncMuteProvider;
// What keeps automatic sync cycles out while everything is deleted. Until the automatic sync
// controller stands behind it, a gate with no cycles to stop.
extern const Provider<OnlineSyncCycleGate> onlineSyncCycleGateProvider;
// Logs "dataManagementServiceProvider created" under "DataProviders".
extern const Provider<DataManagementService> dataManagementServiceProvider;

// The window toolkit's pictures in memory. Its body throws UnimplementedError: the program
// overrides it with the widgets' form (QtImageCaches), tests with their own.
extern const Provider<ToolkitImageCaches> toolkitImageCachesProvider;
// Over the program's own temporary folder and data directory (appDirectoriesProvider).
extern const Provider<LocalAppMaintenanceService> localAppMaintenanceServiceProvider;

// Always the program's own banner.
extern const Provider<const AppNotificationBackend> appNotificationBackendProvider;

// One backup kept in the cloud; the program keeps none there, so the list stays empty.
struct CloudBackupSummary {
    QString id;
    QString name;

    bool operator==(const CloudBackupSummary&) const = default;
};
// Always the empty list, also after an invalidation.
extern const FutureProvider<std::vector<CloudBackupSummary>> cloudBackupsProvider;
// The stored usage statistics as they are when read (UsageStatsService::getState).
extern const FutureProvider<UsageStatsState> usageStatsSnapshotProvider;

}  // namespace sk
