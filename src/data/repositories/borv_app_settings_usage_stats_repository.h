#pragma once

#include "data/common/settings_document_box.h"
#include "data/common/settings_document_parts.h"
#include "data/repositories/settings_document_repository.h"

#include <memory>

namespace sk {

// The usage statistics, in a box of their own ("usage_stats", a SettingsDocumentBox) that opens at
// their first read or write, so that a start, which reads none of them, does not read the keys of
// thousands of recent events; earlier versions kept them in "app_settings", and the first use
// moves them. They are kept in parts (SettingsDocumentParts under "usage_stats_state") so that
// recording an action writes its event, the bucket of its day and the summary, whatever the
// history holds:
// - "usage_stats_state#summary": {"schemaVersion", "firstTrackedAt" and "lastUpdatedAt" when set,
//   "lifetimeCounters", "latestDay" (of the newest daily bucket), "events": [first, next]};
// - "usage_stats_state/day/<yyyy-MM-dd>": one daily bucket, {"date", "counters"};
// - "usage_stats_state/event/<number>": one recent event.
// Only the first action of a day looks through the box for the buckets, to keep the latest 90.
// get and watch put these together into the document the statistics always were (the same caps,
// the same reading rules) and cost in proportion to what it holds. Statistics stored by earlier
// versions as one text under "usage_stats_state" read as before (a text that cannot be read in
// full is kept under its backup key first), and the first change moves them into parts.
//
// Nothing is written over what cannot be read: a value the box cannot read, a summary that is
// no JSON object, or a box that cannot be opened fails get and recordAction with `storageError`.
// The failures are not logged here; the caller decides. Main thread only.
class AppSettingsUsageStatsRepository final : public UsageStatsRepository {
public:
    // The store must outlive the repository and its watches.
    AppSettingsUsageStatsRepository(borv::BorvImpl& store, std::shared_ptr<borv::Box<borv::Value>> appSettings);

    Result<UsageStatsState, RepositoryError> get() override;
    Result<UsageStatsState, RepositoryError> save(const UsageStatsState& state) override;
    Result<Unit, RepositoryError> clear() override;
    SharedWatch<UsageStatsState> watch() override;
    Result<Unit, RepositoryError> recordAction(const UsageRecentEvent& event, const UsageCounters& deltas,
                                               Timestamp time) override;

private:
    // The parts in the box, opening it at the first call.
    SettingsDocumentParts parts() const;

    std::shared_ptr<SettingsDocumentBox> box_;
};

}  // namespace sk
