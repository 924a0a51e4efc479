#pragma once

#include "domain/common/json.h"
#include "domain/entities/saved_record.h"

namespace sk {

// The JSON of a saved record and its snapshots: one key per field, named as the field and in
// its order; optional fields only when present; times as UTC ISO-8601 texts; the status by
// name ("complete"), the source as "manual", "import" or "sync"; artwork bytes as standard
// base64. The readers are lenient: a wrong kind of value gives the field's default, an
// unknown status `complete`, an unknown source `manual`, a missing save time the epoch.
Json fieldSnapshotToJson(const FieldSnapshot& snapshot);
FieldSnapshot fieldSnapshotFromJson(const Json& json);

Json templateSnapshotToJson(const TemplateSnapshot& snapshot);
TemplateSnapshot templateSnapshotFromJson(const Json& json);

Json studentSnapshotToJson(const StudentSnapshot& snapshot);
StudentSnapshot studentSnapshotFromJson(const Json& json);

// The class snapshot is {"name": name}.
Json savedRecordToJson(const SavedRecord& record);
SavedRecord savedRecordFromJson(const Json& json);

}  // namespace sk
