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

// Reads stored settings text entry by entry: a value of a wrong kind costs only itself (a bad
// counter is left out, a bad list reads as empty, a bad version as 1) and marks the read
// damaged, so the caller keeps the original text before the next recorded action overwrites it.
SettingsDocumentRead<UsageStatsState> readUsageStatsStateDocument(const std::optional<QString>& storedText);

}  // namespace sk
