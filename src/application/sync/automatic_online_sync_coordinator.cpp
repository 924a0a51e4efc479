/*
 * Runs one sync cycle at a time on request and keeps what the app shows about syncing in the
 * settings store. A cycle pushes local changes, then pulls and applies remote pages, and finally
 * reports telemetry; a failed push is held back until the pull has been tried. The access taken at
 * the start serves the whole cycle, and the signed-in user is compared with it again before
 * changes are applied. The dirty flag, times, last error and activity list are read from the
 * settings at each use, and they are wiped when the user changes. A failed cycle leaves as an
 * exception and does not itself call recordError.
 */
#include "application/sync/automatic_online_sync_coordinator.h"

#include "application/errors/user_facing_error.h"
#include "application/support/event_loop_turn.h"
#include "core/logging/log.h"
#include "domain/common/option_readers.h"

#include <exception>
#include <optional>

namespace sk {
namespace {

const QString kCoordinatorLog = QStringLiteral("AutomaticOnlineSyncCoordinator");
const QString kSyncErrorFallback = QStringLiteral("Unable to sync Online Sync right now.");

void logCoordinator(const QString& message, LogLevel level = LogLevel::info) {
    log(message, kCoordinatorLog, level);
}

// The comparison is case-sensitive: callers pass lowercased text, so the words must be lower case
// too.
bool failureTextHasAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

std::int64_t cycleElapsedMs(const Timestamp& from, const Timestamp& to) {
    return to.millisecondsSinceEpoch() - from.millisecondsSinceEpoch();
}

bool isBlankPageText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Asks for three signs together: the exception's name, the 404 and a not-found wording. A 404
// alone is not enough, because a match switches telemetry off for the rest of this object's life.
// "FunctionException(status: 404, NOT_FOUND)" matches once lowercased.
bool isMissingTelemetryFunctionError(const AnyError& error) {
    const QString text = error.textForm().toLower();
    return text.contains(u"functionexception") && text.contains(u"404") &&
           (text.contains(u"not_found") || text.contains(u"requested function was not found"));
}

}  // namespace

// What a cycle has learnt so far: its telemetry record as it grows, and the metadata's facts.
struct AutomaticOnlineSyncCoordinator::CycleFacts {
    OnlineSyncCycleTelemetry record;
    Timestamp startedAt;
    bool pushFailed = false;
    bool pullFailed = false;
};

AutomaticOnlineSyncCoordinator::AutomaticOnlineSyncCoordinator(AppSettingsStore& settings,
                                                               OnlineSyncService& sync,
                                                               DeltaSyncApplier& applier, const Clock& clock)
    : settings_(settings), sync_(sync), applier_(applier), clock_(clock) {}

// Which error leaves depends on what was pushed. If the pull fails and nothing was pushed, the
// pull's error is thrown, even if the push had failed too. Otherwise a failed push is thrown once
// the pull is over. A failed pull after a successful push that sent something is not thrown: the
// cycle counts as a success and only the telemetry and the log tell of it.
QCoro::Task<AutomaticOnlineSyncRunResult> AutomaticOnlineSyncCoordinator::runSyncCycle(
    OnlineSyncDevice device) {
    // Recorded before the sign-in check, so a cycle refused for lack of a session still counts as
    // an attempt.
    recordAttempt();
    CycleFacts facts;
    facts.record.device = device;
    facts.startedAt = clock_.now().toUtc();
    const std::optional<OnlineSyncAccess> held = sync_.currentAccess();
    if (!held) {
        logCoordinator(QStringLiteral("runSyncCycle: nobody is signed in; nothing synced."),
                       LogLevel::warning);
        throw StateError(QStringLiteral("Sign in before continuing."));
    }
    // One copy is used for the whole cycle, so a change of session during a co_await can't slip a
    // different user into later requests.
    const OnlineSyncAccess access = *held;
    QSet<QString> pulledKinds;

    std::exception_ptr pushError;
    try {
        QCoro::Task<std::int64_t> push = sync_.pushPendingMutations(device, access);
        facts.record.pushBatchSize = co_await std::move(push);
        // Counted for the user who pushed, not for whoever is signed in by now. The dirty flag is
        // cleared only at zero.
        const std::int64_t remaining = sync_.loadPendingMutationCountOf(access.userId);
        if (remaining == 0) clearPendingLocalChanges();
        logCoordinator(QStringLiteral("runSyncCycle: pushed %1 mutations. remainingPendingMutations=%2")
                           .arg(facts.record.pushBatchSize)
                           .arg(remaining));
        // The server stopped acknowledging: a cycle that ends as if all went well would be
        // started again at once, and the entries would never leave.
        if (remaining > 0)
            throw StateError(
                QStringLiteral("Online Sync did not accept %1 local changes; they wait for the next sync.")
                    .arg(remaining));
    } catch (...) {
        // Kept for later because C++ allows no co_await inside a catch block, and the pull still
        // has to run. The throw just above lands here as well: with 50 pushed and 3 remaining,
        // pushBatchSize stays 50, the dirty flag stays set, the pull runs, and the cycle then ends
        // with that StateError.
        pushError = std::current_exception();
    }
    if (pushError) {
        const AnyError error(pushError);
        facts.record.failureCategory = categorizeSyncFailure(error);
        logCoordinator(
            QStringLiteral("runSyncCycle: push failed (%1); continuing with pull.").arg(error.textForm()),
            LogLevel::warning);
        facts.pushFailed = true;
    }

    std::exception_ptr pullError;
    try {
        // The push may have waited long enough for the user to sign out or change, so this comes
        // before the stored revision is used.
        requireSameUser(access);
        QCoro::Task<std::int64_t> applied = applier_.loadLastAppliedRevision();
        std::int64_t since = co_await std::move(applied);
        logCoordinator(QStringLiteral("runSyncCycle: starting pull with sinceRevision=%1.").arg(since));
        bool more = true;
        // The next page is asked for as soon as this one tells where it starts, and travels while
        // this one is applied; it is taken only after this one is applied and its revision stored.
        std::optional<QCoro::Task<DeltaSyncPullResult>> nextPage;
        while (more) {
            // The clock starts when the waiting starts, not when the request left. For a page
            // fetched ahead, only the remaining wait counts: if it travels for 300 ms while the
            // previous page takes 200 ms to apply, about 100 ms is added.
            const Timestamp pullStart = clock_.now();
            QCoro::Task<DeltaSyncPullResult> pull =
                nextPage ? std::move(*nextPage) : sync_.pullChanges(device, since, access);
            nextPage.reset();
            DeltaSyncPullResult page = co_await std::move(pull);
            facts.record.pullDurationMs += cycleElapsedMs(pullStart, clock_.now());
            // Set before the check for an empty page, so a cycle that finds nothing new still
            // returns the server's latest revision.
            facts.record.latestPulledRevision = page.latestRevision;
            // A blank value never overwrites an earlier one, so a source or repair reason given
            // with the first page survives later pages that say nothing about it.
            if (!isBlankPageText(page.bootstrapSource)) facts.record.bootstrapSource = page.bootstrapSource;
            if (!isBlankPageText(page.repairReason)) {
                facts.record.repairReason = page.repairReason;
                logCoordinator(
                    QStringLiteral(
                        "runSyncCycle: pull repair applied. reason=%1, source=%2, latestRevision=%3.")
                        .arg(*page.repairReason, page.bootstrapSource.value_or(QStringLiteral("null")))
                        .arg(page.latestRevision));
            }
            logCoordinator(
                QStringLiteral(
                    "runSyncCycle: pull page received mutations=%1, latestRevision=%2, hasMore=%3.")
                    .arg(page.mutations.size())
                    .arg(page.latestRevision)
                    .arg(page.hasMore ? QStringLiteral("true") : QStringLiteral("false")));
            // An empty page ends the pull even when hasMore is true; otherwise a server that kept
            // answering so would keep the loop running with no progress.
            if (page.mutations.empty()) break;
            // Gathered now because the page is moved into the applier further down. The kinds join
            // pulledKinds only after the page has been applied.
            QSet<QString> kinds;
            for (const DeltaSyncPullMutation& mutation : page.mutations)
                if (const QString kind = mutation.entityKind.trimmed(); !kind.isEmpty()) kinds.insert(kind);
            more = page.hasMore;
            // Moves on before the page is applied, since the request for the next page needs it.
            // Starting from 100 with a page up to 140, the next request asks from 140 while this
            // page is still being applied. If applying throws, the page fetched ahead is never
            // applied.
            since = page.latestRevision;
            const std::int64_t count = std::int64_t(page.mutations.size());
            if (more) {
                nextPage.emplace(sync_.pullChanges(device, since, access));
                // The request is started by the event loop: it runs once here, so that the next
                // page is made and travels while this one is applied, not after.
                QCoro::Task<void> requestLeaves = nextEventLoopTurn();
                // This suspends the cycle, so the user has to be checked after it rather than
                // before.
                co_await std::move(requestLeaves);
            }
            // Another user's session must never take this user's changes or revision.
            requireSameUser(access);
            const Timestamp applyStart = clock_.now();
            QCoro::Task<void> apply = applier_.applyPullResult(std::move(page));
            co_await std::move(apply);
            facts.record.applyDurationMs += cycleElapsedMs(applyStart, clock_.now());
            // Totals grow only after a page is applied. If a first page of 200 succeeds and the
            // second fails, pullBatchSize is 200 and pulledKinds names the kinds of the first page
            // only.
            pulledKinds.unite(kinds);
            facts.record.pullBatchSize += count;
        }
        logCoordinator(QStringLiteral("runSyncCycle: pulled %1 mutations.").arg(facts.record.pullBatchSize));
    } catch (...) {
        pullError = std::current_exception();
    }
    if (pullError) {
        const AnyError error(pullError);
        // Replaces the category of a failed push, so after two failures the telemetry names the
        // pull's.
        facts.record.failureCategory = categorizeSyncFailure(error);
        logCoordinator(QStringLiteral("runSyncCycle: pull failed (%1).").arg(error.textForm()),
                       LogLevel::warning);
        // With nothing pushed, the cycle has no upload to report and ends here. With something
        // pushed it goes on, so that the upload is still recorded.
        if (facts.record.pushBatchSize == 0) {
            QCoro::Task<void> telemetry = recordSyncCycleTelemetry(facts, QStringLiteral("failure"), access);
            co_await std::move(telemetry);
            std::rethrow_exception(pullError);
        }
        facts.pullFailed = true;
    }
    // Reached only after the pull was tried, so remote changes may have been applied although the
    // caller now gets the push's error.
    if (facts.pushFailed) {
        QCoro::Task<void> telemetry = recordSyncCycleTelemetry(facts, QStringLiteral("failure"), access);
        co_await std::move(telemetry);
        std::rethrow_exception(pushError);
    }

    using Disposition = AutomaticOnlineSyncRunDisposition;
    // Judged by the counts alone: 3 pushed and 0 pulled gives `pushed`, also when the pull failed
    // after that push.
    const Disposition disposition = facts.record.pushBatchSize > 0 && facts.record.pullBatchSize > 0
                                        ? Disposition::pushedAndPulled
                                    : facts.record.pushBatchSize > 0 ? Disposition::pushed
                                    : facts.record.pullBatchSize > 0 ? Disposition::pulled
                                                                     : Disposition::noChanges;
    // A cycle without changes clears the old error but leaves the last successful time and the
    // activity list as they were. When both directions moved data, the activity entry names the
    // upload.
    if (disposition == Disposition::noChanges)
        clearLastError();
    else
        recordSuccess(facts.record.pushBatchSize > 0
                          ? AutomaticOnlineSyncActivityCode::uploadedLocalChanges
                          : AutomaticOnlineSyncActivityCode::appliedLatestSnapshot);
    // Quiet cycles send no telemetry.
    if (disposition != Disposition::noChanges || facts.pullFailed) {
        QCoro::Task<void> telemetry = recordSyncCycleTelemetry(facts, QStringLiteral("success"), access);
        co_await std::move(telemetry);
    }
    co_return AutomaticOnlineSyncRunResult{disposition, facts.record.latestPulledRevision, pulledKinds};
}

// Compares only the user id, so a renewed access for the same user passes, while a sign-out or
// another user throws. Call it after a co_await and before touching data that belongs to the user.
void AutomaticOnlineSyncCoordinator::requireSameUser(const OnlineSyncAccess& access) const {
    const std::optional<OnlineSyncAccess> now = sync_.currentAccess();
    if (!now || now->userId != access.userId)
        throw StateError(OnlineSyncWorkerClient::kAccountChangedMessage);
}

// Its own failures are logged and not thrown, so telemetry can't change how a cycle ends. `facts`
// is taken by reference, so the caller must await the task while its CycleFacts still exists.
QCoro::Task<void> AutomaticOnlineSyncCoordinator::recordSyncCycleTelemetry(const CycleFacts& facts,
                                                                           QString outcome,
                                                                           OnlineSyncAccess access) {
    if (telemetryUnavailable_) co_return;
    // Outcome and metadata go into a copy, because the cycle still reads its own record
    // afterwards.
    OnlineSyncCycleTelemetry telemetry = facts.record;
    telemetry.outcome = std::move(outcome);
    telemetry.metadata = Json{{"cycleStartedAt", toJson(facts.startedAt.toIso8601())},
                              {"pushFailed", facts.pushFailed},
                              {"pullFailed", facts.pullFailed},
                              {"largeAccountSample", facts.record.pullBatchSize > kLargeAccountSample}};
    std::exception_ptr failure;
    try {
        QCoro::Task<void> sent = sync_.recordSyncCycleTelemetry(std::move(telemetry), std::move(access));
        co_await std::move(sent);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    const AnyError error(failure);
    // Only a missing function stops further attempts; after other errors the next cycle that has
    // something to report tries again.
    if (isMissingTelemetryFunctionError(error)) {
        telemetryUnavailable_ = true;
        if (!telemetryUnavailableLogged_) {
            telemetryUnavailableLogged_ = true;
            logCoordinator(
                QStringLiteral("runSyncCycle: telemetry function is unavailable (404/NOT_FOUND). Disabling "
                               "telemetry for this app session."),
                LogLevel::warning);
        }
        co_return;
    }
    logCoordinator(
        QStringLiteral("runSyncCycle: unable to record client telemetry (%1).").arg(error.textForm()),
        LogLevel::warning);
}

// The first match wins, so the order of the tests is part of the result. "Invalid session token"
// must be tested before the plain "invalid", or it would become invalid_request instead of
// auth_failed. Likewise a 404 from a function is caught at the top, before broader words such as
// "connection" can claim it. Text that matches nothing gives "unknown".
QString AutomaticOnlineSyncCoordinator::categorizeSyncFailure(const AnyError& error) {
    const QString text = error.textForm().toLower();
    if (failureTextHasAny(text, {"functionexception", "edge function"}) &&
        failureTextHasAny(text,
                          {"not_found", "requested function was not found", "status: 404", "status 404"}))
        return QStringLiteral("backend_misconfigured");
    if (failureTextHasAny(text, {"missing required field", "invalid numeric field"}))
        return QStringLiteral("invalid_request");
    if (text.contains(u"invalid session token")) return QStringLiteral("auth_failed");
    if (text.contains(u"invalid")) return QStringLiteral("invalid_request");
    if (failureTextHasAny(text, {"missing bearer token", "sign in"})) return QStringLiteral("auth_failed");
    if (text.contains(u"storage is full")) return QStringLiteral("access_denied");
    if (failureTextHasAny(text, {"timeout", "socket", "network", "connection"}))
        return QStringLiteral("server_error");
    return QStringLiteral("unknown");
}

// Only the phase comes from the caller; the other fields are read from the settings anew on each
// call, so the result is a snapshot that doesn't follow later changes.
AutomaticOnlineSyncState AutomaticOnlineSyncCoordinator::loadState(AutomaticOnlineSyncPhase phase) const {
    return {phase,
            automaticSyncEnabled(),
            pendingLocalChanges(),
            lastAppliedRevision(),
            readDateTime(kLastSuccessfulSyncAtKey),
            lastErrorMessage(),
            readRecentActivity()};
}

// With nothing usable stored, automatic sync counts as on and local changes as absent.
bool AutomaticOnlineSyncCoordinator::automaticSyncEnabled() const { return readBool(kEnabledKey, true); }
bool AutomaticOnlineSyncCoordinator::pendingLocalChanges() const { return readBool(kDirtyKey, false); }
std::optional<std::int64_t> AutomaticOnlineSyncCoordinator::lastAppliedRevision() const {
    return readInt(kLastAppliedRevisionKey);
}
std::optional<QString> AutomaticOnlineSyncCoordinator::lastErrorMessage() const {
    return readOptionalString(kLastErrorKey);
}
std::optional<std::int64_t> AutomaticOnlineSyncCoordinator::pendingReviewRevision() const {
    return readInt(kPendingReviewRevisionKey);
}
bool AutomaticOnlineSyncCoordinator::lastFailureWasNetworkRelated() const {
    return readBool(kLastErrorIsNetworkKey, false);
}

void AutomaticOnlineSyncCoordinator::recordAttempt() {
    store(kLastAttemptedAtKey, SettingValue::ofText(clock_.now().toUtc().toIso8601()));
}

void AutomaticOnlineSyncCoordinator::recordSuccess(AutomaticOnlineSyncActivityCode code) {
    store(kLastSuccessfulSyncAtKey, SettingValue::ofText(clock_.now().toUtc().toIso8601()));
    clearLastError();
    addActivity(code);
}

// The text and the network flag are written as a pair and removed as a pair by clearLastError.
// They stay until a cycle succeeds, finds no changes, or the user changes.
void AutomaticOnlineSyncCoordinator::recordError(const AnyError& error) {
    const QString message = userFacingErrorMessage(error, kSyncErrorFallback);
    store(kLastErrorKey, SettingValue::ofText(message));
    store(kLastErrorIsNetworkKey, SettingValue::ofFlag(isLikelyNetworkError(error)));
    addActivity(AutomaticOnlineSyncActivityCode::syncError, message);
}

void AutomaticOnlineSyncCoordinator::clearLastError() {
    removeKey(kLastErrorKey);
    removeKey(kLastErrorIsNetworkKey);
}

// Reads the whole list, puts the new entry in front and writes everything back, so the newest
// comes first.
void AutomaticOnlineSyncCoordinator::addActivity(AutomaticOnlineSyncActivityCode code,
                                                 const std::optional<QString>& detail) {
    std::vector<AutomaticOnlineSyncActivityEntry> entries = readRecentActivity();
    // A blank detail is stored as none.
    const std::optional<QString> trimmed =
        detail && !detail->trimmed().isEmpty() ? std::optional<QString>(detail->trimmed()) : std::nullopt;
    entries.insert(entries.begin(), AutomaticOnlineSyncActivityEntry{code, clock_.now().toUtc(), trimmed});
    // Cuts from the end, which drops the oldest entry once the limit is passed.
    if (entries.size() > std::size_t(kRecentActivityLimit)) entries.resize(kRecentActivityLimit);
    Json list = Json::array();
    for (const AutomaticOnlineSyncActivityEntry& entry : entries) list.push_back(entry.toJson());
    store(kRecentActivityKey, SettingValue::ofText(dumpJson(list)));
}

void AutomaticOnlineSyncCoordinator::clearActivity() { removeKey(kRecentActivityKey); }

// Only the first change after a clean state writes anything. Later ones return at once, so a run
// of edits leaves a single "queued" entry instead of filling the list.
void AutomaticOnlineSyncCoordinator::markTeachingDataDirty() {
    if (pendingLocalChanges()) return;
    store(kDirtyKey, SettingValue::ofFlag(true));
    addActivity(AutomaticOnlineSyncActivityCode::localChangesQueued);
}

// True means that this call cleared the flag. False covers two cases: the flag was not set, or
// mutations are still waiting. The queue is counted only when the flag is set.
bool AutomaticOnlineSyncCoordinator::reconcilePendingLocalChanges() {
    if (!pendingLocalChanges() || sync_.loadPendingMutationCount() != 0) return false;
    store(kDirtyKey, SettingValue::ofFlag(false));
    return true;
}

void AutomaticOnlineSyncCoordinator::clearPendingLocalChanges() {
    store(kDirtyKey, SettingValue::ofFlag(false));
}

void AutomaticOnlineSyncCoordinator::setAutomaticSyncEnabled(bool enabled) {
    store(kEnabledKey, SettingValue::ofFlag(enabled));
    addActivity(enabled ? AutomaticOnlineSyncActivityCode::automaticSyncResumed
                        : AutomaticOnlineSyncActivityCode::automaticSyncPaused);
}

// Returns whether the user changed. With "u1" stored, " u1 " is trimmed, found equal and nothing
// is touched; a blank id counts as signed out.
bool AutomaticOnlineSyncCoordinator::syncAccessContextForUser(const std::optional<QString>& userId) {
    const std::optional<QString> next =
        userId && !userId->trimmed().isEmpty() ? std::optional<QString>(userId->trimmed()) : std::nullopt;
    if (next == readOptionalString(kAccessContextUserIdKey)) return false;
    // Has to come first: it wipes the activity list, and would take the "resumed" entry added
    // below with it.
    clearAccessScopedState();
    if (!next) {
        removeKey(kAccessContextUserIdKey);
    } else {
        store(kAccessContextUserIdKey, SettingValue::ofText(*next));
        // The wipe leaves this key alone, so a pause chosen by the previous user would otherwise
        // carry over to the next.
        store(kEnabledKey, SettingValue::ofFlag(true));
        addActivity(AutomaticOnlineSyncActivityCode::automaticSyncResumed);
    }
    return true;
}

// Removes what belongs to one user's data; left behind, loadState would show it as the next
// user's. The enabled flag and the stored user id are not touched here, as
// syncAccessContextForUser sets them itself.
void AutomaticOnlineSyncCoordinator::clearAccessScopedState() {
    for (const QString& key : {kDirtyKey, kPendingReviewRevisionKey, kLastAppliedRevisionKey,
                               kLastAttemptedAtKey, kLastSuccessfulSyncAtKey})
        removeKey(key);
    clearLastError();
    clearActivity();
}

// Missing, blank, unparsable or non-list text gives an empty list, and the next addActivity then
// overwrites it. Items that are not objects are skipped one by one.
std::vector<AutomaticOnlineSyncActivityEntry> AutomaticOnlineSyncCoordinator::readRecentActivity() const {
    const std::optional<QString> text = read(kRecentActivityKey).text();
    if (!text || text->trimmed().isEmpty()) return {};
    const std::optional<Json> list = parseJson(*text);
    if (!list || !list->is_array()) return {};
    std::vector<AutomaticOnlineSyncActivityEntry> entries;
    for (const Json& item : *list)
        if (item.is_object()) entries.push_back(AutomaticOnlineSyncActivityEntry::fromJson(item));
    return entries;
}

// A failed read looks the same as a missing value, so the typed readers below fall back instead of
// reporting an error.
SettingValue AutomaticOnlineSyncCoordinator::read(const QString& key) const {
    const auto stored = settings_.read(key);
    return stored.isSuccess() ? stored.value() : SettingValue();
}

// Takes a stored flag or the words true and false in any letter case: "TRUE" gives true, while
// "yes" gives the fallback.
bool AutomaticOnlineSyncCoordinator::readBool(const QString& key, bool fallback) const {
    const SettingValue value = read(key);
    if (const std::optional<bool> flag = value.flag()) return *flag;
    if (const std::optional<QString> text = value.text()) {
        if (text->compare(u"true", Qt::CaseInsensitive) == 0) return true;
        if (text->compare(u"false", Qt::CaseInsensitive) == 0) return false;
    }
    return fallback;
}

// A stored integer is returned as it is; non-blank text is trimmed and left to asInt to interpret.
std::optional<std::int64_t> AutomaticOnlineSyncCoordinator::readInt(const QString& key) const {
    const SettingValue value = read(key);
    if (const std::optional<std::int64_t> integer = value.integer()) return integer;
    if (const std::optional<QString> text = value.text(); text && !text->trimmed().isEmpty())
        return asInt(toJson(text->trimmed()));
    return std::nullopt;
}

// Text that doesn't parse as a time counts as absent, and a parsed time is converted to UTC.
std::optional<Timestamp> AutomaticOnlineSyncCoordinator::readDateTime(const QString& key) const {
    const std::optional<QString> text = read(key).text();
    if (!text) return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::parseIso8601(text->trimmed());
    return time ? std::optional<Timestamp>(time->toUtc()) : std::nullopt;
}

std::optional<QString> AutomaticOnlineSyncCoordinator::readOptionalString(const QString& key) const {
    const std::optional<QString> text = read(key).text();
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    return text->trimmed();
}

// A failed write is logged and not reported to the caller, so a cycle goes on even if its
// bookkeeping could not be saved. Later reads may then still give the old value.
void AutomaticOnlineSyncCoordinator::store(const QString& key, const SettingValue& value) {
    if (settings_.write(key, value).isFailure())
        logCoordinator(QStringLiteral("Unable to store %1.").arg(key), LogLevel::warning);
}

void AutomaticOnlineSyncCoordinator::removeKey(const QString& key) {
    if (settings_.remove(key).isFailure())
        logCoordinator(QStringLiteral("Unable to remove %1.").arg(key), LogLevel::warning);
}

}  // namespace sk
