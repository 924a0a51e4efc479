#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "domain/entities/app_state/usage_stats_state.h"

namespace sk {

// One settings document kept under a fixed key. A missing or damaged document reads as the
// document's default, never as a failure.
template <class Document>
class SettingsDocumentRepository {
public:
    virtual ~SettingsDocumentRepository() = default;

    virtual Result<Document, RepositoryError> get() = 0;
    // Stores the normalised document and answers it.
    virtual Result<Document, RepositoryError> save(const Document& document) = 0;
    // Succeeds also when nothing was stored.
    virtual Result<Unit, RepositoryError> clear() = 0;
    // Each listener gets the document of the moment it listens, then one after every change.
    virtual SharedWatch<Document> watch() = 0;
};

using HomeDashboardRepository = SettingsDocumentRepository<HomeDashboardState>;
using UsageStatsRepository = SettingsDocumentRepository<UsageStatsState>;
using ActivityLogRepository = SettingsDocumentRepository<ActivityLogState>;

}  // namespace sk
