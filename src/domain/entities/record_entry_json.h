#pragma once

#include "domain/common/json.h"
#include "domain/entities/record_entry.h"

namespace sk {

// One key per field, named as the field and in its order; optional fields only when present,
// times as UTC ISO-8601 texts, the status by name. The readers are lenient: an unknown status
// reads as `complete`, a missing time as the epoch.
Json recordEntryToJson(const RecordEntry& entry);
RecordEntry recordEntryFromJson(const Json& json);
Json formDraftToJson(const FormDraft& draft);
FormDraft formDraftFromJson(const Json& json);

}  // namespace sk
