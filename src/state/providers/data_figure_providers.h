#pragma once

#include "application/profile/app_profile_service.h"
#include "application/storage/storage_info.h"
#include "state/providers/kit/future_provider.h"

namespace sk {

// The figures the data management page shows or keeps ready, measured when first asked after
// creation or invalidation; a deletion or a restore invalidates them (refreshAfterDataChange).

// How much space each kind of data takes: the storage calculator's walk, run off the main thread.
extern const FutureProvider<StorageInfo> storageInfoProvider;
// The personalisation profile's package statistics over a freshly captured profile.
extern const FutureProvider<AppProfilePackageStats> appProfilePackageStatsProvider;

}  // namespace sk
