#pragma once

#include "application/sync/automatic_online_sync_state.h"
#include "application/sync/online_sync_status.h"
#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What the sync settings page says about automatic online sync and the server's status. Every
// text comes in English, or in Malay when `malay` is set.

// The English or the Malay literal (UTF-8) of one of the page's texts.
QString syncText(bool malay, const char* english, const char* malayText);

// The line under the automatic sync switch for the phase; none where the phase has nothing to
// add (idle without pending changes, an error without a message).
std::optional<QString> buildAutomaticOnlineSyncStatusMessage(const AutomaticOnlineSyncState& state, bool malay);

// One recent activity entry as a row shows it: the code's text, then ": " and the detail when the
// trimmed detail is not empty; and the Material name of the code's icon.
struct AutomaticOnlineSyncActivityLabel {
    QString text;
    QString iconName;
    bool operator==(const AutomaticOnlineSyncActivityLabel&) const = default;
};
AutomaticOnlineSyncActivityLabel automaticOnlineSyncActivityLabel(const AutomaticOnlineSyncActivityEntry& entry,
                                                                  bool malay);

// The latest state the server holds, as the "Latest synced state" box shows it.
struct LatestSyncedStateSummary {
    std::int64_t revision = 0;
    std::optional<QString> deviceLabel;
    std::optional<Timestamp> uploadedAt;
    std::optional<std::int64_t> snapshotSizeBytes;
    bool operator==(const LatestSyncedStateSummary&) const = default;
};
// The snapshot when the status has one; else, for a revision above zero, the first device that
// pushed that revision (else the first device listed), uploaded at the status's last push or that
// device's last sighting; none otherwise.
std::optional<LatestSyncedStateSummary> resolveLatestSyncedState(const std::optional<OnlineSyncStatus>& status);

// "d MMM y, h:mm a" in local time; "unknown" / "tidak diketahui" without a time.
QString formatSyncTimestamp(const std::optional<Timestamp>& time, bool malay);

}  // namespace sk
