#pragma once

#include "application/errors/any_error.h"
#include "application/sync/automatic_online_sync_state.h"
#include "application/sync/delta_sync_applier.h"
#include "application/sync/online_sync_service.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// Runs one online sync cycle on request and keeps automatic sync's persistent side in the settings
// box: the switch, the dirty flag, the applied revision (written by the applier), the times of the
// last attempt and success, the last error, the recent activity (12 entries, newest first) and the
// user all of it belongs to. Decides nothing about timing. Unreadable stored values read as their
// defaults. Logs under "AutomaticOnlineSyncCoordinator". Borrows what it is given. Main thread
// only, one cycle at a time (the controller's rule).
class AutomaticOnlineSyncCoordinator {
public:
    static inline const QString kEnabledKey = QStringLiteral("online_sync.auto.enabled");
    static inline const QString kDirtyKey = OnlineSyncOutboxService::kDirtyFlagKey;
    static inline const QString kPendingReviewRevisionKey =
        QStringLiteral("online_sync.auto.pending_review_revision");
    static inline const QString kLastAppliedRevisionKey =
        QStringLiteral("online_sync.auto.last_applied_revision");
    static inline const QString kLastAttemptedAtKey = QStringLiteral("online_sync.auto.last_attempted_at");
    static inline const QString kLastSuccessfulSyncAtKey =
        QStringLiteral("online_sync.auto.last_successful_sync_at");
    static inline const QString kLastErrorKey = QStringLiteral("online_sync.auto.last_error");
    static inline const QString kLastErrorIsNetworkKey =
        QStringLiteral("online_sync.auto.last_error_is_network");
    static inline const QString kRecentActivityKey = QStringLiteral("online_sync.auto.recent_activity");
    static inline const QString kAccessContextUserIdKey =
        QStringLiteral("online_sync.auto.access_context_user_id");
    static constexpr int kRecentActivityLimit = 12;
    static constexpr std::int64_t kLargeAccountSample = 499;

    AutomaticOnlineSyncCoordinator(AppSettingsStore& settings, OnlineSyncService& sync,
                                   DeltaSyncApplier& applier, const Clock& clock);

    // One cycle: push the outbox, pull and apply pages from the last applied revision, record the
    // outcome, one telemetry record and an activity entry. The signed-in user and token are taken
    // once at the start and used for every outbox read, request and acknowledgement; a sign-in
    // change meanwhile stops the cycle with OnlineSyncWorkerClient::kAccountChangedMessage before
    // anything more is sent or applied. Throws "Sign in before continuing." when signed out; the
    // pull's error when it failed and nothing was pushed; and, after pulling and applying, the
    // push's error when the push failed or left entries the server did not acknowledge.
    QCoro::Task<AutomaticOnlineSyncRunResult> runSyncCycle(OnlineSyncDevice device);

    AutomaticOnlineSyncState loadState(AutomaticOnlineSyncPhase phase) const;

    bool automaticSyncEnabled() const;
    bool pendingLocalChanges() const;
    std::optional<std::int64_t> lastAppliedRevision() const;
    std::optional<QString> lastErrorMessage() const;
    std::optional<std::int64_t> pendingReviewRevision() const;
    bool lastFailureWasNetworkRelated() const;

    void recordAttempt();
    void recordSuccess(AutomaticOnlineSyncActivityCode code);
    // Stores the error's sentence ("Unable to sync Online Sync right now." when it has none) and
    // whether it looks like a network failure, and adds a syncError entry with the sentence.
    void recordError(const AnyError& error);
    void clearLastError();

    void addActivity(AutomaticOnlineSyncActivityCode code,
                     const std::optional<QString>& detail = std::nullopt);
    void clearActivity();

    // Sets the dirty flag, with a localChangesQueued entry when it was not set.
    void markTeachingDataDirty();
    // Clears the dirty flag when the outbox is empty; answers whether it did.
    bool reconcilePendingLocalChanges();
    void clearPendingLocalChanges();

    void setAutomaticSyncEnabled(bool enabled);

    // Makes the stored state belong to the user (trimmed; empty or none: nobody). Another user
    // clears the access-scoped state (dirty flag, revisions, times, error, activity), and a new
    // signed-in user turns automatic sync on. Answers whether the user changed.
    bool syncAccessContextForUser(const std::optional<QString>& userId);

    // The telemetry "failureCategory" of an error, by the words of its text form.
    static QString categorizeSyncFailure(const AnyError& error);

private:
    struct CycleFacts;
    QCoro::Task<void> recordSyncCycleTelemetry(const CycleFacts& facts, QString outcome,
                                               OnlineSyncAccess access);
    void requireSameUser(const OnlineSyncAccess& access) const;
    void clearAccessScopedState();
    std::vector<AutomaticOnlineSyncActivityEntry> readRecentActivity() const;

    SettingValue read(const QString& key) const;
    bool readBool(const QString& key, bool fallback) const;
    std::optional<std::int64_t> readInt(const QString& key) const;
    std::optional<Timestamp> readDateTime(const QString& key) const;
    std::optional<QString> readOptionalString(const QString& key) const;
    void store(const QString& key, const SettingValue& value);
    void removeKey(const QString& key);

    AppSettingsStore& settings_;
    OnlineSyncService& sync_;
    DeltaSyncApplier& applier_;
    const Clock& clock_;
    bool telemetryUnavailable_ = false;
    bool telemetryUnavailableLogged_ = false;
};

}  // namespace sk
