#pragma once

#include "application/account/auth_account.h"
#include "core/time/timer_source.h"
#include "core/time/timestamp.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "data/repositories/transit_table_repository.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "state/account/account_change_decision.h"
#include "state/account/account_profile_photo_notifier.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/value_notifier.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

// The question put to the teacher when the signed-in account's deletion has been requested
// (`requestedAt`, UTC): the pending-deletion dialog over the main window. It completes when the
// dialog closes, with the dialog's answer (both of its actions answer false). Whatever it
// answers, the gate signs out afterwards: an account is restored on the account website, and the
// next sign-in runs the flow anew.
using AccountPendingDeletionPrompt = std::function<QCoro::Task<bool>(Timestamp requestedAt)>;

// What the gate works with, all outliving it (the in-progress flag also outlives every flow).
struct AccountSessionBootstrapParts {
    // The signed-in account of the moment.
    std::function<AsyncValue<AuthAccount>()> authAccount;
    // True while at least one sign-in flow runs: automatic sync makes no attempt meanwhile.
    ValueNotifier<bool>& bootstrapInProgress;
    AccountPendingDeletionPrompt pendingDeletionPrompt;
    std::function<QCoro::Task<void>()> signOut;
    // Where the local data check looks.
    ClassGroupRepository& classes;
    GroupRepository& groups;
    FormTemplateRepository& templates;
    SavedRecordRepository& records;
    TransitTableRepository& transitTables;
    // Opens the login data collision dialog once the main window shows and completes when it
    // closes (the dialog carries out the teacher's choice itself).
    std::function<QCoro::Task<void>()> showCollisionDialog;
    // Reads the online sync status again; tells automatic sync that the signed-in user changed
    // (started, not waited for).
    std::function<void()> refreshSyncStatus;
    std::function<void()> accessContextChanged;
    // The stored profile photo, the notifier's applySelection, and reading the photo again.
    std::function<QCoro::Task<std::optional<AccountProfilePhoto>>()> storedPhoto;
    std::function<QCoro::Task<void>(AccountProfilePhotoSaveRequest)> applyPhoto;
    std::function<void()> refreshStoredPhoto;
    TimerSource& timers;
};

// Whether the account's online photo should be stored as the profile photo: with nothing stored,
// yes; with "show no picture" chosen, no; otherwise only while no image is selected.
bool shouldBackfillOnlineProfilePhoto(const std::optional<AccountProfilePhoto>& stored);

// The user id as log lines write it: the first 8 hexadecimal digits of its SHA-256, "null" for
// none. A user id opens the account's rows at the backend, so it never goes into a log whole.
QString loggedUserId(const std::optional<QString>& userId);

// Follows the signed-in account for the account session gate and does what follows a sign-in.
// Each settled change of the account is decided by decideAccountChange: an explicit sign-in runs
// the whole flow (automatic sync held off, the pending-deletion question, the local data check
// and the collision dialog, the session bootstrap under the restore banner, the status refreshed,
// the photo backfill, then automatic sync told of the new user); a saved session found at start
// runs the pending-deletion question and the photo backfill; another user, the backfill alone.
// Flows run side by side and are never cancelled; each one stops at its next step once the
// controller is gone, and the in-progress flag stays true until the last running flow has ended.
// Logs under "AccountSessionBootstrapGate", user ids hashed (loggedUserId). Main thread only.
class AccountSessionBootstrapController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kOverlayFade{280};

    // The restore banner: shown at full opacity, fading out at 0, or not there at all.
    struct State {
        bool overlayShown = false;
        double overlayOpacity = 0.0;
        bool operator==(const State&) const = default;
    };

    // Takes the account's current value as the one before the first change; when it is settled
    // already, it is the value the program started with.
    explicit AccountSessionBootstrapController(AccountSessionBootstrapParts parts, QObject* parent = nullptr);
    ~AccountSessionBootstrapController() override;

    const State& state() const { return state_; }

    // One new value of the signed-in account (after each change of authAccountProvider).
    void handleAccountValue(const AsyncValue<AuthAccount>& next);

    // The local data check: true at the first kind that has an item (soft-deleted classes, groups,
    // templates and records count; deleted transit tables do not) and when a kind cannot be read,
    // so that a failed read never hides the teacher's data from the collision dialog.
    bool hasAnySyncedCoreData();

    std::optional<QString> lastBootstrappedUserId() const { return lastBootstrappedUserId_; }
    int runningFlows() const { return *runningFlows_; }

signals:
    void changed();
    // Signing out after the pending-deletion question failed; the flow stopped there.
    void accountActionFailed();

private:
    class RunningFlow;

    QCoro::Task<void> runExplicitSignIn(QString userId);
    QCoro::Task<void> runSavedSession(QString userId);
    // True when the account's deletion is pending: the question was asked and the sign-out made
    // (or failed), and the flow stops.
    QCoro::Task<bool> handlePendingDeletion();
    QCoro::Task<void> bootstrapSignedInSession(QString userId);
    QCoro::Task<void> backfillOnlineProfilePhotoIfMissing(QString userId);
    void showOverlay();
    void hideOverlayWithFade();
    void setState(State next);

    AccountSessionBootstrapParts parts_;
    State state_;
    std::optional<QString> previousUserId_;
    std::optional<QString> lastBootstrappedUserId_;
    bool heardFirstChange_ = false;
    std::shared_ptr<int> runningFlows_ = std::make_shared<int>(0);
    std::unique_ptr<PlannedCall> fadeEnd_;
};

}  // namespace sk
