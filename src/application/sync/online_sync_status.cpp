/*
 * Converts the account status between JSON and typed values, for the server's answer as well as
 * for the cached copy. Reading is lenient: small helpers find a member under either spelling and
 * give none when it does not read, and the `fromJson` methods put a default in its place instead
 * of failing. Writing uses the camel-case keys alone, with null for what is missing, so the
 * written form can be read back by the same code. The status calls the device and snapshot types
 * for its nested parts.
 */
#include "application/sync/online_sync_status.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <algorithm>

namespace sk {
namespace {

// The camel-case member, or the snake-case one when that is missing or null.
const Json& statusMember(const Json& json, const char* camel, const char* snake = nullptr) {
    // The result is a reference and not a copy, so `json` must outlive its use. The second
    // spelling is tried only for a missing or null value: with "latestRevision" as "x" and
    // "latest_revision" as 9, the "x" is chosen and the revision falls to its default. The
    // realtime hint's reader would take the 9.
    const Json& value = jsonMember(json, camel);
    if (!value.is_null() || !snake) return value;
    return jsonMember(json, snake);
}

std::optional<QString> statusText(const Json& json, const char* camel, const char* snake = nullptr) {
    return trimmedString(statusMember(json, camel, snake));
}

std::optional<std::int64_t> statusInteger(const Json& json, const char* camel, const char* snake = nullptr) {
    return asInt(statusMember(json, camel, snake));
}

std::optional<Timestamp> statusTime(const Json& json, const char* camel, const char* snake = nullptr) {
    const Json& value = statusMember(json, camel, snake);
    // Checked first, since the next step turns the value into text and would hand a null to the
    // date parser as if it were one.
    if (value.is_null()) return std::nullopt;
    return Timestamp::parseIso8601(textForm(value).trimmed());
}

// None becomes an explicit null, so the key stays in the output; reading treats null like a
// missing key, and the value comes back as none.
Json statusOptionalText(const std::optional<QString>& text) { return text ? toJson(*text) : Json(nullptr); }
Json statusOptionalInteger(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}
Json statusOptionalTime(const std::optional<Timestamp>& time) {
    // Converted to UTC before writing, so the same moment gives the same text whatever offset it
    // was held in.
    return time ? toJson(time->toUtc().toIso8601()) : Json(nullptr);
}

}  // namespace

// A device is not rejected for missing members: an empty object gives an empty id, the
// unknown-device label and no other values. Callers that need an id must check for the empty text.
OnlineSyncDeviceSummary OnlineSyncDeviceSummary::fromJson(const Json& json) {
    OnlineSyncDeviceSummary device;
    device.deviceId = statusText(json, "deviceId", "device_id").value_or(QString());
    device.deviceLabel = statusText(json, "deviceLabel", "device_label").value_or(kUnknownDevice);
    device.appVersion = statusText(json, "appVersion", "app_version");
    device.platform = statusText(json, "platform");
    device.lastSeenAt = statusTime(json, "lastSeenAt", "last_seen_at");
    device.lastPulledRevision = statusInteger(json, "lastPulledRevision", "last_pulled_revision");
    device.lastPushedRevision = statusInteger(json, "lastPushedRevision", "last_pushed_revision");
    return device;
}

// The default label is written as ordinary text, so after a trip through the cache it cannot be
// told from a label the server sent.
Json OnlineSyncDeviceSummary::toJson() const {
    return {{"deviceId", sk::toJson(deviceId)},
            {"deviceLabel", sk::toJson(deviceLabel)},
            {"appVersion", statusOptionalText(appVersion)},
            {"platform", statusOptionalText(platform)},
            {"lastSeenAt", statusOptionalTime(lastSeenAt)},
            {"lastPulledRevision", statusOptionalInteger(lastPulledRevision)},
            {"lastPushedRevision", statusOptionalInteger(lastPushedRevision)}};
}

// Required members fall back to empty text, 0 or a named default, while the optional ones stay
// none. A revision of 0 can therefore mean that none was readable.
OnlineSyncSnapshotSummary OnlineSyncSnapshotSummary::fromJson(const Json& json) {
    OnlineSyncSnapshotSummary snapshot;
    snapshot.id = statusText(json, "id").value_or(QString());
    snapshot.revision = statusInteger(json, "revision").value_or(0);
    snapshot.baseRevision = statusInteger(json, "baseRevision", "base_revision");
    snapshot.filename = statusText(json, "filename").value_or(kDefaultFilename);
    snapshot.sizeBytes = statusInteger(json, "sizeBytes", "size_bytes").value_or(0);
    snapshot.sha256 = statusText(json, "sha256").value_or(QString());
    snapshot.deviceId = statusText(json, "deviceId", "device_id").value_or(QString());
    snapshot.createdAt = statusTime(json, "createdAt", "created_at").value_or(Timestamp());
    snapshot.deviceLabel =
        statusText(json, "deviceLabel", "device_label").value_or(OnlineSyncDeviceSummary::kUnknownDevice);
    snapshot.appVersion = statusText(json, "appVersion", "app_version").value_or(QString());
    snapshot.exportId = statusText(json, "exportId", "export_id");
    const Json& counts = statusMember(json, "entityCounts", "entity_counts");
    // Each count stands alone: from {"a": 3, "b": "x"} the entry "a" is kept with 3 and "b" is
    // dropped, without spoiling the rest. Anything but an object leaves the map empty.
    if (counts.is_object())
        for (const auto& [kind, value] : counts.items())
            if (const std::optional<std::int64_t> count = asInt(value))
                snapshot.entityCounts.insert(QString::fromStdString(kind), *count);
    snapshot.supersededAt = statusTime(json, "supersededAt", "superseded_at");
    return snapshot;
}

Json OnlineSyncSnapshotSummary::toJson() const {
    // Starts as an object, so that an empty map is written as {} and not as null.
    Json counts = Json::object();
    for (auto it = entityCounts.cbegin(); it != entityCounts.cend(); ++it)
        counts[it.key().toStdString()] = it.value();
    return {{"id", sk::toJson(id)},
            {"revision", revision},
            {"baseRevision", statusOptionalInteger(baseRevision)},
            {"filename", sk::toJson(filename)},
            {"sizeBytes", sizeBytes},
            {"sha256", sk::toJson(sha256)},
            {"deviceId", sk::toJson(deviceId)},
            {"createdAt", sk::toJson(createdAt.toUtc().toIso8601())},
            {"deviceLabel", sk::toJson(deviceLabel)},
            {"appVersion", sk::toJson(appVersion)},
            {"exportId", statusOptionalText(exportId)},
            {"entityCounts", std::move(counts)},
            {"supersededAt", statusOptionalTime(supersededAt)}};
}

std::int64_t OnlineSyncStatus::storageRemainingBytes() const {
    // With a budget of 100 and 40 used this gives 60; with 130 used the difference is -30 and the
    // result 0. The explicit type is needed because a plain 0 is an int and `std::max` wants both
    // arguments of one type.
    return std::max<std::int64_t>(0, storageBudgetBytes - storageUsedBytes);
}

// Reads the live answer and the cached text alike, so a change of keys here must still accept what
// `toJson` has already stored.
OnlineSyncStatus OnlineSyncStatus::fromJson(const Json& json) {
    OnlineSyncStatus status;
    status.storageBudgetBytes = statusInteger(json, "storageBudgetBytes", "storage_budget_bytes").value_or(0);
    status.storageUsedBytes = statusInteger(json, "storageUsedBytes", "storage_used_bytes").value_or(0);
    status.lastPushAt = statusTime(json, "lastPushAt", "last_push_at");
    status.lastPullAt = statusTime(json, "lastPullAt", "last_pull_at");
    status.latestRevision = statusInteger(json, "latestRevision", "latest_revision").value_or(0);
    const Json& devices = statusMember(json, "devices");
    if (devices.is_array())
        for (const Json& device : devices)
            if (device.is_object()) status.devices.push_back(OnlineSyncDeviceSummary::fromJson(device));
    const Json& snapshot = statusMember(json, "latestSnapshot", "latest_snapshot");
    // An empty object still counts as a snapshot, one made of defaults; only null, a missing
    // member or another kind of value leaves it none.
    if (snapshot.is_object()) status.latestSnapshot = OnlineSyncSnapshotSummary::fromJson(snapshot);
    return status;
}

Json OnlineSyncStatus::toJson() const {
    Json deviceList = Json::array();
    for (const OnlineSyncDeviceSummary& device : devices) deviceList.push_back(device.toJson());
    return {{"storageBudgetBytes", storageBudgetBytes},
            {"storageUsedBytes", storageUsedBytes},
            {"storageRemainingBytes", storageRemainingBytes()},
            {"lastPushAt", statusOptionalTime(lastPushAt)},
            {"lastPullAt", statusOptionalTime(lastPullAt)},
            {"latestRevision", latestRevision},
            {"devices", std::move(deviceList)},
            {"latestSnapshot", latestSnapshot ? latestSnapshot->toJson() : Json(nullptr)}};
}

}  // namespace sk
