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

// The usage statistics, which grow by one action at a time.
class UsageStatsRepository : public SettingsDocumentRepository<UsageStatsState> {
public:
    // Adds one action to the stored statistics as UsageStatsState::recordAction would (the event
    // first, "actions_total" and the positive deltas on the lifetime counters and on the bucket
    // of the UTC day of `time`, then the caps), writing only what the action changes: the cost
    // is the same whatever the statistics hold. When what is stored cannot be read, it fails
    // and writes nothing.
    virtual Result<Unit, RepositoryError> recordAction(const UsageRecentEvent& event, const UsageCounters& deltas,
                                                       Timestamp time) = 0;
};

// The activity log, which grows by one entry at a time.
class ActivityLogRepository : public SettingsDocumentRepository<ActivityLogState> {
public:
    // Adds the entry to the stored log as ActivityLogState::recordEntry would (first, then the
    // cap of 5,000), writing only the entry and what tells where the entries run: the cost is
    // the same whatever the log holds. When what is stored cannot be read, it fails and writes
    // nothing.
    virtual Result<Unit, RepositoryError> recordEntry(const ActivityLogEntry& entry) = 0;
};

}  // namespace sk
