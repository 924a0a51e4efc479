#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// What automatic sync shows to the user, in this order. `disabled` is the screens' own; nothing
// here produces it.
enum class AutomaticOnlineSyncPhase {
    checkingAccess,
    disabled,
    signedOut,
    paused,
    offline,
    idle,
    syncing,
    error
};

// How a sync cycle ended, in this order.
enum class AutomaticOnlineSyncRunDisposition { noChanges, pushed, pulled, pushedAndPulled };

// What one sync cycle gives back.
struct AutomaticOnlineSyncRunResult {
    AutomaticOnlineSyncRunDisposition disposition = AutomaticOnlineSyncRunDisposition::noChanges;
    std::optional<std::int64_t> latestRevision;  // of the last page pulled; none without a page
    QSet<QString> pulledEntityKinds;             // trimmed, non-empty kinds of what was applied

    bool operator==(const AutomaticOnlineSyncRunResult&) const = default;
};

// The kinds of recent sync activity. The storage values are stored: they never change meaning.
enum class AutomaticOnlineSyncActivityCode {
    localChangesQueued,
    automaticSyncPaused,
    automaticSyncResumed,
    uploadedLocalChanges,
    seededRemoteSnapshot,
    appliedLatestSnapshot,
    mergedAndUploaded,
    reviewRequired,
    syncError,
};

// "local_changes_queued", "automatic_sync_paused", ... "sync_error".
QString storageValue(AutomaticOnlineSyncActivityCode code);
// The code of a storage value; any other text, and none, reads as syncError.
AutomaticOnlineSyncActivityCode activityCodeFromStorageValue(const std::optional<QString>& value);

// One entry of the recent activity list.
struct AutomaticOnlineSyncActivityEntry {
    AutomaticOnlineSyncActivityCode code = AutomaticOnlineSyncActivityCode::syncError;
    Timestamp createdAt;  // UTC
    std::optional<QString> detail;

    bool operator==(const AutomaticOnlineSyncActivityEntry&) const = default;

    // "code", "createdAt" (UTC ISO-8601), and "detail" when it is not blank.
    Json toJson() const;
    // "createdAt" 1970-01-01T00:00:00Z when missing or unparsable; "detail" trimmed, none when empty.
    static AutomaticOnlineSyncActivityEntry fromJson(const Json& json);
};

// What the automatic sync controller publishes to the screens.
struct AutomaticOnlineSyncState {
    AutomaticOnlineSyncPhase phase = AutomaticOnlineSyncPhase::checkingAccess;
    bool automaticSyncEnabled = true;
    bool pendingLocalChanges = false;
    std::optional<std::int64_t> lastAppliedRevision;
    std::optional<Timestamp> lastSuccessfulSyncAt;
    std::optional<QString> lastErrorMessage;
    std::vector<AutomaticOnlineSyncActivityEntry> recentActivity;

    bool operator==(const AutomaticOnlineSyncState&) const = default;
};

}  // namespace sk
