#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/document_read.h"
#include "domain/entities/app_state/usage_stats_state.h"

#include <QString>

#include <optional>

namespace sk {

// The settings key of the stored usage statistics document.
inline const QString kUsageStatsStateKey = QStringLiteral("usage_stats_state");

// The document, keys in this order: "schemaVersion", "firstTrackedAt" and "lastUpdatedAt" (each
// only when set), "lifetimeCounters", "dailyBuckets" ({"date", "counters"} each) and
// "recentEvents" ({"id", "timestamp", "kind", "subject"}, then "subjectId", "subjectLabel" and
// "metadata" when set or not empty). Times in UTC.
Json usageStatsStateToJson(const UsageStatsState& state);

// Reads the document and normalises it. Unknown kind and subject names read as `completed`
// and `savedRecord`, missing or unparseable times as unset (event and bucket times as
// 1970-01-01T00:00:00Z), non-positive counters and empty metadata are dropped. Fails with
// the first value of a wrong kind: a "schemaVersion" that is no number, "dailyBuckets" or
// "recentEvents" that is no array, a counter that is neither a number nor null.
Result<UsageStatsState, JsonError> usageStatsStateFromJson(const Json& json);

// The parts of the document, for stores that keep it in parts: one recent event as the document
// writes it; counters ({key: count}); and counters read back leniently (a count of a wrong kind,
// or of 0 or less, is left out).
Json usageRecentEventToJson(const UsageRecentEvent& event);
Json usageCountersToJson(const UsageCounters& counters);
UsageCounters usageCountersFromJson(const Json& counters);

// Reads the document the way stored text is read (below), from its JSON, and normalises it;
// what cannot be read is left out silently.
UsageStatsState readUsageStatsStateLeniently(const Json& document);

// Reads stored settings text entry by entry: a value of a wrong kind costs only itself (a bad
// counter is left out, a bad list reads as empty, a bad version as 1) and marks the read
// damaged, so the caller keeps the original text before the next recorded action overwrites it.
SettingsDocumentRead<UsageStatsState> readUsageStatsStateDocument(const std::optional<QString>& storedText);

}  // namespace sk
