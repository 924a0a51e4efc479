/*
 * Runs the Local Sync page: sharing this device, receiving from another, and taking a downloaded
 * backup through review to import. Methods edit a copy of `state_` and pass it to setState, which
 * also starts or drops the service watches; their reports come back through takeReceiveState and
 * takeDiscoveredHosts. A remote flow downloads and validates a file, builds a plan, then applies
 * it or keeps it for review, and the file must go when its plan ends. After a wait, coroutines
 * check that the controller still exists before they read `state_` again.
 */
#include "state/localsync/local_sync_screen_controller.h"

#include "application/errors/user_facing_error.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/localsync/local_sync_screen_services.h"
#include "state/localsync/local_sync_screen_texts.h"
#include "state/sync/online_sync_card_texts.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace sk {
namespace {

// The id the sessions carry while this installation has none.
const QString kFallbackDeviceId = QStringLiteral("current-device");

std::int64_t microsecondsUntil(const Timestamp& end, const Clock& clock) {
    return end.microsecondsSinceEpoch() - clock.now().microsecondsSinceEpoch();
}

// Rounds up to whole milliseconds so that the delay does not end before `end`: 1500 microseconds
// left give (1500 + 999) / 1000 = 2 ms, where plain division would give 1.
std::chrono::milliseconds delayUntil(const Timestamp& end, const Clock& clock) {
    return std::chrono::milliseconds((microsecondsUntil(end, clock) + 999) / 1000);
}

void removeReceivedFile(const std::optional<QString>& path) {
    if (path && !path->isEmpty()) QFile::remove(*path);
}

std::int64_t replacedItemCount(const LocalSyncReviewPlan& plan) {
    return std::count_if(plan.conflicts.begin(), plan.conflicts.end(), [](const LocalSyncConflictItem& item) {
        return item.choice == LocalSyncConflictChoice::useIncoming;
    });
}

}  // namespace

LocalSyncScreenController::LocalSyncScreenController(LocalSyncScreenSeams seams, QObject* parent)
    : QObject(parent), seams_(std::move(seams)) {
    // Without services the page stays disabled whatever the seam says; updateWatches relies on
    // this before it uses `seams_.services`.
    state_.enabled = seams_.enabled && seams_.services != nullptr;
}

LocalSyncScreenController::~LocalSyncScreenController() {
    // A plan being imported keeps its file until the import ends; a kept one goes with the page.
    if (state_.reviewPlan && !state_.isApplyingReview) removeReceivedFile(state_.reviewPlan->preview.filePath);
}

QString LocalSyncScreenController::text(const char* english, const char* malay) const {
    return syncText(malayTexts(), english, malay);
}

QString LocalSyncScreenController::deviceLabel() const { return text("Linux device", "Peranti Linux"); }

void LocalSyncScreenController::setState(LocalSyncScreenState next) {
    // An equal state ends here, so a report that brings nothing new does not emit changed().
    if (next == state_) return;
    state_ = std::move(next);
    // Runs before the signal so that listeners find the watches and the sender list in line with
    // the new state. It may emit changed() itself, so one call can signal twice.
    updateWatches();
    Q_EMIT changed();
}

// --- Derived values

bool LocalSyncScreenController::receiving() const {
    // Depends on the clock as well as on `state_`, so the answer can turn false with no state
    // change; takeReceiveState sets a timer for that moment.
    return state_.receive.session && state_.receive.session->acceptsConnections(seams_.clock);
}

bool LocalSyncScreenController::receiveSessionExpired() const {
    return state_.receive.session && state_.receive.session->isExpired(seams_.clock);
}

// Looks the chosen session id up in the current list, so a sender that has left, or a list without
// data, gives none even though the id is still stored.
std::optional<LocalSyncDiscoveredHost> LocalSyncScreenController::selectedHost() const {
    if (!state_.selectedHostSessionId || !state_.discoveredHosts.hasData()) return std::nullopt;
    for (const LocalSyncDiscoveredHost& host : state_.discoveredHosts.data()) {
        if (host.sessionId == *state_.selectedHostSessionId) return host;
    }
    return std::nullopt;
}

bool LocalSyncScreenController::typedPairingCodeUsable() const {
    return isLocalSyncPairingCodeShape(state_.typedPairingCode);
}

// Sharing and receiving exclude each other: this refuses while receiving() holds, and
// canStartReceiving refuses while a host session exists. A receive session that no longer accepts
// connections does not stand in the way.
bool LocalSyncScreenController::canStartSharing() const {
    return state_.enabled && state_.signedIn() && !state_.isStartingHost && !state_.isStoppingHost &&
           !state_.hostSession && !receiving();
}
bool LocalSyncScreenController::canRefreshHostQr() const { return state_.hostSession && !state_.isStoppingHost; }
bool LocalSyncScreenController::canStopSharing() const { return state_.hostSession && !state_.isStoppingHost; }
bool LocalSyncScreenController::canStartReceiving() const {
    return state_.enabled && state_.signedIn() && !state_.isStartingReceive && !state_.hostSession &&
           !state_.remoteFlowRunning() && !state_.reviewPlan;
}
bool LocalSyncScreenController::canRefreshReceiveQr() const {
    return state_.enabled && state_.signedIn() && !state_.isStartingReceive && !state_.remoteFlowRunning();
}
bool LocalSyncScreenController::canStopReceiving() const {
    return state_.receive.session && !state_.isStoppingReceive && !state_.remoteFlowRunning();
}
bool LocalSyncScreenController::canUseOffer() const {
    return state_.signedIn() && state_.receive.pendingOffer && !state_.remoteFlowRunning() && !state_.reviewPlan;
}
bool LocalSyncScreenController::canUseSelectedSender() const {
    return state_.signedIn() && selectedHost() && typedPairingCodeUsable() && !state_.remoteFlowRunning() &&
           !state_.reviewPlan;
}
// The shared guard of the review card's actions: during an import the plan must not change and its
// file must not be deleted under it.
bool LocalSyncScreenController::canChangeReview() const { return state_.reviewPlan && !state_.isApplyingReview; }

// --- What the page follows

void LocalSyncScreenController::setAccount(std::optional<QString> userId) {
    // A blank id is stored as none, so going from absent to blank is no change for the comparison
    // below.
    if (userId && userId->trimmed().isEmpty()) userId.reset();
    if (userId == state_.userId) return;
    LocalSyncScreenState next = state_;
    next.userId = std::move(userId);
    setState(std::move(next));
}

// Brings both service watches in line with `state_` and leaves a matching one running. The receive
// watch needs an enabled page and an account; the discovery watch also needs a receive session
// that accepts connections, and is replaced when the account changes.
void LocalSyncScreenController::updateWatches() {
    const bool followReceive = state_.enabled && state_.signedIn();
    if (!followReceive) {
        receiveWatch_.reset();
    } else if (!receiveWatch_) {
        QPointer<LocalSyncScreenController> self(this);
        receiveWatch_ = seams_.services->watchReceiveState([self](const AsyncValue<LocalSyncReceiveState>& value) {
            if (self) self->takeReceiveState(value);
        });
    }

    std::optional<LocalSyncDiscoveryRequest> request;
    if (followReceive && receiving()) request = LocalSyncDiscoveryRequest{*state_.userId, seams_.deviceId};
    if (request == watchedRequest_) return;
    // The new request is recorded before changed() is emitted or a watch begins, so a nested call
    // finds it equal and returns above instead of starting discovery again.
    discoveryWatch_.reset();
    watchedRequest_ = request;
    if (!request) {
        if (!state_.discoveredHosts.hasData() || !state_.discoveredHosts.data().isEmpty()) {
            state_.discoveredHosts = AsyncValue<QList<LocalSyncDiscoveredHost>>::data({});
            Q_EMIT changed();
        }
        return;
    }
    // Written straight into `state_`, because setState would run this method again; hence the
    // explicit changed() at the end.
    state_.discoveredHosts = AsyncValue<QList<LocalSyncDiscoveredHost>>::loading();
    QPointer<LocalSyncScreenController> self(this);
    discoveryWatch_ = seams_.services->watchDiscoveredHosts(
        *request, [self](const AsyncValue<QList<LocalSyncDiscoveredHost>>& value) {
            if (self) self->takeDiscoveredHosts(value);
        });
    Q_EMIT changed();
}

// Replaces the whole receive part of the state with the service's report and queues a new offer to
// start by itself. The earlier offer id is read before the state is replaced: comparing with it
// keeps a repeated report of one offer from queuing it twice.
void LocalSyncScreenController::takeReceiveState(const AsyncValue<LocalSyncReceiveState>& value) {
    const std::optional<QString> previousOfferId =
        state_.receive.pendingOffer ? std::optional<QString>(state_.receive.pendingOffer->offerId) : std::nullopt;
    LocalSyncScreenState next = state_;
    next.receive = value.hasData() ? value.data() : LocalSyncReceiveState{};
    // Copied out because `next` is moved into setState before the offer is looked at.
    const std::optional<LocalSyncReceiveOffer> offer = next.receive.pendingOffer;
    receiveExpiryTimer_.reset();
    // With 1500 microseconds left the timer is set to 2 + 1 = 3 ms; the extra millisecond puts it
    // past the session's end and not right on it.
    if (next.receive.session && next.receive.session->acceptsConnections(seams_.clock)) {
        // The session's end comes by time alone; the cards and the sender list follow it then.
        receiveExpiryTimer_ = seams_.timers.callAfter(
            delayUntil(next.receive.session->expiresAt, seams_.clock) + std::chrono::milliseconds(1), [this] {
                // `state_` itself has not changed here, so setState would return early; the
                // watches and the signal are driven directly.
                updateWatches();
                Q_EMIT changed();
            });
    }
    setState(std::move(next));
    if (!offer) {
        queuedPendingOfferId_.reset();
    } else if (offer->offerId != previousOfferId && state_.signedIn()) {
        queuedPendingOfferId_ = offer->offerId;
        scheduleQueuedPendingOfferAutoStart();
    }
}

void LocalSyncScreenController::takeDiscoveredHosts(const AsyncValue<QList<LocalSyncDiscoveredHost>>& value) {
    LocalSyncScreenState next = state_;
    next.discoveredHosts = value;
    setState(std::move(next));
    // The selection is dropped after a frame, not inside this report, and the checks are repeated
    // then because the sender may have come back or another been chosen meanwhile.
    if (state_.selectedHostSessionId && !selectedHost()) {
        QPointer<LocalSyncScreenController> self(this);
        seams_.frames.afterFrame(this, [self] {
            if (!self || !self->state_.selectedHostSessionId || self->selectedHost()) return;
            LocalSyncScreenState cleared = self->state_;
            cleared.selectedHostSessionId.reset();
            self->setState(std::move(cleared));
        });
    }
}

// --- Sharing

QCoro::Task<void> LocalSyncScreenController::startSharing() {
    if (!canStartSharing()) co_return;
    LocalSyncScreenState next = state_;
    // Makes canStartSharing false, so a second call during the wait does nothing.
    next.isStartingHost = true;
    next.hostErrorMessage.reset();
    setState(std::move(next));

    QPointer<LocalSyncScreenController> self(this);
    auto started = co_await seams_.services->startHostSession(*state_.userId, seams_.deviceId.value_or(kFallbackDeviceId),
                                                              deviceLabel());
    if (!self) co_return;
    // Copied anew after the wait; the earlier copy would overwrite what changed in `state_`
    // meanwhile.
    next = state_;
    next.isStartingHost = false;
    if (started.isSuccess()) {
        const LocalSyncHostSession session = started.value();
        scheduleHostExpiry(session);
        next.hostSession = session;
        setState(std::move(next));
        // Comes after setState: `next` was copied earlier and would wipe out a ticket stored
        // before it, and the ticket code compares with the session now in `state_`.
        scheduleHostQrTicket(session);
        seams_.notifications.showSuccess(
            text("This device is now discoverable for Local Sync.", "Peranti ini kini boleh ditemui untuk Local Sync."));
    } else {
        next.hostErrorMessage = userFacingErrorMessage(
            started.error(), text("Unable to start Local Sync on this device.", "Tidak dapat memulakan Local Sync pada peranti ini."));
        setState(std::move(next));
    }
}

// Builds a fresh ticket and sets a timer that takes it off the page when it ends. The old timer
// has to go first: it carries the same session id, so it would pass the check and clear the new
// ticket too early.
void LocalSyncScreenController::scheduleHostQrTicket(const LocalSyncHostSession& session) {
    hostQrTicketTimer_.reset();
    const auto ticket = session.buildQrTicket(seams_.clock);
    LocalSyncScreenState next = state_;
    if (ticket.isSuccess() && microsecondsUntil(ticket.value().expiresAt, seams_.clock) > 0) {
        next.hostQrTicket = ticket.value();
        const QString sessionId = session.sessionId;
        hostQrTicketTimer_ = seams_.timers.callAfter(delayUntil(ticket.value().expiresAt, seams_.clock), [this, sessionId] {
            if (!state_.hostSession || state_.hostSession->sessionId != sessionId) return;
            LocalSyncScreenState expired = state_;
            expired.hostQrTicket.reset();
            setState(std::move(expired));
        });
    } else if (state_.hostSession && state_.hostSession->sessionId == session.sessionId) {
        next.hostQrTicket.reset();
    }
    setState(std::move(next));
}

// Ends the session on the page when its time runs out, together with its ticket. The id check
// makes a callback from an earlier session leave a newer one alone.
void LocalSyncScreenController::scheduleHostExpiry(const LocalSyncHostSession& session) {
    hostExpiryTimer_.reset();
    if (microsecondsUntil(session.expiresAt, seams_.clock) <= 0) return;
    const QString sessionId = session.sessionId;
    hostExpiryTimer_ = seams_.timers.callAfter(delayUntil(session.expiresAt, seams_.clock), [this, sessionId] {
        if (!state_.hostSession || state_.hostSession->sessionId != sessionId) return;
        LocalSyncScreenState ended = state_;
        ended.hostSession.reset();
        ended.hostQrTicket.reset();
        hostQrTicketTimer_.reset();
        setState(std::move(ended));
    });
}

void LocalSyncScreenController::refreshHostQr() {
    if (!canRefreshHostQr()) return;
    scheduleHostQrTicket(*state_.hostSession);
    seams_.notifications.showSuccess(text("Local Sync QR refreshed.", "Kod QR Local Sync disegar semula."));
}

void LocalSyncScreenController::stopSharing() {
    if (!canStopSharing()) return;
    seams_.services->stopHostSession();
    hostExpiryTimer_.reset();
    hostQrTicketTimer_.reset();
    LocalSyncScreenState next = state_;
    next.hostErrorMessage.reset();
    next.hostSession.reset();
    next.hostQrTicket.reset();
    setState(std::move(next));
    seams_.notifications.showSuccess(text("Local Sync sharing stopped.", "Perkongsian Local Sync dihentikan."));
}

// --- Receiving

void LocalSyncScreenController::startReceiving() {
    // Serves both a first start and a renewed QR. Without a session canStartReceiving decides;
    // with one canRefreshReceiveQr does, and a session whose status is expired must pass both, so
    // a host session or a kept review blocks it.
    const bool restart = state_.receive.session.has_value();
    if (restart ? !canRefreshReceiveQr() || (state_.receive.session->status == LocalSyncReceiveSessionStatus::expired &&
                                            !canStartReceiving())
                : !canStartReceiving()) {
        return;
    }
    LocalSyncScreenState next = state_;
    next.localSyncErrorMessage.reset();
    next.selectedHostSessionId.reset();
    queuedPendingOfferId_.reset();
    const auto started = seams_.services->startReceiveSession(*state_.userId, seams_.deviceId.value_or(kFallbackDeviceId),
                                                              deviceLabel());
    if (started.isSuccess()) {
        // The session itself comes through the receive state; it is taken at once so that the
        // card does not wait for the event loop.
        next.receive.session = started.value();
        // With no offer left in `state_`, takeReceiveState treats the next one reported as new,
        // whatever its id.
        next.receive.pendingOffer.reset();
        setState(std::move(next));
        seams_.notifications.showSuccess(text(
            "This device is ready to receive Local Sync. Scan its QR from a mobile sender or use the fallback sender list.",
            "Peranti ini sedia menerima Local Sync. Imbas kod QR-nya daripada penghantar mudah alih atau gunakan senarai "
            "penghantar sandaran."));
    } else {
        next.localSyncErrorMessage = userFacingErrorMessage(
            started.error(),
            text("Unable to start Local Sync receiving right now.", "Tidak dapat memulakan penerimaan Local Sync sekarang."));
        setState(std::move(next));
    }
}

void LocalSyncScreenController::stopReceiving() {
    if (!canStopReceiving()) return;
    // Called before the copy, so that a report taken during the call is part of `next`. The
    // receive part is not cleared here; takeReceiveState replaces it when the service reports.
    seams_.services->stopReceiveSession();
    LocalSyncScreenState next = state_;
    next.localSyncErrorMessage.reset();
    next.selectedHostSessionId.reset();
    queuedPendingOfferId_.reset();
    setState(std::move(next));
    seams_.notifications.showSuccess(text("Local Sync receiving stopped.", "Penerimaan Local Sync dihentikan."));
}

void LocalSyncScreenController::selectSender(const QString& sessionId) {
    if (state_.remoteFlowRunning()) return;
    LocalSyncScreenState next = state_;
    next.selectedHostSessionId = sessionId;
    setState(std::move(next));
}

// Keeps the code as typed; typedPairingCodeUsable checks its shape, and it is normalized when a
// sender is used.
void LocalSyncScreenController::setTypedPairingCode(const QString& text) {
    LocalSyncScreenState next = state_;
    next.typedPairingCode = text;
    setState(std::move(next));
}

// --- Downloading and importing

QCoro::Task<void> LocalSyncScreenController::startWithSelectedSender() {
    if (!canUseSelectedSender()) co_return;
    const LocalSyncDiscoveredHost host = *selectedHost();
    co_await startRemote(
        Remote{host.endpoints, normalizedLocalSyncPairingCode(state_.typedPairingCode), host.deviceLabel});
}

QCoro::Task<void> LocalSyncScreenController::reviewSelectedSender() {
    if (!canUseSelectedSender()) co_return;
    const LocalSyncDiscoveredHost host = *selectedHost();
    co_await reviewRemote(
        Remote{host.endpoints, normalizedLocalSyncPairingCode(state_.typedPairingCode), host.deviceLabel});
}

QCoro::Task<void> LocalSyncScreenController::startFromOffer() {
    if (!canUseOffer()) co_return;
    co_await startFromOfferValue(*state_.receive.pendingOffer);
}

// Returns true when the offer was refused, with the reason left in `state_`; callers then stop
// before a download is tried.
bool LocalSyncScreenController::refuseExpiredOffer(const LocalSyncReceiveOffer& offer) {
    if (!offer.senderExpired(seams_.clock)) return false;
    LocalSyncScreenState next = state_;
    next.localSyncErrorMessage =
        text("The scanned sender session has already expired. Start the sender again and rescan the QR code.",
             "Sesi penghantar yang diimbas sudah tamat tempoh. Mulakan semula penghantar dan imbas semula kod QR.");
    setState(std::move(next));
    return true;
}

// Takes the offer by value, as the coroutine can outlive both the frame callback's local and the
// offer in `state_`. Clearing the queue first keeps an offer started by hand from being queued
// still.
QCoro::Task<void> LocalSyncScreenController::startFromOfferValue(LocalSyncReceiveOffer offer) {
    queuedPendingOfferId_.reset();
    if (refuseExpiredOffer(offer)) co_return;
    co_await startRemote(Remote{offer.senderEndpoints, offer.pairingCode, offer.senderDeviceLabel});
}

QCoro::Task<void> LocalSyncScreenController::reviewOffer() {
    if (!canUseOffer()) co_return;
    const LocalSyncReceiveOffer offer = *state_.receive.pendingOffer;
    if (refuseExpiredOffer(offer)) co_return;
    co_await reviewRemote(Remote{offer.senderEndpoints, offer.pairingCode, offer.senderDeviceLabel});
}

// Downloads the file, validates it and builds the plan, in that order, as each stage needs the
// result before it. Once the download has succeeded this method owns the file: the failures below
// remove it, and on success the plan carries its path to the next owner.
QCoro::Task<Result<LocalSyncReviewPlan, AnyError>> LocalSyncScreenController::downloadReviewPlan(Remote remote) {
    // Held locally so that the services outlive the controller if it goes while one of their calls
    // is still running.
    const std::shared_ptr<LocalSyncScreenServices> services = seams_.services;
    QPointer<LocalSyncScreenController> self(this);
    auto downloaded = co_await services->downloadFromHostCandidates(
        *state_.userId, LocalSyncDownloadRequest{remote.endpoints, remote.pairingCode, std::nullopt, std::nullopt, 0});
    if (!downloaded.isSuccess()) co_return Failure(downloaded.error());
    const LocalSyncDownloadResult file = downloaded.value();
    if (!self) {
        removeReceivedFile(file.filePath);
        co_return Failure(AnyError(QStringLiteral("closed")));
    }
    ArchiveImportPreview preview = co_await services->validateFullBackup(file.filePath, file.filename);
    if (!self || !preview.errors.isEmpty()) {
        removeReceivedFile(file.filePath);
        co_return Failure(AnyError(StateError(preview.errors.join(QLatin1Char(' ')))));
    }
    // Whoever ends the plan finds the file through this path, so a preview without one is given
    // the downloaded file's.
    if (!preview.filePath) preview.filePath = file.filePath;
    auto plan = co_await services->buildReview(std::move(preview), remote.sourceLabel, file.sourceAddress);
    if (!self || !plan.isSuccess()) {
        removeReceivedFile(file.filePath);
        if (!plan.isSuccess()) co_return Failure(AnyError(plan.error()));
        co_return Failure(AnyError(QStringLiteral("closed")));
    }
    co_return Success(plan.value());
}

// Keeps the state flag that `running` points to set from the download through the question and
// import that may follow. `reviewFirst` picks continueReview; otherwise applyAfterConfirmation
// takes the plan.
QCoro::Task<void> LocalSyncScreenController::runRemoteFlow(bool LocalSyncScreenState::*running, Remote remote,
                                                           bool reviewFirst) {
    LocalSyncScreenState next = state_;
    next.*running = true;
    next.localSyncErrorMessage.reset();
    setState(std::move(next));

    QPointer<LocalSyncScreenController> self(this);
    auto plan = co_await downloadReviewPlan(std::move(remote));
    if (!self) co_return;
    if (plan.isSuccess()) {
        // Done only once a plan is in hand; after a failed download this flow leaves the receive
        // session open for another try.
        seams_.services->stopReceiveSession();
        co_await (reviewFirst ? continueReview(plan.value()) : applyAfterConfirmation(plan.value()));
        if (!self) co_return;
    } else {
        next = state_;
        next.localSyncErrorMessage = userFacingErrorMessage(
            plan.error(), text("Unable to prepare the Local Sync merge review.", "Tidak dapat menyediakan semakan gabung Local Sync."));
        setState(std::move(next));
    }
    // The steps above stored their own results, such as a kept plan or an error; a fresh copy
    // preserves them while the flag is cleared.
    next = state_;
    next.*running = false;
    setState(std::move(next));
    // An offer that found the state busy is still queued and gets another chance now.
    scheduleQueuedPendingOfferAutoStart();
}

QCoro::Task<void> LocalSyncScreenController::continueReview(LocalSyncReviewPlan plan) {
    // A plan with no conflicts and no warnings leaves nothing to decide, so it is imported without
    // a question.
    bool applyNow = plan.conflicts.empty() && plan.warnings.isEmpty();
    if (!applyNow) {
        QPointer<LocalSyncScreenController> self(this);
        const QString source = text("Local Sync", "Sinkronisasi Tempatan");
        applyNow = seams_.ask(LocalSyncQuestion{
            text("Choose how to continue", "Pilih cara untuk teruskan"),
            source + text(" found items that may need a closer review. Do you want the app to fix them automatically "
                          "using the suggested choices, or open the review screen for manual decisions?",
                          " menemui item yang mungkin perlu disemak dengan lebih teliti. Adakah anda mahu aplikasi "
                          "membetulkannya secara automatik menggunakan pilihan yang dicadangkan, atau membuka skrin "
                          "semakan untuk keputusan manual?"),
            text("Let me review manually", "Biar saya semak sendiri"), text("Yes, please fix it", "Ya, tolong betulkan")});
        // The controller may go while the question is open; the plan is then held here alone, so
        // its file is removed here.
        if (!self) {
            removeReceivedFile(plan.preview.filePath);
            co_return;
        }
    }
    if (applyNow) {
        // The plan was not stored in `state_`, so there is nothing to clear on success, and a
        // failure stores it for review.
        co_await applyLoadedPlan(std::move(plan), false, true);
    } else {
        keepPlanForReview(std::move(plan));
    }
}

// From here `state_` holds the plan and with it the file, until an import, discardReview or the
// destructor removes it.
void LocalSyncScreenController::keepPlanForReview(LocalSyncReviewPlan plan) {
    LocalSyncScreenState next = state_;
    next.reviewPlan = std::move(plan);
    next.selectedHostSessionId.reset();
    setState(std::move(next));
}

QCoro::Task<void> LocalSyncScreenController::applyAfterConfirmation(LocalSyncReviewPlan plan) {
    // With three conflicts of which two take the incoming copy, the question names 2 items; with
    // none it is skipped. Declining keeps the plan for review and does not throw it away.
    const std::int64_t replaced = replacedItemCount(plan);
    if (replaced > 0) {
        const bool malay = malayTexts();
        const QString body = malay ? QStringLiteral("%1 akan menggantikan %2 item pada peranti ini dengan salinannya.")
                                         .arg(plan.sourceLabel)
                                         .arg(replaced)
                                   : QStringLiteral("%1 will replace %2 item(s) on this device with its copies.")
                                         .arg(plan.sourceLabel)
                                         .arg(replaced);
        QPointer<LocalSyncScreenController> self(this);
        const bool replace = seams_.ask(LocalSyncQuestion{text("Replace items on this device?", "Ganti item pada peranti ini?"),
                                                          body, text("Review first", "Semak dahulu"), text("Replace", "Ganti")});
        if (!self) {
            removeReceivedFile(plan.preview.filePath);
            co_return;
        }
        if (!replace) {
            keepPlanForReview(std::move(plan));
            co_return;
        }
    }
    co_await applyLoadedPlan(std::move(plan), false, true);
}

// Imports the plan and settles whether its file is still needed. The two flags follow from where
// the plan lives: the remote flows pass false and true because it is not yet in `state_`,
// applyReview passes true and false because it already is.
QCoro::Task<bool> LocalSyncScreenController::applyLoadedPlan(LocalSyncReviewPlan plan, bool clearPlanOnSuccess,
                                                             bool restorePlanOnFailure) {
    // The import, the refresh and the file's removal run to their end even when the page goes
    // meanwhile; only texts and notifications need the page.
    const std::shared_ptr<LocalSyncScreenServices> services = seams_.services;
    const std::optional<QString> receivedFile = plan.preview.filePath;
    QPointer<LocalSyncScreenController> self(this);
    auto applied = co_await services->applyReview(plan);
    // Does not wait for `succeeded`: an import that returns statistics with errors may still have
    // written some items, and those need the refresh too.
    if (applied.isSuccess()) services->refreshAfterImport();
    const bool succeeded = applied.isSuccess() && applied.value().isSuccess();
    if (!self) {
        removeReceivedFile(receivedFile);
        co_return succeeded;
    }

    LocalSyncScreenState next = state_;
    if (!applied.isSuccess()) {
        if (restorePlanOnFailure) next.reviewPlan = plan;
        next.localSyncErrorMessage = userFacingErrorMessage(
            AnyError(applied.error()),
            text("Unable to apply the Local Sync merge right now.", "Tidak dapat menerapkan gabungan Local Sync sekarang."));
        // A plan left in `state_` can be tried again and still needs its file; without one the
        // file goes.
        if (!next.reviewPlan) removeReceivedFile(receivedFile);
        setState(std::move(next));
        co_return false;
    }
    const ArchiveImportStats& stats = applied.value();
    const QString summary = localSyncImportSummary(stats, malayTexts());
    if (succeeded) {
        if (clearPlanOnSuccess) next.reviewPlan.reset();
        next.selectedHostSessionId.reset();
        next.localSyncErrorMessage.reset();
        // `state_` may hold another plan by now; the received file goes unless that plan refers to
        // the same path.
        if (!next.reviewPlan || next.reviewPlan->preview.filePath != receivedFile) removeReceivedFile(receivedFile);
        setState(std::move(next));
        seams_.notifications.showSuccess(summary);
        if (!stats.warnings.isEmpty()) seams_.notifications.showWarning(stats.warnings.first());
        co_return true;
    }
    if (restorePlanOnFailure) next.reviewPlan = plan;
    next.localSyncErrorMessage = localSyncImportFailureMessage(stats.errors, malayTexts());
    if (!next.reviewPlan) removeReceivedFile(receivedFile);
    setState(std::move(next));
    // The import failed but may have done part of its work; the summary tells how much, beside the
    // error kept in `state_`.
    if (localSyncImportHadActivity(stats)) seams_.notifications.showWarning(summary);
    co_return false;
}

// --- The review card

void LocalSyncScreenController::setConflictChoice(const QString& key, LocalSyncConflictChoice choice) {
    if (!canChangeReview()) return;
    LocalSyncScreenState next = state_;
    next.reviewPlan = next.reviewPlan->updateConflictChoice(key, choice);
    setState(std::move(next));
}

void LocalSyncScreenController::discardReview() {
    if (!canChangeReview()) return;
    removeReceivedFile(state_.reviewPlan->preview.filePath);
    LocalSyncScreenState next = state_;
    next.reviewPlan.reset();
    next.localSyncErrorMessage.reset();
    setState(std::move(next));
    scheduleQueuedPendingOfferAutoStart();
}

QCoro::Task<void> LocalSyncScreenController::applyReview() {
    if (!canChangeReview()) co_return;
    LocalSyncScreenState next = state_;
    // Set before the wait: it closes the review card's actions through canChangeReview and makes
    // the destructor leave the file to the running import.
    next.isApplyingReview = true;
    next.localSyncErrorMessage.reset();
    setState(std::move(next));
    QPointer<LocalSyncScreenController> self(this);
    // Works on a copy, so the card keeps its plan during the import, and a failure leaves it there
    // with the choices made.
    co_await applyLoadedPlan(*state_.reviewPlan, true, false);
    if (!self) co_return;
    next = state_;
    next.isApplyingReview = false;
    setState(std::move(next));
    scheduleQueuedPendingOfferAutoStart();
}

// --- Pending offers

void LocalSyncScreenController::scheduleQueuedPendingOfferAutoStart() {
    // Starts the queued offer after a frame, from a fresh look at the state. A busy state or a
    // missing account leaves the queue as it is, so a later call can try again.
    if (!queuedPendingOfferId_) return;
    const QString queued = *queuedPendingOfferId_;
    QPointer<LocalSyncScreenController> self(this);
    seams_.frames.afterFrame(this, [self, queued] {
        if (!self || self->state_.isBusy() || !self->state_.signedIn()) return;
        const std::optional<LocalSyncReceiveOffer> offer = self->state_.receive.pendingOffer;
        if (!offer) {
            self->queuedPendingOfferId_.reset();
            return;
        }
        // A newer offer gets its own callback from takeReceiveState, so this one stands aside and
        // leaves the queue alone.
        if (offer->offerId != queued) return;
        self->queuedPendingOfferId_.reset();
        // Not awaited: a QCoro task runs at once up to its first wait and goes on after the
        // returned object is dropped.
        self->startFromOfferValue(*offer);
    });
}

}  // namespace sk
