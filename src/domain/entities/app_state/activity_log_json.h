#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/app_state/document_read.h"

#include <QString>

#include <optional>

namespace sk {

// The settings key of the stored activity log document.
inline const QString kActivityLogStateKey = QStringLiteral("activity_log_state");

// The document: "schemaVersion" and "entries" ({"id", "timestamp", "title", "subtitle", then
// "classGroupId" when set and "studentIds" when not empty} each). Times in UTC.
Json activityLogStateToJson(const ActivityLogState& state);

// Reads the document (stored, or received from sync) and normalises it. Missing texts read as
// empty, a missing or unparseable time as 1970-01-01T00:00:00Z (so such an entry sorts last),
// student ids are turned into text and empty ones dropped. Fails with the first value of a
// wrong kind: a "schemaVersion" that is no number, "entries" or an entry's "studentIds" that
// is no array.
Result<ActivityLogState, JsonError> activityLogStateFromJson(const Json& json);

// One entry as the document writes it, for stores that keep the document in parts.
Json activityLogEntryToJson(const ActivityLogEntry& entry);

// Reads the document the way stored text is read (below), from its JSON, and normalises it;
// what cannot be read takes its default silently.
ActivityLogState readActivityLogStateLeniently(const Json& document);

// Reads stored settings text entry by entry: a value of a wrong kind takes its default (a bad
// "studentIds" reads as no students, its entry kept) and marks the read damaged, so one bad
// value never costs the teacher the rest of the history.
SettingsDocumentRead<ActivityLogState> readActivityLogStateDocument(const std::optional<QString>& storedText);

}  // namespace sk
