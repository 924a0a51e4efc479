/*
 * Reacts to account changes by comparing each settled value with the user seen before and starting
 * the flow that fits. An explicit sign-in passes through the pending deletion check, the data
 * collision dialog and the overlay with the photo backfill, and ends by reporting the new access
 * context. A saved session needs only the deletion check and the backfill. The flows are
 * coroutines nobody waits for, so they check a guarded pointer after their waits before touching
 * the controller again. Failures of single steps are logged, and a failed check does not keep the
 * later steps from running.
 */
#include "state/account/account_session_bootstrap_controller.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"
#include "domain/common/digest.h"

#include <QPointer>

namespace sk {
namespace {

const QString kBootstrapLog = QStringLiteral("AccountSessionBootstrapGate");

void logBootstrap(const QString& message, LogLevel level = LogLevel::info, const QString& error = {}) {
    log(message, kBootstrapLog, level, error);
}

QString logFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// Holds the in-progress flag for one flow: the first flow sets it, the last one to end clears it.
// It lives in the flow, so it also ends when the controller went first.
class AccountSessionBootstrapController::RunningFlow {
public:
    // The count is shared, so it outlives the controller if a flow does; the flag is only
    // referenced and must outlive every flow. Two overlapping flows count 1, 2, 1, 0, and the flag
    // is cleared only at 0.
    RunningFlow(std::shared_ptr<int> count, ValueNotifier<bool>& flag) : count_(std::move(count)), flag_(flag) {
        ++*count_;
        flag_.set(true);
    }
    ~RunningFlow() {
        if (--*count_ == 0) flag_.set(false);
    }
    // A copy would count down twice for one count up and clear the flag too early.
    RunningFlow(const RunningFlow&) = delete;
    RunningFlow& operator=(const RunningFlow&) = delete;

private:
    std::shared_ptr<int> count_;
    ValueNotifier<bool>& flag_;
};

// A stored photo with source `none` is a choice to show nothing and must not be overwritten. No
// document at all, or another source without a selected image, leaves room for the online photo.
bool shouldBackfillOnlineProfilePhoto(const std::optional<AccountProfilePhoto>& stored) {
    if (!stored) return true;
    if (stored->source == AccountProfilePhotoSource::none) return false;
    return !stored->hasSelectedImage();
}

// Logs get the first 8 hex digits of the id's hash: enough to match lines of the same user without
// writing the id itself.
QString loggedUserId(const std::optional<QString>& userId) {
    if (!userId) return QStringLiteral("null");
    return sha256Hex(*userId).left(8);
}

AccountSessionBootstrapController::AccountSessionBootstrapController(AccountSessionBootstrapParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    // A value settled already is the one the program started with: the first change after it is
    // no saved session any more.
    if (!parts_.authAccount) return;
    const AccountValueUser current = AccountValueUser::of(parts_.authAccount());
    previousUserId_ = current.userId;
    // If the value is still unsettled here, this stays false and the first settled value heard
    // later is treated as the first call.
    heardFirstChange_ = current.settled;
}

AccountSessionBootstrapController::~AccountSessionBootstrapController() = default;

void AccountSessionBootstrapController::handleAccountValue(const AsyncValue<AuthAccount>& next) {
    const AccountValueUser nextUser = AccountValueUser::of(next);
    const bool firstCall = nextUser.settled && !heardFirstChange_;
    // Copied because the member is overwritten below, while the decision needs the user from
    // before this change.
    const std::optional<QString> previous = previousUserId_;
    logBootstrap(QStringLiteral("auth listener: previousUserId=") + loggedUserId(previous) +
                 QStringLiteral(" nextUserId=") + loggedUserId(nextUser.userId) +
                 QStringLiteral(" isFirstStreamEmission=") + logFlag(firstCall) +
                 QStringLiteral(" _lastBootstrappedUserId=") + loggedUserId(lastBootstrappedUserId_));
    const AccountChangeAction action = decideAccountChange(previous, nextUser, firstCall, lastBootstrappedUserId_);
    // Unsettled values leave the memory alone. For user A, then loading, then user A again, the
    // previous user is still A at the third value, so the loading in between does not look like a
    // sign-out.
    if (nextUser.settled) {
        heardFirstChange_ = true;
        previousUserId_ = nextUser.userId;
    }
    switch (action) {
        case AccountChangeAction::ignore:
            logBootstrap(QStringLiteral("auth listener: account not settled, returning"));
            return;
        case AccountChangeAction::signedOut:
            // Forgotten so that the same user signing in again is not taken for one already
            // bootstrapped.
            lastBootstrappedUserId_.reset();
            logBootstrap(QStringLiteral("auth listener: signed out, returning"));
            return;
        case AccountChangeAction::sameUser:
            logBootstrap(QStringLiteral("auth listener: same user already bootstrapped, returning"));
            return;
        case AccountChangeAction::explicitSignIn:
            logBootstrap(QStringLiteral("auth listener: isExplicitSignIn=true"));
            // Marked before the flow starts, so another value for this user that arrives during
            // one of its waits finds the user already recorded.
            lastBootstrappedUserId_ = nextUser.userId;
            logBootstrap(QStringLiteral("auth listener: explicit sign-in detected, launching data collision check for userId=") +
                         loggedUserId(nextUser.userId));
            // The returned task is dropped: a QCoro task starts at once and runs on without its
            // handle.
            runExplicitSignIn(*nextUser.userId);
            return;
        case AccountChangeAction::backfill:
            logBootstrap(QStringLiteral("auth listener: isExplicitSignIn=false"));
            lastBootstrappedUserId_ = nextUser.userId;
            logBootstrap(QStringLiteral("auth listener: backfilling profile photo"));
            // Only the first settled value goes through the pending deletion check on this path;
            // later ones go straight to the photo.
            if (firstCall) {
                runSavedSession(*nextUser.userId);
            } else {
                backfillOnlineProfilePhotoIfMissing(*nextUser.userId);
            }
            return;
    }
}

QCoro::Task<void> AccountSessionBootstrapController::runSavedSession(QString userId) {
    QPointer<AccountSessionBootstrapController> self(this);
    bool stop = false;
    try {
        stop = co_await handlePendingDeletion();
    } catch (...) {
        logBootstrap(QStringLiteral("Pending deletion check failed."), LogLevel::warning, currentExceptionText());
    }
    // A check that threw leaves `stop` false, so the backfill still runs. A check that signed the
    // user out ends the flow here.
    if (stop || !self) co_return;
    co_await backfillOnlineProfilePhotoIfMissing(std::move(userId));
}

QCoro::Task<void> AccountSessionBootstrapController::runExplicitSignIn(QString userId) {
    QPointer<AccountSessionBootstrapController> self(this);
    logBootstrap(QStringLiteral("_maybeHandleDataCollisionThenBootstrap: starting for userId=") + loggedUserId(userId));
    // Lives in the coroutine frame, so the flag is held through the dialogs and released on every
    // way out, early returns and exceptions included.
    const RunningFlow flow(runningFlows_, parts_.bootstrapInProgress);
    try {
        // True means that the session is not to be used, so neither the collision check nor the
        // sync follows.
        if (co_await handlePendingDeletion()) co_return;
        if (!self) co_return;
        const bool hasData = hasAnySyncedCoreData();
        logBootstrap(QStringLiteral("_maybeHandleDataCollisionThenBootstrap: hasData=") + logFlag(hasData));
        if (hasData) {
            logBootstrap(QStringLiteral("_maybeHandleDataCollisionThenBootstrap: showing collision dialog"));
            if (parts_.showCollisionDialog) co_await parts_.showCollisionDialog();
            if (!self) co_return;
            logBootstrap(QStringLiteral("_maybeHandleDataCollisionThenBootstrap: collision dialog dismissed"));
        }
    } catch (...) {
        logBootstrap(QStringLiteral("Data collision check failed; proceeding with bootstrap."), LogLevel::warning,
                     currentExceptionText());
    }
    // Needed again after the handler, since the controller may have gone during the wait that
    // threw.
    if (!self) co_return;
    co_await bootstrapSignedInSession(userId);
    if (!self) co_return;
    logBootstrap(QStringLiteral("_maybeHandleDataCollisionThenBootstrap: triggering post-bootstrap sync"));
    // Started, not waited for: automatic sync decides after steps of its own, by which time the
    // flag is cleared, so the first sync for the new user is planned at once.
    if (parts_.accessContextChanged) parts_.accessContextChanged();
}

// Answers whether the caller must stop. An account that is not loaded, or has no deletion pending,
// lets the flow go on.
QCoro::Task<bool> AccountSessionBootstrapController::handlePendingDeletion() {
    QPointer<AccountSessionBootstrapController> self(this);
    const AsyncValue<AuthAccount> account = parts_.authAccount ? parts_.authAccount() : AsyncValue<AuthAccount>::loading();
    if (!account.hasData() || !account.data().pendingDeletionAt) co_return false;
    logBootstrap(QStringLiteral("pending deletion: asking before the session is used"));
    // Nothing is read back from the prompt: once it ends, the sign-out follows. The account was
    // copied above, so its date stays valid during the wait.
    if (parts_.pendingDeletionPrompt) co_await parts_.pendingDeletionPrompt(*account.data().pendingDeletionAt);
    if (!self) co_return true;
    try {
        co_await parts_.signOut();
    } catch (...) {
        logBootstrap(QStringLiteral("pending deletion: sign-out failed"), LogLevel::warning, currentExceptionText());
        // Even a failed sign-out answers true below, so the session is not bootstrapped while a
        // deletion is pending.
        if (self) Q_EMIT accountActionFailed();
    }
    co_return true;
}

bool AccountSessionBootstrapController::hasAnySyncedCoreData() {
    struct Kind {
        const char* found;
        std::function<Result<bool, RepositoryError>()> hasAny;
    };
    const auto nonEmpty = [](const auto& result) -> Result<bool, RepositoryError> {
        if (result.isFailure()) return Failure{result.error()};
        return Success{!result.value().empty()};
    };
    // The reads are held as functions so that they run one at a time and stop at the first hit:
    // when a class group is found, the other kinds are not read. Where deleted rows are included,
    // they count as data too.
    const Kind kinds[] = {
        {"class groups", [&] { return nonEmpty(parts_.classes.getAllIncludingDeleted()); }},
        {"groups", [&] { return nonEmpty(parts_.groups.getAllIncludingDeleted()); }},
        {"form templates", [&] { return nonEmpty(parts_.templates.getAllIncludingDeleted()); }},
        {"saved records", [&] { return nonEmpty(parts_.records.getAllIncludingDeleted()); }},
        {"transit tables", [&] { return nonEmpty(parts_.transitTables.getAll()); }},
    };
    for (const Kind& kind : kinds) {
        const Result<bool, RepositoryError> found = kind.hasAny();
        // An unreadable kind counts as data, so the collision dialog is shown rather than skipped
        // on uncertain ground.
        if (found.isFailure()) {
            logBootstrap(QStringLiteral("_hasAnySyncedCoreData: %1 could not be read → hasData=true")
                             .arg(QLatin1String(kind.found)),
                         LogLevel::warning, found.error().detail);
            return true;
        }
        if (found.value()) {
            logBootstrap(QStringLiteral("_hasAnySyncedCoreData: %1 found → hasData=true").arg(QLatin1String(kind.found)));
            return true;
        }
    }
    logBootstrap(QStringLiteral("_hasAnySyncedCoreData: no data found → hasData=false"));
    return false;
}

QCoro::Task<void> AccountSessionBootstrapController::bootstrapSignedInSession(QString userId) {
    QPointer<AccountSessionBootstrapController> self(this);
    try {
        showOverlay();
        if (parts_.refreshSyncStatus) parts_.refreshSyncStatus();
        co_await backfillOnlineProfilePhotoIfMissing(std::move(userId));
        if (!self) co_return;
    } catch (...) {
        logBootstrap(QStringLiteral("Unable to bootstrap signed-in session."), LogLevel::warning, currentExceptionText());
        if (!self) co_return;
    }
    // Stands after the handler so that the overlay is also taken away when a step failed.
    hideOverlayWithFade();
}

QCoro::Task<void> AccountSessionBootstrapController::backfillOnlineProfilePhotoIfMissing(QString userId) {
    QPointer<AccountSessionBootstrapController> self(this);
    const AsyncValue<AuthAccount> account = parts_.authAccount ? parts_.authAccount() : AsyncValue<AuthAccount>::loading();
    // The account may have changed while the flow waited. If it began for user A and B is signed
    // in by now, it ends here, so that a photo is not applied for the wrong user.
    if (!account.hasData() || account.data().userId != userId) co_return;
    const QString url = account.data().onlineProfilePhotoUrl.value_or(QString()).trimmed();
    if (url.isEmpty() || !parts_.storedPhoto || !parts_.applyPhoto) co_return;
    try {
        const std::optional<AccountProfilePhoto> stored = co_await parts_.storedPhoto();
        // The stored photo is checked after the wait, so a choice made before this read is
        // respected.
        if (!self || !shouldBackfillOnlineProfilePhoto(stored)) co_return;
        AccountProfilePhotoSaveRequest request;
        request.selectedSource = AccountProfilePhotoSource::online;
        request.onlinePhotoUrl = url;
        co_await parts_.applyPhoto(std::move(request));
        // Reached only when applying succeeded, because a failure jumps to the handler, which logs
        // it and lets the calling flow continue.
        if (self && parts_.refreshStoredPhoto) parts_.refreshStoredPhoto();
    } catch (...) {
        logBootstrap(QStringLiteral("Unable to backfill the signed-in account profile photo."), LogLevel::warning,
                     currentExceptionText());
    }
}

void AccountSessionBootstrapController::showOverlay() {
    // Shown already, or fading out: showing again does nothing.
    if (state_.overlayShown) return;
    setState({true, 1.0});
}

void AccountSessionBootstrapController::hideOverlayWithFade() {
    // Shown with opacity 0 means a fade is already running, and a second call must not start
    // another timer. The state goes from shown at 1.0 to shown at 0.0, and to hidden once the fade
    // time is over.
    if (!state_.overlayShown || state_.overlayOpacity == 0.0) return;
    setState({true, 0.0});
    fadeEnd_ = parts_.timers.callAfter(kOverlayFade, [this] {
        fadeEnd_.reset();
        setState({false, 0.0});
    });
}

void AccountSessionBootstrapController::setState(State next) {
    if (next == state_) return;
    state_ = next;
    Q_EMIT changed();
}

}  // namespace sk
