/*
 * Turns a loosely shaped broadcast message into a typed hint. Each wanted value is looked up under
 * its accepted spellings in order, and the first usable one wins.
 */
#include "application/sync/online_sync_realtime_hint.h"

#include "domain/common/option_readers.h"

#include <initializer_list>

namespace sk {
namespace {

// The pointer refers into `object`, so it holds only while that object lives unchanged. Null means
// the key is absent; a JSON null still gives a pointer.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The first key whose value is a non-blank text, trimmed.
std::optional<QString> readString(const Json& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (const Json* value = member(object, key); value && value->is_string())
            if (QString text = QString::fromStdString(value->get<std::string>()).trimmed(); !text.isEmpty())
                return text;
    return std::nullopt;
}

// The first key whose value reads as an integer.
std::optional<std::int64_t> readInt(const Json& object, std::initializer_list<const char*> keys) {
    // A boolean, null, list or object is passed over, so the next spelling still gets its turn.
    for (const char* key : keys)
        if (const Json* value = member(object, key); value && (value->is_number() || value->is_string()))
            if (const std::optional<std::int64_t> number = asInt(*value)) return number;
    return std::nullopt;
}

}  // namespace

std::optional<OnlineSyncRealtimeHint> OnlineSyncRealtimeHint::fromPayload(const Json& message) {
    if (!message.is_object()) return std::nullopt;
    const Json* inner = member(message, "payload");
    // An object under "payload" replaces the whole message: with "userId" outside it and
    // "latest_revision" inside, the user id is not found and the result is none.
    const Json& source = inner && inner->is_object() ? *inner : message;
    std::optional<QString> userId = readString(source, {"userId", "user_id"});
    const std::optional<std::int64_t> revision = readInt(source, {"latestRevision", "latest_revision"});
    if (!userId || !revision) return std::nullopt;
    return OnlineSyncRealtimeHint{std::move(*userId), *revision,
                                  readString(source, {"sourceDeviceId", "source_device_id"})};
}

}  // namespace sk
