#pragma once

#include "application/sync/automatic_online_sync_state.h"
#include "core/time/timestamp.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/value_notifier.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The attachment storage the server reports for the account.
struct OnlineSyncStorageStatus {
    std::int64_t storageUsedBytes = 0;
    std::int64_t storageBudgetBytes = 0;

    bool operator==(const OnlineSyncStorageStatus&) const = default;
};

// Everything the rail's sync badge is made from.
struct OnlineSyncBadgeInputs {
    bool accountLoading = false;
    std::optional<QString> userId;  // of the signed-in account, or of the signed-out one
    AutomaticOnlineSyncPhase phase = AutomaticOnlineSyncPhase::idle;
    bool pendingLocalChanges = false;
    std::optional<Timestamp> lastSuccessfulSyncAt;
    std::optional<QString> lastErrorMessage;
    bool cycleRunning = false;      // read from the controller when the badge is made
    bool bootstrapPending = false;  // the first sync after start has not finished
    bool serverStatusLoading = false;
    std::optional<OnlineSyncStorageStatus> serverStatus;  // the last value, also while it refreshes

    bool operator==(const OnlineSyncBadgeInputs&) const = default;
};

// The badges, by their codes: OFF, PAUSE, REST, SYNC, ERR, "...", WAIT.
enum class OnlineSyncBadgeKind { offline, paused, restoring, syncing, failed, loading, waiting };

struct OnlineSyncBadge {
    OnlineSyncBadgeKind kind = OnlineSyncBadgeKind::loading;
    QString errorMessage;                         // for `failed`, as stored
    std::optional<OnlineSyncStorageStatus> storage;  // for `waiting`

    bool operator==(const OnlineSyncBadge&) const = default;
};

// The badge to show, the first rule that applies: none while the account loads or without a user
// id; offline; paused; the first sync after start, restoring when no sync ever finished; an error
// with its message; the server status loading with no value yet; queued changes with a known
// status; otherwise none.
std::optional<OnlineSyncBadge> resolveOnlineSyncBadge(const OnlineSyncBadgeInputs& inputs);

// The inputs as sync publishes them; until this build can sign in, nobody is signed in and no
// badge shows.
extern const NotifierProvider<ValueNotifier<OnlineSyncBadgeInputs>> onlineSyncBadgeInputsProvider;

}  // namespace sk
