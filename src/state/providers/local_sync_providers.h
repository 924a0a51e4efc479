#pragma once

#include "application/localsync/local_sync_review_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The review of a received full backup, over the program's one package service, record import,
// form template, class, group and saved record repositories, profile service and temporary
// folder; built once, logging "localSyncReviewServiceProvider created" under "DataProviders".
// Only Local Sync reads it, and nothing starts Local Sync while its switch is off.
extern const Provider<LocalSyncReviewService> localSyncReviewServiceProvider;

}  // namespace sk
