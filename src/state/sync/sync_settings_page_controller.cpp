/*
 * Holds the sync settings page's state and runs the page's actions. The state is rebuilt from the
 * injected inputs at construction, on each notice from `follow` and after the automatic switch was
 * set, and changed() goes out only when the result differs. The actions are coroutines that await
 * one input operation; those that use the controller afterwards first check through a QPointer
 * that it still exists. Outcomes reach the teacher as notifications, not as part of the state.
 */
#include "state/sync/sync_settings_page_controller.h"

#include "application/errors/user_facing_error.h"
#include "state/sync/online_sync_card_texts.h"

#include <QPointer>

#include <exception>

namespace sk {

SyncSettingsPageController::SyncSettingsPageController(SyncSettingsPageInputs inputs,
                                                       AppNotificationService notifications, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), notifications_(std::move(notifications)) {
    // Read once here; readInputs starts from a copy of state_ and carries this value along without
    // asking for it again.
    state_.localSyncEnabled = inputs_.localSyncEnabled;
    // The state is complete before the constructor returns. A changed() sent from here reaches
    // nobody, since nothing can be connected yet.
    readInputs();
    if (inputs_.follow) {
        QPointer<SyncSettingsPageController> self(this);
        // The callback holds a QPointer instead of a bare `this`, so a notice that comes after the
        // controller is gone does nothing.
        followed_ = inputs_.follow([self] {
            if (self) self->readInputs();
        });
    }
}

SyncSettingsPageController::~SyncSettingsPageController() = default;

// The language is asked for at each call, so a notification uses the one in force when it is
// shown.
QString SyncSettingsPageController::text(const char* english, const char* malay) const {
    return syncText(malayTexts(), english, malay);
}

void SyncSettingsPageController::setLocalSyncBusy(bool busy) {
    // While local sync is switched off every request is dropped, so the flag keeps its initial
    // false and cannot block the buttons.
    if (state_.localSyncBusy == busy || !state_.localSyncEnabled) return;
    state_.localSyncBusy = busy;
    Q_EMIT changed();
}

// Works on a copy and swaps it in at the end, so listeners see one change for the whole set of
// inputs and not a half-updated state.
void SyncSettingsPageController::readInputs() {
    SyncSettingsPageState next = state_;
    const AsyncValue<AuthAccount> account = inputs_.account();
    if (account.isLoading()) {
        next.access = SyncSettingsAccess::loading;
    } else {
        // A failed account read counts as signed out, as the signed-out account stands in for it.
        next.access = account.hasData() && account.data().isSignedIn() ? SyncSettingsAccess::signedIn
                                                                        : SyncSettingsAccess::signedOut;
    }
    // signedIn is set only when the account has data, so data() is not read without a value. In
    // the other cases the former user's id is dropped.
    next.userId = next.access == SyncSettingsAccess::signedIn ? account.data().userId : std::nullopt;
    next.automaticSync = inputs_.automaticSync();

    const AsyncValue<std::optional<OnlineSyncStatus>> status = inputs_.status();
    // This refers to the view copied from the previous state, which is how an earlier value
    // survives a reload or a failure below.
    SyncSettingsStatusView& view = next.status;
    // A successful read replaces the whole view, clearing an old error and the cached flag. An
    // empty optional counts as a value too, so hasValue becomes true even when there is no status
    // to show.
    if (status.hasData()) {
        view = SyncSettingsStatusView{.loading = false, .errorMessage = std::nullopt, .hasValue = true,
                                      .value = status.data(), .cachedAfterFailure = false};
    } else if (status.hasError()) {
        view.loading = false;
        // A failure after a value keeps that value, flags it as cached and shows no message. A
        // failure with no value before it shows the message and leaves the flag false.
        view.cachedAfterFailure = view.hasValue;
        view.errorMessage = view.hasValue ? std::nullopt : std::optional<QString>(status.errorMessage());
    } else if (!view.hasValue) {
        // Loading is shown only while there is no value; a reload over an existing one leaves the
        // view untouched, so the page does not flicker.
        view.loading = true;
        view.errorMessage = std::nullopt;
    }
    // Several notices may lead to the same state; stopping here spares the page a needless redraw.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

QCoro::Task<void> SyncSettingsPageController::syncOnlineNow() {
    QPointer<SyncSettingsPageController> self(this);
    std::exception_ptr failure;
    AutomaticOnlineSyncRunResult result;
    try {
        result = co_await inputs_.runSyncNow();
    } catch (...) {
        // The exception is kept rather than reported at once, so that the check for a destroyed
        // controller comes before either outcome is handled.
        failure = std::current_exception();
    }
    // The page may close during the await. `self` lives in the coroutine's frame and can still be
    // tested then, while the members may no longer be touched.
    if (!self) co_return;
    if (failure) {
        notifications_.showError(userFacingErrorMessage(
            failure, text("Unable to upload the Online Sync snapshot right now.",
                          "Tidak dapat memuat naik salinan Sinkronisasi Dalam Talian sekarang.")));
        co_return;
    }
    // Done for every completed run, also one without changes, and skipped after a failure.
    inputs_.invalidateStatus();
    switch (result.disposition) {
    case AutomaticOnlineSyncRunDisposition::noChanges:
        notifications_.showInfo(text("Online Sync is already up to date on this device.",
                                     "Sinkronisasi Dalam Talian sudah terkini pada peranti ini."));
        break;
    case AutomaticOnlineSyncRunDisposition::pushed:
        notifications_.showSuccess(
            text("Uploaded local teaching-data changes to Online Sync.",
                 "Perubahan data pengajaran tempatan telah dimuat naik ke Sinkronisasi Dalam Talian."));
        break;
    case AutomaticOnlineSyncRunDisposition::pulled:
        notifications_.showSuccess(
            text("Applied the latest Online Sync snapshot to this device.",
                 "Salinan terbaharu Sinkronisasi Dalam Talian telah diterapkan pada peranti ini."));
        break;
    case AutomaticOnlineSyncRunDisposition::pushedAndPulled:
        notifications_.showSuccess(text("Merged the latest Online Sync snapshot and uploaded local changes.",
                                        "Salinan terbaharu Sinkronisasi Dalam Talian telah digabungkan dan "
                                        "perubahan tempatan telah dimuat naik."));
        break;
    }
}

QCoro::Task<void> SyncSettingsPageController::refreshOnlineSyncState() {
    // Invalidated before the await, so the status is marked for a new read even if the refresh
    // then fails. Nothing of the controller is used after the await, hence no QPointer.
    inputs_.invalidateStatus();
    try {
        co_await inputs_.refreshState();
    } catch (...) {
        // Refreshing tells nothing: the status shows its own failure.
    }
}

QCoro::Task<void> SyncSettingsPageController::setAutomaticOnlineSyncEnabled(bool enabled) {
    QPointer<SyncSettingsPageController> self(this);
    std::exception_ptr failure;
    try {
        co_await inputs_.setAutomaticSyncEnabled(enabled);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        notifications_.showError(userFacingErrorMessage(
            failure, text("Unable to change automatic sync right now.",
                          "Tidak dapat menukar sinkron automatik sekarang.")));
    }
    // The state is never set from `enabled`; it is read back from automatic sync, after a refusal
    // as well, so the switch shows the value really in force.
    readInputs();
}

QCoro::Task<void> SyncSettingsPageController::clearActivity() {
    QPointer<SyncSettingsPageController> self(this);
    try {
        co_await inputs_.clearRecentActivity();
    } catch (...) {
        // Only a failure is told, and the handler is still active here, so
        // std::current_exception() yields the one just caught.
        if (self) {
            notifications_.showError(userFacingErrorMessage(std::current_exception(), defaultUserFacingErrorMessage()));
        }
    }
}

}  // namespace sk
