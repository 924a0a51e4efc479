/*
 * Decides when an online sync cycle may run, runs one at a time through the coordinator and
 * publishes the state that results. Local changes, polling, realtime hints, lifecycle and account
 * changes all ask the same gate, canAttemptAutomaticSync. A cycle passes through runSyncCycle and
 * runCycleSteps, then runFailureSteps if it threw, and ends in runFollowUp, which opens the gate
 * again. These paths share the cached server revision, the deferred hint, the idle count and the
 * backoff. The controller can go away during an await, so the cycle checks a QPointer before it
 * touches members again.
 */
#include "state/sync/automatic_online_sync_controller.h"

#include "application/support/event_loop_turn.h"
#include "core/logging/log.h"
#include "state/providers/account_photo_providers.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/online_sync_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

const QString kAutomaticSyncLog = QStringLiteral("AutomaticOnlineSyncController");

void logController(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kAutomaticSyncLog, level, error);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString optionalText(const std::optional<QString>& value) { return value.value_or(QStringLiteral("null")); }

// Without a default branch the compiler can warn when an enumerator is missing; the empty text is
// only reached by a value outside the enumeration.
QString dispositionText(AutomaticOnlineSyncRunDisposition disposition) {
    switch (disposition) {
        case AutomaticOnlineSyncRunDisposition::noChanges: return QStringLiteral("noChanges");
        case AutomaticOnlineSyncRunDisposition::pushed: return QStringLiteral("pushed");
        case AutomaticOnlineSyncRunDisposition::pulled: return QStringLiteral("pulled");
        case AutomaticOnlineSyncRunDisposition::pushedAndPulled: return QStringLiteral("pushedAndPulled");
    }
    return {};
}

QString phaseText(AutomaticOnlineSyncPhase phase) {
    switch (phase) {
        case AutomaticOnlineSyncPhase::checkingAccess: return QStringLiteral("checkingAccess");
        case AutomaticOnlineSyncPhase::disabled: return QStringLiteral("disabled");
        case AutomaticOnlineSyncPhase::signedOut: return QStringLiteral("signedOut");
        case AutomaticOnlineSyncPhase::paused: return QStringLiteral("paused");
        case AutomaticOnlineSyncPhase::offline: return QStringLiteral("offline");
        case AutomaticOnlineSyncPhase::idle: return QStringLiteral("idle");
        case AutomaticOnlineSyncPhase::syncing: return QStringLiteral("syncing");
        case AutomaticOnlineSyncPhase::error: return QStringLiteral("error");
    }
    return {};
}

// The phases in which not even a forced cycle may run. Paused is not among them, so a sync asked
// for by hand still works while automatic sync is switched off.
bool forbidsSync(AutomaticOnlineSyncPhase phase) {
    return phase == AutomaticOnlineSyncPhase::checkingAccess || phase == AutomaticOnlineSyncPhase::disabled ||
           phase == AutomaticOnlineSyncPhase::signedOut;
}

// These constants serve both the list of watched settings and the choice of the outbox document. A
// key added to one place alone would either go unwatched or never be queued.
const QString kHomeDashboardKey = QStringLiteral("home_dashboard_state");
const QString kWallpaperKey = QStringLiteral("secondary_panel_wallpaper_settings");
const QString kThemeKey = QStringLiteral("app_theme_settings");
const QString kLocaleKey = QStringLiteral("app_locale");

// The text a setting holds in its text form: a text as it is, a flag or an integer written out.
std::optional<QString> settingTextForm(const SettingValue& value) {
    if (const std::optional<QString> text = value.text()) return text;
    if (const std::optional<bool> flag = value.flag()) return boolText(*flag);
    if (const std::optional<std::int64_t> integer = value.integer()) return QString::number(*integer);
    return std::nullopt;
}

}  // namespace

QString lifecycleStateName(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed: return QStringLiteral("resumed");
        case AppLifecycleState::inactive: return QStringLiteral("inactive");
        case AppLifecycleState::hidden: return QStringLiteral("hidden");
        case AppLifecycleState::paused: return QStringLiteral("paused");
        case AppLifecycleState::detached: return QStringLiteral("detached");
    }
    return {};
}

// Passes a change source's events on to a member of the controller.
class AutomaticOnlineSyncController::ChangeRelay final : public ChangeObserver {
public:
    explicit ChangeRelay(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
    void onChange() override { onChange_(); }
    // Nothing to do when a source closes: the subscription and its relay stay in their lists until
    // the destructor clears them.
    void onSourceClosed() override {}

private:
    std::function<void()> onChange_;
};

struct AutomaticOnlineSyncController::CycleOutcome {
    AutomaticOnlineSyncRunResult result;
    bool skipped = false;  // the live status check found the device current
};

// A box that is not named here can change without marking the data dirty or scheduling a cycle.
const QStringList& AutomaticOnlineSyncController::watchedBoxNames() {
    static const QStringList names = {
        QStringLiteral("formTemplates"), QStringLiteral("classGroups"),   QStringLiteral("students"),
        QStringLiteral("groups"),        QStringLiteral("savedRecords"),  QStringLiteral("transitTables"),
        QStringLiteral("transitSheets"),
    };
    return names;
}

// The dirty key stands beside the profile settings so that a flag set by another writer is noticed
// too; onSettingKeyChanged treats it apart from the rest.
const QStringList& AutomaticOnlineSyncController::watchedSettingKeys() {
    static const QStringList keys = {kHomeDashboardKey, kWallpaperKey, kThemeKey, kLocaleKey,
                                     AutomaticOnlineSyncCoordinator::kDirtyKey};
    return keys;
}

AutomaticOnlineSyncController::AutomaticOnlineSyncController(AutomaticOnlineSyncControllerParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    if (!teachingDataWatchersAttached_) {
        teachingDataWatchersAttached_ = true;
        attachTeachingDataWatchers();
    }
    // Assigned without a changed() signal, since nothing can be connected to the object while it
    // is being constructed.
    state_ = parts_.coordinator.loadState(deriveResolvedPhase());
}

// The timers go first because their callbacks capture this object. The subscriptions go before the
// relays, since each source was given a reference to its relay and must let go of it while the
// relay still exists.
AutomaticOnlineSyncController::~AutomaticOnlineSyncController() {
    syncAttemptTimer_.reset();
    foregroundPollTimer_.reset();
    hintWindowTimer_.reset();
    hintSubscription_.cancel();
    boxSubscriptions_.clear();
    relays_.clear();
}

// --- Phases and publishing

AutomaticOnlineSyncPhase AutomaticOnlineSyncController::deriveAccessPhase() const {
    // The user is tested before the loading flag, so an account value that still carries a user
    // while it loads does not fall back to checkingAccess. An account that failed to load and has
    // no user counts as signed out.
    const AsyncValue<AuthAccount> account = parts_.authAccount();
    const bool hasUser = account.hasData() && account.data().userId && !account.data().userId->trimmed().isEmpty();
    if (!hasUser) return account.isLoading() ? AutomaticOnlineSyncPhase::checkingAccess : AutomaticOnlineSyncPhase::signedOut;
    return parts_.coordinator.automaticSyncEnabled() ? AutomaticOnlineSyncPhase::idle : AutomaticOnlineSyncPhase::paused;
}

AutomaticOnlineSyncPhase AutomaticOnlineSyncController::deriveResolvedPhase() const {
    const AutomaticOnlineSyncPhase access = deriveAccessPhase();
    if (access != AutomaticOnlineSyncPhase::idle) return access;
    // Tested before the message, so that a network failure which also left an error message shows
    // as offline and not as an error.
    if (parts_.coordinator.lastFailureWasNetworkRelated()) return AutomaticOnlineSyncPhase::offline;
    if (parts_.coordinator.lastErrorMessage()) return AutomaticOnlineSyncPhase::error;
    return AutomaticOnlineSyncPhase::idle;
}

// Loads the whole state afresh from the coordinator and signals only when it differs, so callers
// may republish after any step. A phase is passed in only for syncing, which the derivation cannot
// yield.
void AutomaticOnlineSyncController::republish(std::optional<AutomaticOnlineSyncPhase> phase) {
    AutomaticOnlineSyncState next = parts_.coordinator.loadState(phase.value_or(deriveResolvedPhase()));
    if (next == state_) return;
    // Stored before the signal, so that a slot which reads the state sees the new one.
    state_ = std::move(next);
    Q_EMIT changed();
}

// The trimmed id of the signed-in user. A blank id counts as no user, by the same test as in
// deriveAccessPhase, so the two agree on who is signed in.
std::optional<QString> AutomaticOnlineSyncController::currentSyncUserId() const {
    const AsyncValue<AuthAccount> account = parts_.authAccount();
    if (!account.hasData() || !account.data().userId) return std::nullopt;
    const QString id = account.data().userId->trimmed();
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// --- The gate and the attempt timer

bool AutomaticOnlineSyncController::canAttemptAutomaticSync(bool force) const {
    // The conditions fall into two groups. A running cycle, a pause, the session bootstrap and a
    // forbidding access phase stop a forced cycle as well; the foreground, the backoff and the
    // automatic switch hold back only cycles that are not forced.
    if (syncInProgress_) return false;
    if (pauseDepth_ > 0) return false;
    if (parts_.sessionBootstrapInProgress && parts_.sessionBootstrapInProgress()) return false;
    if (!force && !isForeground_) return false;
    // The end of the backoff is exclusive: an attempt made exactly at that moment passes.
    if (!force && backoffUntil_ && parts_.clock.now() < *backoffUntil_) return false;
    if (forbidsSync(deriveAccessPhase())) return false;
    if (force) return true;
    return parts_.coordinator.automaticSyncEnabled();
}

void AutomaticOnlineSyncController::scheduleSyncAttempt(std::chrono::milliseconds delay) {
    // There is one waiting attempt at most and the latest request replaces it, so a burst of edits
    // restarts the delay and ends in a single cycle. The gate is asked again when the timer fires,
    // because runSyncCycle tests it itself.
    syncAttemptTimer_.reset();
    syncAttemptTimer_ = parts_.timers.callAfter(delay, [this] { runSyncCycle(); });
}

// --- One cycle

QCoro::Task<AutomaticOnlineSyncRunResult> AutomaticOnlineSyncController::runSyncCycle(bool force, bool rethrowOnError) {
    // A refusal is no error: the state is published again, so that it reflects what holds now, and
    // the caller gets a default result.
    if (!canAttemptAutomaticSync(force)) {
        republish();
        co_return AutomaticOnlineSyncRunResult{};
    }
    // Set before the first await, so that another trigger on this thread finds the gate closed
    // while the cycle is suspended. The waiting attempt is dropped because this cycle does its
    // work.
    syncInProgress_ = true;
    syncAttemptTimer_.reset();
    republish(AutomaticOnlineSyncPhase::syncing);

    const QPointer<AutomaticOnlineSyncController> alive(this);
    CycleOutcome outcome;
    // The exception is kept beyond its handler because the check for a live controller and the
    // follow-up have to come before it is passed on.
    std::exception_ptr failure;
    try {
        QCoro::Task<CycleOutcome> steps = runCycleSteps(force);
        outcome = co_await std::move(steps);
    } catch (...) {
        failure = std::current_exception();
    }
    // After this point members are used again, so a controller destroyed during the cycle ends
    // here with whatever result there is.
    if (!alive) co_return outcome.result;

    // Recording the failure can throw as well. That exception is held until runFollowUp has
    // cleared syncInProgress_, since a flag left set would keep the gate closed for good; it is
    // then rethrown ahead of the cycle's own failure.
    std::exception_ptr recordingFailure;
    if (failure) {
        try {
            runFailureSteps(failure);
        } catch (...) {
            recordingFailure = std::current_exception();
        }
    }
    runFollowUp();
    if (recordingFailure) std::rethrow_exception(recordingFailure);
    if (failure) {
        // runSyncNow asks for the exception. Other callers get a default result, and by now the
        // failure has been recorded and logged.
        if (rethrowOnError) std::rethrow_exception(failure);
        co_return AutomaticOnlineSyncRunResult{};
    }
    co_return outcome.result;
}

QCoro::Task<AutomaticOnlineSyncController::CycleOutcome> AutomaticOnlineSyncController::runCycleSteps(bool force) {
    const QPointer<AutomaticOnlineSyncController> alive(this);
    QCoro::Task<QList<QPair<QString, QString>>> headerTask = parts_.account.buildRemoteDeviceRequestHeaders();
    const QList<QPair<QString, QString>> headers = co_await std::move(headerTask);
    if (!alive) co_return CycleOutcome{};
    // Header names match in any case, and a blank value counts as missing, so each field of the
    // device has either a value with content or its fallback text.
    const auto header = [&headers](const char* name, const char* fallback) {
        for (const auto& [key, value] : headers)
            if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && !value.trimmed().isEmpty()) return value;
        return QString::fromLatin1(fallback);
    };
    const OnlineSyncDevice device{header("x-qnet-device-id", "unknown-device"), header("x-qnet-device-label", "This device"),
                                  header("x-qnet-app-version", "unknown"), header("x-qnet-platform", "unknown")};

    // A device that seems up to date first asks only for the server's latest revision. With 12
    // applied and 12 cached, an answer of 12 ends the cycle here, while 13 goes on to a full one.
    // A forced cycle, pending local changes or an empty cache go straight to the full cycle.
    const std::int64_t lastApplied = parts_.coordinator.lastAppliedRevision().value_or(0);
    if (!force && !parts_.coordinator.pendingLocalChanges() && cachedServerRevision_ &&
        lastApplied >= *cachedServerRevision_) {
        QCoro::Task<std::optional<std::int64_t>> check = loadLatestServerRevision();
        const std::optional<std::int64_t> latest = co_await std::move(check);
        if (!alive) co_return CycleOutcome{};
        // No answer, whether the check failed or the server named no revision, also leads on to
        // the full cycle.
        if (latest) {
            const std::int64_t cached = *cachedServerRevision_;
            cachedServerRevision_ = latest;
            if (lastApplied >= *latest) {
                logController(QStringLiteral("runSyncCycle: skipping after live status check — already at server "
                                             "revision %1 (lastApplied=%2).")
                                  .arg(*latest)
                                  .arg(lastApplied));
                syncInProgress_ = false;
                // A skipped cycle counts as idle, so a device that stays current moves on to the
                // longer poll intervals.
                ++consecutiveIdleCycles_;
                refreshForegroundPolling();
                republish();
                co_return CycleOutcome{AutomaticOnlineSyncRunResult{}, true};
            }
            logController(
                QStringLiteral("runSyncCycle: server advanced from cached revision %1 to %2; running full cycle.")
                    .arg(cached)
                    .arg(*latest));
        }
    }

    // The coordinator's own writes reach the same watchers as the user's edits. Without the muting
    // they would mark the data dirty and schedule another cycle after each pull.
    suppressDirtyTracking_ = true;
    AutomaticOnlineSyncRunResult result;
    std::exception_ptr cycleFailure;
    try {
        QCoro::Task<AutomaticOnlineSyncRunResult> cycle = parts_.coordinator.runSyncCycle(device);
        result = co_await std::move(cycle);
    } catch (...) {
        // Held until the queued events have passed, since a failed cycle may have written data
        // too, and co_await is not allowed inside a handler.
        cycleFailure = std::current_exception();
    }
    // The change events of the cycle's own writes are still queued: they pass while muted.
    QCoro::Task<void> turn = nextEventLoopTurn();
    co_await std::move(turn);
    if (!alive) co_return CycleOutcome{result};
    suppressDirtyTracking_ = false;
    if (cycleFailure) std::rethrow_exception(cycleFailure);

    using Disposition = AutomaticOnlineSyncRunDisposition;
    // Pulled data makes the providers of the imported kinds stale, while a push changes only the
    // online status. Either kind of transfer sets the idle count back to zero, which returns
    // polling to the base interval.
    switch (result.disposition) {
        case Disposition::pulled:
        case Disposition::pushedAndPulled:
            invalidateImportedDataProviders(result.pulledEntityKinds);
            parts_.invalidate(onlineSyncStatusProvider);
            consecutiveIdleCycles_ = 0;
            cachedServerRevision_ = result.latestRevision;
            break;
        case Disposition::pushed:
            parts_.invalidate(onlineSyncStatusProvider);
            consecutiveIdleCycles_ = 0;
            cachedServerRevision_ = result.latestRevision;
            break;
        case Disposition::noChanges:
            ++consecutiveIdleCycles_;
            // An idle cycle that names no revision keeps the cached one, whereas the cases above
            // take over the result's revision even when it is empty.
            if (result.latestRevision) cachedServerRevision_ = result.latestRevision;
            break;
    }
    refreshForegroundPolling();
    // A hint that came in during the cycle is settled once the cycle has seen its revision: with
    // 15 deferred, a latest revision of 15 clears it, and 14 leaves it for runFollowUp.
    if (result.latestRevision && deferredHintRevision_ && *result.latestRevision >= *deferredHintRevision_)
        deferredHintRevision_.reset();

    // A success ends the row of failures, so the next failure starts again at the base delay.
    consecutiveFailures_ = 0;
    backoffUntil_.reset();
    parts_.coordinator.reconcilePendingLocalChanges();
    republish();
    co_return CycleOutcome{result};
}

void AutomaticOnlineSyncController::runFailureSteps(const std::exception_ptr& failure) {
    parts_.coordinator.recordError(AnyError(failure));
    // The delay doubles with each failure in a row. The count is read before it is raised, so the
    // first failure waits the base delay, the second twice and the third four times as long. From
    // the seventh on the factor stays at 64, which also keeps the shift from overflowing, and the
    // cap limits the result.
    const int n = std::clamp(consecutiveFailures_, 0, 6);
    const std::int64_t delayMs = std::clamp<std::int64_t>(kBackoffBaseMs << n, kBackoffBaseMs, kBackoffCapMs);
    consecutiveFailures_ += 1;
    // The timestamp counts microseconds and the delay milliseconds: 5000 ms add 5000000.
    backoffUntil_ = Timestamp::fromMicrosecondsSinceEpoch(parts_.clock.now().microsecondsSinceEpoch() + delayMs * 1000);
    logController(QStringLiteral("runSyncCycle failed (attempt %1). Backoff for %2ms.").arg(consecutiveFailures_).arg(delayMs),
                  LogLevel::warning, AnyError(failure).textForm());
    republish();
}

void AutomaticOnlineSyncController::runFollowUp() {
    // This flag has to fall first, because the gate asked further down refuses while it is set.
    syncInProgress_ = false;
    // Also covers an exception that left runCycleSteps before it could unmute the watchers.
    suppressDirtyTracking_ = false;
    firstCycleFinished_ = true;
    // Picks up local changes that the cycle did not send. After a recorded failure the fresh
    // backoff normally makes the gate refuse, so no quick retry is scheduled here.
    if (parts_.coordinator.pendingLocalChanges() && canAttemptAutomaticSync()) scheduleSyncAttempt(kPendingFollowUpDelay);
    if (deferredHintRevision_) {
        const std::int64_t deferred = *deferredHintRevision_;
        // The hint is still owed only while both the applied and the cached revision lie below it.
        // With 15 deferred, 12 applied and nothing cached, a hint cycle starts; with 15 cached,
        // the hint is dropped. If the gate refuses, it stays for a later follow-up.
        if (parts_.coordinator.lastAppliedRevision().value_or(0) < deferred && cachedServerRevision_.value_or(0) < deferred) {
            if (canAttemptAutomaticSync()) startHintCycle(deferred);
        } else {
            deferredHintRevision_.reset();
        }
    }
    refreshForegroundPolling();
    // Comes last, with the flags already cleared, because pauseAndWaitForIdle wakes on this signal
    // and then tests syncInProgress_.
    Q_EMIT cycleEnded();
}

QCoro::Task<std::optional<std::int64_t>> AutomaticOnlineSyncController::loadLatestServerRevision() {
    // A failed check does not fail the cycle. It is logged and answered with none, which
    // runCycleSteps takes as a reason to run the full cycle.
    std::exception_ptr failure;
    std::optional<std::int64_t> latest;
    try {
        QCoro::Task<OnlineSyncStatus> status = parts_.sync.loadStatus();
        latest = (co_await std::move(status)).latestRevision;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logController(
            QStringLiteral("runSyncCycle: latest server revision check failed; falling back to full sync cycle."),
            LogLevel::warning, AnyError(failure).textForm());
    co_return latest;
}

void AutomaticOnlineSyncController::invalidateImportedDataProviders(const QSet<QString>& kinds) {
    if (kinds.isEmpty()) return;
    // A QSet has no fixed order, so the kinds are sorted to give the same log line for the same
    // set.
    QStringList sorted(kinds.begin(), kinds.end());
    sorted.sort();
    logController(QStringLiteral("_invalidateImportedDataProviders: pulledEntityKinds=[%1]").arg(sorted.join(u", ")));
    const auto pulled = [&kinds](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&kinds](const char* name) { return kinds.contains(QLatin1String(name)); });
    };
    // A legacy profile document carries the page views, list orders, item overrides, the photo
    // and the logo: their holders read them again as well.
    const bool profile = pulled({"app_profile"});
    // The theme, the locale, the wallpaper and the dashboard are read again only for their own
    // kinds; app_profile does not touch them.
    if (pulled({"app_theme"})) parts_.invalidate(appThemeSettingsProvider);
    if (pulled({"app_locale"})) parts_.invalidate(localeProvider);
    if (profile || pulled({"page_view_settings"})) parts_.invalidate(pageViewSettingsNotifierProvider);
    if (profile || pulled({"list_orders"})) parts_.invalidate(listOrderProvider);
    if (profile || pulled({"item_overrides"})) parts_.invalidate(itemOverridesProvider);
    if (pulled({"wallpaper"})) parts_.invalidate(secondaryPanelWallpaperProvider);
    if (profile || pulled({"account_profile_photo"})) {
        parts_.invalidate(accountProfilePhotoFutureProvider);
        parts_.invalidate(accountProfilePhotoNotifierProvider);
    }
    if (profile || pulled({"school_logo"})) {
        parts_.invalidate(schoolLogoFutureProvider);
        parts_.invalidate(schoolLogoNotifierProvider);
    }
    if (pulled({"home_dashboard"})) parts_.invalidate(homeDashboardNotifierProvider);
}

// --- Foreground polling

bool AutomaticOnlineSyncController::shouldRunForegroundPolling() const {
    // Stricter than the gate in one respect: paused stops polling, though a forced cycle could
    // still run. A running cycle and the backoff are not tested here, since each tick asks the
    // gate about them.
    if (!isForeground_ || pauseDepth_ > 0) return false;
    const AutomaticOnlineSyncPhase phase = deriveAccessPhase();
    return !forbidsSync(phase) && phase != AutomaticOnlineSyncPhase::paused;
}

std::chrono::milliseconds AutomaticOnlineSyncController::computeIdlePollInterval() const {
    // Idle cycles 0 to 4 keep the base interval, 5 to 11 use kIdlePollInterval, and from 12 on
    // kLongIdlePollInterval applies.
    if (consecutiveIdleCycles_ < 5) return parts_.baseForegroundPollInterval;
    if (consecutiveIdleCycles_ <= 11) return kIdlePollInterval;
    return kLongIdlePollInterval;
}

void AutomaticOnlineSyncController::refreshForegroundPolling() {
    if (!shouldRunForegroundPolling()) {
        if (foregroundPollTimer_ || pollInterval_)
            logController(QStringLiteral("_refreshForegroundPolling: stopping foreground poll timer"));
        foregroundPollTimer_.reset();
        pollInterval_.reset();
        return;
    }
    const std::chrono::milliseconds interval = computeIdlePollInterval();
    // A timer already running at the right interval is left alone. This method is called after
    // many steps, and a restart each time would keep pushing the next tick back.
    if (foregroundPollTimer_ && pollInterval_ == interval) return;
    foregroundPollTimer_.reset();
    pollInterval_.reset();
    // An interval of zero or less means no polling; the timer and pollInterval_ then both stay
    // empty.
    if (interval.count() <= 0) return;
    pollInterval_ = interval;
    logController(QStringLiteral("_refreshForegroundPolling: starting foreground poll timer at %1s (_consecutiveIdleCycles=%2)")
                      .arg(interval.count() / 1000)
                      .arg(consecutiveIdleCycles_));
    armPollTick();
}

void AutomaticOnlineSyncController::armPollTick() {
    // The timer fires once, so each tick arms the next one. pollInterval_ must be set before this
    // is called.
    foregroundPollTimer_ = parts_.timers.callAfter(*pollInterval_, [this] {
        // Armed before the cycle starts, because the cycle may change or empty pollInterval_
        // through refreshForegroundPolling. That call then replaces this timer, whereas arming
        // afterwards could read an empty interval.
        armPollTick();
        if (canAttemptAutomaticSync()) runSyncCycle();
    });
}

// --- Lifecycle, start-up and sign-in

QCoro::Task<void> AutomaticOnlineSyncController::handleLifecycleStateChanged(AppLifecycleState lifecycle) {
    // Only resumed counts as the foreground; the remaining states stop the polling and hold back
    // automatic cycles.
    isForeground_ = lifecycle == AppLifecycleState::resumed;
    logController(QStringLiteral("handleLifecycleStateChanged: lifecycleState=%1, isForeground=%2, _consecutiveIdleCycles=%3")
                      .arg(lifecycleStateName(lifecycle), boolText(isForeground_))
                      .arg(consecutiveIdleCycles_));
    if (isForeground_) {
        // A return to the foreground forgets the idle count and the cached revision. Polling
        // starts again at the base interval, and the next cycle runs in full because the short
        // check in runCycleSteps needs a cached revision.
        consecutiveIdleCycles_ = 0;
        cachedServerRevision_.reset();
        refreshForegroundPolling();
        if (canAttemptAutomaticSync()) scheduleSyncAttempt(std::chrono::milliseconds(0));
    } else {
        // Only the waiting attempt is dropped; a cycle already under way goes on to its end.
        syncAttemptTimer_.reset();
        refreshForegroundPolling();
    }
    co_return;
}

// The order matters: the coordinator first learns whose stored state applies, because the
// reconciling, the test for an old error and the publishing all read that state.
void AutomaticOnlineSyncController::runAccessSteps() {
    syncAccessContextIfResolved();
    refreshRealtimeHintSubscription();
    parts_.coordinator.reconcilePendingLocalChanges();
    clearStaleSyncFailureIfReadyForFreshAttempt();
    republish();
}

QCoro::Task<void> AutomaticOnlineSyncController::bootstrap() {
    runAccessSteps();
    logController(QStringLiteral("bootstrap: phase=%1, pendingLocalChanges=%2, lastAppliedRevision=%3")
                      .arg(phaseText(state_.phase), boolText(state_.pendingLocalChanges),
                           state_.lastAppliedRevision ? QString::number(*state_.lastAppliedRevision) : QStringLiteral("null")));
    refreshForegroundPolling();
    // The first attempt after start-up or a reset waits for kBootstrapDelay, whereas an account
    // change schedules its attempt without delay.
    if (canAttemptAutomaticSync()) scheduleSyncAttempt(kBootstrapDelay);
    co_return;
}

QCoro::Task<void> AutomaticOnlineSyncController::handleAccessContextChanged() {
    logController(QStringLiteral("handleAccessContextChanged: scheduleSyncAttempt=true"));
    runAccessSteps();
    logController(QStringLiteral("handleAccessContextChanged: phase=%1, pendingLocalChanges=%2")
                      .arg(phaseText(state_.phase), boolText(state_.pendingLocalChanges)));
    refreshForegroundPolling();
    if (canAttemptAutomaticSync()) scheduleSyncAttempt(std::chrono::milliseconds(0));
    co_return;
}

void AutomaticOnlineSyncController::syncAccessContextIfResolved() {
    // Only a settled account decides whose stored sync state this is: a passing loading or
    // error state (a refresh) never clears the signed-in user's revisions and pending flag.
    const AsyncValue<AuthAccount> account = parts_.authAccount();
    if (!account.hasData()) return;
    // A settled account without a user is passed on as none, which is how a sign-out reaches the
    // coordinator.
    parts_.coordinator.syncAccessContextForUser(currentSyncUserId());
}

void AutomaticOnlineSyncController::clearStaleSyncFailureIfReadyForFreshAttempt() {
    // Clears an old error only when the user is signed in and automatic sync is on, so that the
    // republish after it does not derive the error phase from a message of the past. The backoff
    // is not touched.
    if (deriveAccessPhase() == AutomaticOnlineSyncPhase::idle && parts_.coordinator.lastErrorMessage())
        parts_.coordinator.clearLastError();
}

// --- Realtime hints

void AutomaticOnlineSyncController::refreshRealtimeHintSubscription() {
    const std::optional<QString> userId = currentSyncUserId();
    if (userId) {
        // Runs on each access change, so an active subscription for the same user is kept. A
        // different user, or a subscription that is no longer active, leads to a new one.
        if (userId == hintUserId_ && hintSubscription_.isActive()) return;
        logController(QStringLiteral("_refreshRealtimeHintSubscription: subscribing for userId=%1 (was %2)")
                          .arg(*userId, optionalText(hintUserId_)));
        cancelRealtimeHintSubscription();
        // Set after the cancel, which clears it, and before subscribing, because
        // handleRealtimeHint drops hints that arrive while no user is set.
        hintUserId_ = userId;
        const QPointer<AutomaticOnlineSyncController> alive(this);
        hintSubscription_ = parts_.hints.watchHintsForUser(
            *userId, WatchHandlers<OnlineSyncRealtimeHint>{
                         [this, alive](OnlineSyncRealtimeHint hint) {
                             if (alive) handleRealtimeHint(hint);
                         },
                         [](const QString& error) {
                             // An error of the subscription is only logged; where polling runs,
                             // its cycles still find new revisions without hints.
                             logController(QStringLiteral("Online Sync realtime hint subscription failed."),
                                           LogLevel::warning, error);
                         },
                         {}});
        return;
    }
    logController(QStringLiteral("_refreshRealtimeHintSubscription: canceling subscription (onlineSyncEnabled=%1, userId=%2)")
                      .arg(boolText(parts_.coordinator.automaticSyncEnabled()), optionalText(hintUserId_)));
    cancelRealtimeHintSubscription();
}

void AutomaticOnlineSyncController::cancelRealtimeHintSubscription() {
    const bool had = hintSubscription_.isActive();
    // The waiting hint belongs to the user being left, so it is cleared even when the subscription
    // has already ended by itself.
    hintUserId_.reset();
    hintWindowTimer_.reset();
    windowedHintRevision_.reset();
    if (!had) return;
    logController(QStringLiteral("_cancelRealtimeHintSubscription: subscription canceled"));
    hintSubscription_.cancel();
}

// The highest revision that is already known or already waiting; a hint at or below it brings
// nothing new. With 15 deferred, nothing cached and 12 applied the floor is 15, and with none of
// them known it is 0.
std::int64_t AutomaticOnlineSyncController::hintFloor() const {
    std::int64_t floor = 0;
    for (const std::optional<std::int64_t>& known :
         {deferredHintRevision_, cachedServerRevision_, parts_.coordinator.lastAppliedRevision()})
        if (known) floor = std::max(floor, *known);
    return floor;
}

void AutomaticOnlineSyncController::handleRealtimeHint(const OnlineSyncRealtimeHint& hint) {
    // Catches hints for another user and those delivered after the subscription was cancelled.
    if (!hintUserId_ || hint.userId != *hintUserId_) {
        logController(QStringLiteral("_handleRealtimeHint: ignoring hint (activeUserId=%1, hint.userId=%2)")
                          .arg(optionalText(hintUserId_), hint.userId));
        return;
    }
    const std::int64_t floor = hintFloor();
    if (hint.latestRevision <= floor) {
        logController(QStringLiteral("_handleRealtimeHint: ignoring hint (latestRevision=%1 <= floor=%2)")
                          .arg(hint.latestRevision)
                          .arg(floor));
        return;
    }
    logController(QStringLiteral("_handleRealtimeHint: processing hint latestRevision=%1, sourceDeviceId=%2, floor=%3, "
                                 "syncInProgress=%4")
                      .arg(hint.latestRevision)
                      .arg(optionalText(hint.sourceDeviceId))
                      .arg(floor)
                      .arg(boolText(syncInProgress_)));
    // The online status is read again even when no cycle may start now, since the server has moved
    // on in either case.
    parts_.invalidate(onlineSyncStatusProvider);
    if (syncInProgress_) {
        // Plain assignment cannot lower the value: the hint lies above the floor, and the floor
        // includes the revision deferred so far.
        deferredHintRevision_ = hint.latestRevision;
        logController(QStringLiteral("_handleRealtimeHint: sync in progress, deferring hint until current cycle completes"));
        return;
    }
    if (canAttemptAutomaticSync()) {
        startHintCycle(hint.latestRevision);
        return;
    }
    republish();
}

void AutomaticOnlineSyncController::startHintCycle(std::int64_t revision) {
    // A hint means there is activity on the server, so polling goes back to the base interval.
    // Emptying the cached revision makes the coming cycle run in full.
    consecutiveIdleCycles_ = 0;
    cachedServerRevision_.reset();
    refreshForegroundPolling();
    const Timestamp now = parts_.clock.now();
    if (lastHintCycleAt_) {
        const std::int64_t sinceMs = (now.microsecondsSinceEpoch() - lastHintCycleAt_->microsecondsSinceEpoch()) / 1000;
        // Within the window after the last hint cycle no new one is scheduled. The hint waits for
        // the rest of it: 400 ms after that cycle, the timer is set to the window less 400 ms.
        if (sinceMs < kHintCycleWindow.count()) {
            // Anyone who may broadcast on the channel could otherwise start cycles without end.
            windowedHintRevision_ = std::max(windowedHintRevision_.value_or(0), revision);
            // One timer serves the whole window; further hints only raise the revision that waits
            // for it.
            if (!hintWindowTimer_)
                hintWindowTimer_ = parts_.timers.callAfter(
                    std::chrono::milliseconds(kHintCycleWindow.count() - sinceMs), [this] {
                        // Emptied first, so that the startHintCycle call below is able to set a
                        // new timer.
                        hintWindowTimer_.reset();
                        const std::int64_t waiting = std::exchange(windowedHintRevision_, std::nullopt).value_or(0);
                        // A cycle started by other means is running, so the hint becomes a
                        // deferred one, which runFollowUp looks at when that cycle ends.
                        if (syncInProgress_ && waiting > 0) {
                            deferredHintRevision_ = std::max(deferredHintRevision_.value_or(0), waiting);
                            return;
                        }
                        // Tested again because a poll or a local change may have fetched the
                        // revision while the hint waited.
                        if (waiting > std::max(parts_.coordinator.lastAppliedRevision().value_or(0),
                                               cachedServerRevision_.value_or(0)) &&
                            canAttemptAutomaticSync())
                            startHintCycle(waiting);
                    });
            return;
        }
    }
    // Only a hint that schedules a cycle moves the window; those held back do not extend it.
    lastHintCycleAt_ = now;
    scheduleSyncAttempt(std::chrono::milliseconds(0));
}

// --- Public operations

QCoro::Task<AutomaticOnlineSyncRunResult> AutomaticOnlineSyncController::runSyncNow() {
    // The forced cycle passes the gate in the background, during a backoff and with automatic sync
    // switched off. When the gate refuses it all the same, for example because a cycle is running,
    // the call completes with the default result and does not throw.
    const std::int64_t startedMs = parts_.clock.now().millisecondsSinceEpoch();
    logController(QStringLiteral("runSyncNow started (force=true, rethrowOnError=true)."));
    const QPointer<AutomaticOnlineSyncController> alive(this);
    std::exception_ptr failure;
    AutomaticOnlineSyncRunResult result;
    try {
        QCoro::Task<AutomaticOnlineSyncRunResult> cycle = runSyncCycle(true, true);
        result = co_await std::move(cycle);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::int64_t elapsed = parts_.clock.now().millisecondsSinceEpoch() - startedMs;
    if (failure) {
        logController(QStringLiteral("runSyncNow failed after %1ms.").arg(elapsed), LogLevel::warning,
                      AnyError(failure).textForm());
        std::rethrow_exception(failure);
    }
    logController(QStringLiteral("runSyncNow completed in %1ms with disposition=%2.").arg(elapsed).arg(dispositionText(result.disposition)));
    co_return result;
}

QCoro::Task<void> AutomaticOnlineSyncController::refreshState() {
    parts_.coordinator.reconcilePendingLocalChanges();
    republish();
    refreshForegroundPolling();
    // No cycle is started here; the online status is asked for again only where one could run.
    if (canAttemptAutomaticSync()) parts_.invalidate(onlineSyncStatusProvider);
    co_return;
}

QCoro::Task<void> AutomaticOnlineSyncController::clearRecentActivity() {
    parts_.coordinator.clearActivity();
    republish();
    co_return;
}

QCoro::Task<void> AutomaticOnlineSyncController::setAutomaticSyncEnabled(bool enabled) {
    // Written first, because the phase, the polling and the gate below all read the switch from
    // the coordinator.
    parts_.coordinator.setAutomaticSyncEnabled(enabled);
    republish();
    refreshForegroundPolling();
    if (enabled && canAttemptAutomaticSync()) scheduleSyncAttempt(std::chrono::milliseconds(0));
    co_return;
}

QCoro::Task<void> AutomaticOnlineSyncController::pauseAndWaitForIdle() {
    // Pauses nest, and each needs its own resumeAfterReset. The depth rises before the wait, so no
    // new cycle can start while the current one finishes.
    ++pauseDepth_;
    syncAttemptTimer_.reset();
    hintWindowTimer_.reset();
    windowedHintRevision_.reset();
    refreshForegroundPolling();
    const QPointer<AutomaticOnlineSyncController> alive(this);
    // The flag is tested before the first wait, so an idle controller returns at once and does not
    // wait for a signal that nothing would send.
    while (alive && syncInProgress_) {
        auto ended = qCoro(this, &AutomaticOnlineSyncController::cycleEnded);
        co_await std::move(ended);
    }
}

QCoro::Task<void> AutomaticOnlineSyncController::resumeAfterReset() {
    // A resume without a pause does nothing; otherwise the depth would fall below zero.
    if (pauseDepth_ == 0) co_return;
    const QPointer<AutomaticOnlineSyncController> alive(this);
    // Only the last resume waits. The depth is still 1 during these turns, so the gate stays
    // closed until the queued events have passed.
    if (pauseDepth_ == 1) {
        // The reset's writes reach the watchers through the event loop; they are no local change.
        for (int turn = 0; turn < 2; ++turn) {
            QCoro::Task<void> waiting = nextEventLoopTurn();
            co_await std::move(waiting);
            if (!alive) co_return;
        }
    }
    // Another pause may have begun during the wait. The depth then goes from 2 to 1, the
    // controller stays paused, and the later resume does the rest.
    if (--pauseDepth_ > 0) co_return;
    // Failures, idle counts and revisions remembered from before the pause no longer describe the
    // stored data, so the controller starts over as it does at start-up.
    consecutiveFailures_ = 0;
    backoffUntil_.reset();
    consecutiveIdleCycles_ = 0;
    cachedServerRevision_.reset();
    deferredHintRevision_.reset();
    // An echo still expected from before the reset must not swallow the next real change of the
    // dirty key.
    ignoreNextDirtyEcho_ = false;
    QCoro::Task<void> again = bootstrap();
    co_await std::move(again);
}

// --- Watchers of local changes

void AutomaticOnlineSyncController::attachTeachingDataWatchers() {
    const auto watch = [this](const std::shared_ptr<const ChangeSource>& source, std::function<void()> onChange) {
        if (!source) return;
        // The source is given a reference to the relay, so each relay lives on the heap and keeps
        // its address when the list grows.
        auto relay = std::make_unique<ChangeRelay>(std::move(onChange));
        boxSubscriptions_.push_back(source->observe(*relay));
        relays_.push_back(std::move(relay));
    };
    if (parts_.boxChanges)
        for (const QString& box : watchedBoxNames()) watch(parts_.boxChanges(box), [this] { onTeachingDataBoxChanged(); });
    if (parts_.settingChanges)
        for (const QString& key : watchedSettingKeys())
            watch(parts_.settingChanges(key), [this, key] { onSettingKeyChanged(key); });
}

std::optional<bool> AutomaticOnlineSyncController::usableConnection() const {
    // Nothing decides by it.
    if (!usableConnection_) usableConnection_ = parts_.usableConnection ? parts_.usableConnection() : std::nullopt;
    return *usableConnection_;
}

void AutomaticOnlineSyncController::onTeachingDataBoxChanged() {
    if (dirtyTrackingSuppressed()) return;
    // Marking the data writes the dirty key, whose own watcher would take that for a second
    // change. The flag makes onSettingKeyChanged pass over one such event, and it is set first so
    // that it holds whenever the event arrives.
    ignoreNextDirtyEcho_ = true;
    handleTeachingDataChanged();
}

void AutomaticOnlineSyncController::onSettingKeyChanged(const QString& key) {
    if (key == AutomaticOnlineSyncCoordinator::kDirtyKey) {
        const auto stored = parts_.settings.read(key);
        // Only a stored true is news; clearing the flag, or a read that fails, is no local change.
        if (!stored.isSuccess() || stored.value().flag() != std::optional<bool>(true)) return;
        // Tested before the muting, so that the expected echo is used up even while the watchers
        // are muted.
        if (ignoreNextDirtyEcho_) {
            ignoreNextDirtyEcho_ = false;
            return;
        }
        // A true flag that this controller did not expect counts as a local change like the
        // others.
        if (!dirtyTrackingSuppressed()) handleTeachingDataChanged();
        return;
    }
    if (dirtyTrackingSuppressed()) return;
    ignoreNextDirtyEcho_ = true;
    // Queued before the data is marked, so that the cycle scheduled by the mark finds the setting
    // in the outbox.
    enqueueProfileDataMutationForSettingKey(key);
    handleTeachingDataChanged();
}

void AutomaticOnlineSyncController::enqueueProfileDataMutationForSettingKey(const QString& key) {
    const auto stored = parts_.settings.read(key);
    const SettingValue value = stored.isSuccess() ? stored.value() : SettingValue();
    const QString updatedAt = parts_.clock.now().toUtc().toIso8601();
    // The locale is plain text and not JSON, so it is queued here, trimmed, and does not go
    // through the table below. Blank text queues nothing.
    if (key == kLocaleKey) {
        const std::optional<QString> text = settingTextForm(value);
        if (!text || text->trimmed().isEmpty()) return;
        (void)parts_.outbox.enqueueUpsert(QStringLiteral("singleton"), QStringLiteral("app_locale"),
                                          Json{{"value", text->trimmed().toStdString()}, {"updatedAt", updatedAt.toStdString()}});
        return;
    }
    struct Document {
        const QString& key;
        const char* entityId;
        const char* entityKind;
        const char* member;
    };
    // The rows hold references to the key constants of this file, which live as long as the static
    // table does. The last column names the member that the document is put under.
    static const Document documents[] = {{kHomeDashboardKey, "singleton", "home_dashboard", "state"},
                                         {kWallpaperKey, "secondary_panel", "wallpaper", "value"},
                                         {kThemeKey, "singleton", "app_theme", "value"}};
    for (const Document& document : documents) {
        if (document.key != key) continue;
        const std::optional<QString> text = value.text();
        if (!text || text->trimmed().isEmpty()) return;
        const std::optional<Json> decoded = parseJson(*text);
        // Text that does not parse, or that holds something other than an object, is not queued,
        // though the caller still marks the data dirty.
        if (!decoded || !decoded->is_object()) return;
        Json payload = Json::object();
        // The dashboard's object goes under state and the other two under value, each with
        // updatedAt beside it.
        payload[document.member] = *decoded;
        payload["updatedAt"] = updatedAt.toStdString();
        // A setting that cannot be queued still counts as a local change below.
        (void)parts_.outbox.enqueueUpsert(QLatin1String(document.entityId), QLatin1String(document.entityKind),
                                          std::move(payload));
        return;
    }
}

void AutomaticOnlineSyncController::handleTeachingDataChanged() {
    // The mark comes before the publishing, which reads the pending flag from the coordinator.
    // When the gate refuses, the mark stays, and a later cycle or its follow-up takes the change
    // along.
    parts_.coordinator.markTeachingDataDirty();
    republish();
    if (canAttemptAutomaticSync()) scheduleSyncAttempt(kLocalChangeDelay);
}

}  // namespace sk
