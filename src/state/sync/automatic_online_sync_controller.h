#pragma once

#include "application/account/account_service.h"
#include "application/account/auth_account.h"
#include "application/sync/automatic_online_sync_coordinator.h"
#include "application/sync/local_change_sync_mute.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/online_sync_realtime_hint.h"
#include "application/sync/online_sync_service.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "data/common/change_source.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// Where the program stands with the desktop: resumed is the main window shown and not minimised
// (the application active or merely inactive); every other state is the background.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };
QString lifecycleStateName(AppLifecycleState state);

// What the controller works with, all outliving it.
struct AutomaticOnlineSyncControllerParts {
    AutomaticOnlineSyncCoordinator& coordinator;
    OnlineSyncService& sync;          // the live status check
    AccountService& account;          // the device descriptor of each cycle
    OnlineSyncOutboxService& outbox;  // the profile settings' mutations
    AppSettingsStore& settings;       // "app_settings": the watched keys' values
    OnlineSyncRealtimeHintService& hints;
    TimerSource& timers;
    const Clock& clock;
    // The auth account of the moment, and whether the account session gate is checking a session.
    std::function<AsyncValue<AuthAccount>()> authAccount;
    std::function<bool()> sessionBootstrapInProgress;
    // Drops a provider's value so that it is read from the store again.
    std::function<void(const ProviderBase&)> invalidate;
    // The changes of a box by its store name (null when it is not open), and of a key of
    // "app_settings" (a null function when that box is not open).
    std::function<std::shared_ptr<const ChangeSource>(const QString& boxName)> boxChanges;
    std::function<std::shared_ptr<const ChangeSource>(const QString& key)> settingChanges;
    // Whether the device has any usable connection, asked once; none when it cannot tell.
    std::function<std::optional<bool>()> usableConnection;
    std::chrono::milliseconds baseForegroundPollInterval{8000};
    // While held, no store event counts as a local change (deleting data on this device alone).
    const LocalChangeSyncMute* mute = nullptr;
};

// Decides when online sync runs for the signed-in user and publishes what the teacher sees of it.
// At most one cycle runs at a time. A cycle is tried 150 ms after bootstrap(), 2 s after a local
// change (a watched box or settings key), 250 ms after a cycle that left changes pending, and at
// once on returning to the foreground, on a sign-in change, on switching automatic sync on and on
// a realtime hint above the known revision (at most one hint-started cycle per 10 s; a hint
// inside that window waits for its end). In the foreground it polls every 8 s, every 45 s after 5
// idle cycles and every 120 s after 12; a poll with nothing to send first asks the server's
// status and skips the cycle when the device holds the server's revision. After a failed cycle
// (also one whose push failed) automatic attempts wait 8 s × 2^n, at most 480 s. Every attempt
// passes one gate; writes made while a cycle applies pulled changes never count as local
// changes. All time goes through the injected clock and timers. Logs under
// "AutomaticOnlineSyncController". Destroying it cancels its timers and subscriptions. Main
// thread only.
class AutomaticOnlineSyncController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kBootstrapDelay{150};
    static constexpr std::chrono::milliseconds kLocalChangeDelay{2000};
    static constexpr std::chrono::milliseconds kPendingFollowUpDelay{250};
    static constexpr std::chrono::milliseconds kIdlePollInterval{45000};
    static constexpr std::chrono::milliseconds kLongIdlePollInterval{120000};
    static constexpr std::chrono::milliseconds kHintCycleWindow{10000};
    static constexpr std::int64_t kBackoffBaseMs = 8000;
    static constexpr std::int64_t kBackoffCapMs = 480000;

    // The watched boxes and "app_settings" keys, in the order they are attached.
    static const QStringList& watchedBoxNames();
    static const QStringList& watchedSettingKeys();

    // Attaches the watchers and starts the connectivity check; publishes the resolved phase.
    explicit AutomaticOnlineSyncController(AutomaticOnlineSyncControllerParts parts, QObject* parent = nullptr);
    ~AutomaticOnlineSyncController() override;

    const AutomaticOnlineSyncState& state() const { return state_; }

    // Every app lifecycle change, as the host sees it.
    QCoro::Task<void> handleLifecycleStateChanged(AppLifecycleState lifecycle);
    // Once after the host's first frame: takes the sign-in as it is now, subscribes to its hints,
    // clears a stale pending flag and a stale error, republishes, polls and tries in 150 ms.
    QCoro::Task<void> bootstrap();
    // The signed-in user changed: the same steps, then an attempt at once.
    QCoro::Task<void> handleAccessContextChanged();

    // One cycle now, forced (the foreground, backoff and switch are skipped; a running cycle, a
    // session being checked, a reset in progress or a signed-out account still refuse, with
    // noChanges), its error rethrown after it was recorded.
    QCoro::Task<AutomaticOnlineSyncRunResult> runSyncNow();
    // Clears a stale pending flag, republishes, polls, and asks for the server status again when
    // an attempt would be allowed now.
    QCoro::Task<void> refreshState();
    QCoro::Task<void> clearRecentActivity();
    // Stores the switch; on, an attempt follows at once when allowed; off, polling stops.
    QCoro::Task<void> setAutomaticSyncEnabled(bool enabled);

    // For a reset of the stored data: from now on no cycle starts (also a forced one), timers and
    // polling stop, and change events are not taken as local changes; completes once a running
    // cycle has ended. Pauses nest: each call needs its resumeAfterReset().
    QCoro::Task<void> pauseAndWaitForIdle();
    // Ends a pause. The last one lets the reset's change events pass by unheeded, forgets what
    // the controller knew of revisions, failures and backoff, and runs bootstrap() again, which
    // reads the stored keys as the reset left them.
    QCoro::Task<void> resumeAfterReset();

    bool syncInProgress() const { return syncInProgress_; }
    bool isPaused() const { return pauseDepth_ > 0; }
    // Whether a cycle has run to its end since the controller was made (for the sync badge).
    bool firstCycleFinished() const { return firstCycleFinished_; }
    // For tests and diagnostics.
    std::optional<std::chrono::milliseconds> foregroundPollInterval() const { return pollInterval_; }
    int consecutiveIdleCycles() const { return consecutiveIdleCycles_; }
    int consecutiveFailures() const { return consecutiveFailures_; }
    std::optional<Timestamp> backoffUntil() const { return backoffUntil_; }
    std::optional<std::int64_t> cachedServerRevision() const { return cachedServerRevision_; }
    std::optional<std::int64_t> deferredRealtimeHintRevision() const { return deferredHintRevision_; }
    bool hasRealtimeHintSubscription() const { return hintSubscription_.isActive(); }
    // The platform's answer, asked once when first wanted: loading its network backend would cost
    // the program's start several milliseconds before its first frame.
    std::optional<bool> usableConnection() const;

signals:
    // The state took another value.
    void changed();
    // A cycle that passed the gate has ended, its follow-up done.
    void cycleEnded();

private:
    class ChangeRelay;
    struct CycleOutcome;

    QCoro::Task<AutomaticOnlineSyncRunResult> runSyncCycle(bool force = false, bool rethrowOnError = false);
    QCoro::Task<CycleOutcome> runCycleSteps(bool force);
    void runFailureSteps(const std::exception_ptr& failure);
    void runFollowUp();

    AutomaticOnlineSyncPhase deriveAccessPhase() const;
    AutomaticOnlineSyncPhase deriveResolvedPhase() const;
    void republish(std::optional<AutomaticOnlineSyncPhase> phase = std::nullopt);
    bool canAttemptAutomaticSync(bool force = false) const;
    void scheduleSyncAttempt(std::chrono::milliseconds delay);
    QCoro::Task<std::optional<std::int64_t>> loadLatestServerRevision();
    void invalidateImportedDataProviders(const QSet<QString>& kinds);

    void refreshForegroundPolling();
    std::chrono::milliseconds computeIdlePollInterval() const;
    bool shouldRunForegroundPolling() const;
    void armPollTick();

    void syncAccessContextIfResolved();
    void clearStaleSyncFailureIfReadyForFreshAttempt();
    void refreshRealtimeHintSubscription();
    void cancelRealtimeHintSubscription();
    void handleRealtimeHint(const OnlineSyncRealtimeHint& hint);
    // An attempt at once for a hint's revision, or at the end of the window of the last
    // hint-started cycle when that is still open.
    void startHintCycle(std::int64_t revision);
    std::int64_t hintFloor() const;
    void runAccessSteps();

    void attachTeachingDataWatchers();
    bool dirtyTrackingSuppressed() const {
        return suppressDirtyTracking_ || pauseDepth_ > 0 || (parts_.mute && parts_.mute->isMuted());
    }
    void onTeachingDataBoxChanged();
    void onSettingKeyChanged(const QString& key);
    void enqueueProfileDataMutationForSettingKey(const QString& key);
    void handleTeachingDataChanged();
    std::optional<QString> currentSyncUserId() const;

    AutomaticOnlineSyncControllerParts parts_;
    AutomaticOnlineSyncState state_;
    std::vector<std::unique_ptr<ChangeRelay>> relays_;
    std::vector<std::unique_ptr<ChangeObservation>> boxSubscriptions_;
    std::unique_ptr<PlannedCall> syncAttemptTimer_;
    std::unique_ptr<PlannedCall> foregroundPollTimer_;
    WatchSubscription hintSubscription_;
    std::optional<QString> hintUserId_;
    bool teachingDataWatchersAttached_ = false;
    bool isForeground_ = true;
    bool syncInProgress_ = false;
    bool ignoreNextDirtyEcho_ = false;
    std::optional<std::int64_t> deferredHintRevision_;
    bool suppressDirtyTracking_ = false;
    int consecutiveFailures_ = 0;
    std::optional<Timestamp> backoffUntil_;
    int consecutiveIdleCycles_ = 0;
    std::optional<std::chrono::milliseconds> pollInterval_;
    std::optional<std::int64_t> cachedServerRevision_;
    mutable std::optional<std::optional<bool>> usableConnection_;  // empty until first asked
    bool firstCycleFinished_ = false;
    int pauseDepth_ = 0;
    // Hint-started cycles: when the last one started, and the revision of a hint that waits for
    // the end of its window.
    std::optional<Timestamp> lastHintCycleAt_;
    std::optional<std::int64_t> windowedHintRevision_;
    std::unique_ptr<PlannedCall> hintWindowTimer_;
};

}  // namespace sk
