/*
 * Turns a queued change into its stored JSON entry and back. The writer takes the fields as they
 * are; the reader resolves gaps field by field through two small helpers, so an old or damaged
 * entry still gives a mutation. Both functions must use the same keys, since a key changed on one
 * side would read as missing on the other.
 */
#include "application/sync/delta_sync_queued_mutation.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

namespace sk {
namespace {

QString storedText(const Json& json, const char* key, const QString& fallback) {
    const Json& value = jsonMember(json, key);
    return value.is_null() ? fallback : textForm(value);
}

// A missing time and one that does not parse end in the same default value, so callers cannot tell
// them apart.
Timestamp storedTime(const Json& json, const char* key) {
    const Json& value = jsonMember(json, key);
    if (value.is_null()) return {};
    return Timestamp::parseIso8601(textForm(value)).value_or(Timestamp());
}

}  // namespace

Json deltaSyncQueuedMutationToJson(const DeltaSyncQueuedMutation& mutation) {
    Json json = Json::object();
    json["clientMutationId"] = toJson(mutation.clientMutationId);
    json["entityKind"] = toJson(mutation.entityKind);
    json["entityId"] = toJson(mutation.entityId);
    json["mutationKind"] = toJson(mutation.mutationKind);
    json["payload"] = mutation.payload;
    json["clientUpdatedAt"] = timeToJson(mutation.clientUpdatedAt);
    if (mutation.payloadIsStored) json["payloadIsStored"] = true;
    return json;
}

DeltaSyncQueuedMutation deltaSyncQueuedMutationFromJson(const Json& json) {
    DeltaSyncQueuedMutation mutation;
    mutation.clientMutationId = storedText(json, "clientMutationId", {});
    mutation.entityKind = storedText(json, "entityKind", {});
    mutation.entityId = storedText(json, "entityId", {});
    mutation.mutationKind = storedText(json, "mutationKind", DeltaSyncQueuedMutation::kUpsert);
    mutation.payload = JsonReader(json).object("payload");
    mutation.clientUpdatedAt = storedTime(json, "clientUpdatedAt");
    // Compared as a JSON value, so a stored text "true" does not count.
    mutation.payloadIsStored = jsonMember(json, "payloadIsStored") == Json(true);
    return mutation;
}

}  // namespace sk
