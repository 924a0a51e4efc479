#pragma once

#include "domain/common/json.h"
#include "domain/entities/saved_record.h"

#include <QString>

namespace sk {

// The outbox kind of a saved record.
inline const QString kSavedRecordEntityKind = QStringLiteral("saved_record");

// What online sync sends of a saved record, and the record entry of a record package. Keys in
// this order: "id", "savedAt", "status", "source", then when present "sourceReference",
// "editedFromRecordId", "editedFromSavedAt", "deletedAt", "templateRefId" and "classRefId";
// "template" (below), "classGroup" ({"name"}) when the record has a class, "students" (id,
// displayName, then studentCode, colorValue and defaultColorValue when present) and "values",
// both always; "commonValues", "notes" and "inputStates" only when not empty.
//
// The template object: "title", "version", "description", "authorName", "createdAt" (the four
// when present), "fields" (id, label, description when present, type, and "config" with the
// options when they are not empty), "formNote", the header and footer settings with the artwork
// bytes as arrays of byte values (when present) and the colours as ARGB32 integers (when
// present), the page settings, and the three heights when present. The snapshot's code, colour
// and the two image-pick flags are not sent.
//
// Times are UTC ISO-8601 texts. The package size is never sent: each device measures its own.
// Receiving devices read these keys, so they never change.
Json savedRecordSyncPayload(const SavedRecord& record);

// Encodes the record's payload as savedRecordSyncPayload does, failing (throwing) exactly where it
// would, and keeps nothing: for a reader that takes only records it can send on. The "template"
// object depends on the snapshot alone, so with `templateEncodedBefore` (this snapshot encoded
// already) it is left out.
void checkSavedRecordSyncPayload(const SavedRecord& record, bool templateEncodedBefore);

}  // namespace sk
