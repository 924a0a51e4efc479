/*
 * Converts recent activity entries to JSON and back. Both directions look codes up in one table,
 * so writing and reading stay in step. Reading is lenient: a missing or unknown part becomes a
 * default value instead of being reported.
 */
#include "application/sync/automatic_online_sync_state.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

#include <array>
#include <utility>

namespace sk {
namespace {

using ActivityCode = AutomaticOnlineSyncActivityCode;

// A text changed here makes entries already stored with the old one read back as syncError. The
// size goes up with each new row: more rows than the size do not compile, while too large a size
// leaves rows with a null text.
const std::array<std::pair<ActivityCode, const char*>, 9> kActivityStorageValues{{
    {ActivityCode::localChangesQueued, "local_changes_queued"},
    {ActivityCode::automaticSyncPaused, "automatic_sync_paused"},
    {ActivityCode::automaticSyncResumed, "automatic_sync_resumed"},
    {ActivityCode::uploadedLocalChanges, "uploaded_local_changes"},
    {ActivityCode::seededRemoteSnapshot, "seeded_remote_snapshot"},
    {ActivityCode::appliedLatestSnapshot, "applied_latest_snapshot"},
    {ActivityCode::mergedAndUploaded, "merged_and_uploaded"},
    {ActivityCode::reviewRequired, "review_required"},
    {ActivityCode::syncError, "sync_error"},
}};

}  // namespace

QString storageValue(AutomaticOnlineSyncActivityCode code) {
    for (const auto& [each, value] : kActivityStorageValues)
        if (each == code) return QString::fromLatin1(value);
    // Reached only by a code that has no row in the table.
    return QStringLiteral("sync_error");
}

AutomaticOnlineSyncActivityCode activityCodeFromStorageValue(const std::optional<QString>& value) {
    if (value)
        for (const auto& [code, stored] : kActivityStorageValues)
            if (*value == QLatin1String(stored)) return code;
    return ActivityCode::syncError;
}

Json AutomaticOnlineSyncActivityEntry::toJson() const {
    Json json = {{"code", sk::toJson(storageValue(code))},
                 {"createdAt", sk::toJson(createdAt.toUtc().toIso8601())}};
    // Only the blank test trims. " late " is written with its blanks, and fromJson gives back
    // "late".
    if (detail && !detail->trimmed().isEmpty()) json["detail"] = sk::toJson(*detail);
    return json;
}

AutomaticOnlineSyncActivityEntry AutomaticOnlineSyncActivityEntry::fromJson(const Json& json) {
    AutomaticOnlineSyncActivityEntry entry;
    const Json& code = jsonMember(json, "code");
    entry.code =
        activityCodeFromStorageValue(code.is_null() ? std::nullopt : std::optional<QString>(textForm(code)));
    const Json& createdAt = jsonMember(json, "createdAt");
    if (!createdAt.is_null())
        entry.createdAt = Timestamp::parseIso8601(textForm(createdAt).trimmed()).value_or(Timestamp());
    entry.detail = trimmedString(jsonMember(json, "detail"));
    return entry;
}

}  // namespace sk
