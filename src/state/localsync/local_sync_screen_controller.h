#pragma once

#include "application/errors/any_error.h"
#include "application/localsync/local_sync_discovery.h"
#include "application/localsync/local_sync_qr_ticket.h"
#include "application/localsync/local_sync_review_plan.h"
#include "application/localsync/local_sync_sessions.h"
#include "state/notifications/app_notification_service.h"
#include "domain/common/result.h"
#include "state/providers/kit/async_value.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class Clock;
class LocalSyncScreenServices;
class PlannedCall;
class PostFrameScheduler;
class TimerSource;

// A question the teacher must answer before a flow goes on: the decline and accept buttons, in
// that order.
struct LocalSyncQuestion {
    QString title;
    QString body;
    QString declineLabel;
    QString acceptLabel;

    bool operator==(const LocalSyncQuestion&) const = default;
};

// What the Local Sync controller works with. Clock, timers and frames must outlive it.
struct LocalSyncScreenSeams {
    std::shared_ptr<LocalSyncScreenServices> services;  // none while switched off
    const Clock& clock;
    TimerSource& timers;
    PostFrameScheduler& frames;
    AppNotificationService notifications;
    // Asks through the dialog seam; true for the accept button.
    std::function<bool(const LocalSyncQuestion&)> ask;
    std::function<bool()> malayTexts;
    // This installation's id ("account.device_id"), none when it has none yet.
    std::optional<QString> deviceId;
    bool enabled = false;
};

struct LocalSyncScreenState {
    bool enabled = false;
    std::optional<QString> userId;  // present and not empty while signed in
    std::optional<LocalSyncHostSession> hostSession;
    std::optional<LocalSyncQrTicket> hostQrTicket;
    std::optional<LocalSyncReviewPlan> reviewPlan;
    std::optional<QString> selectedHostSessionId;
    std::optional<QString> hostErrorMessage;
    std::optional<QString> localSyncErrorMessage;
    bool isStartingHost = false;
    bool isStoppingHost = false;
    bool isStartingReceive = false;
    bool isStoppingReceive = false;
    bool isPreparingReview = false;
    bool isStartingLocalSync = false;
    bool isApplyingReview = false;
    LocalSyncReceiveState receive;
    // Loading until the first list; an empty list while not receiving.
    AsyncValue<QList<LocalSyncDiscoveredHost>> discoveredHosts = AsyncValue<QList<LocalSyncDiscoveredHost>>::data({});
    // The pairing code typed for a sender of the list.
    QString typedPairingCode;

    bool signedIn() const { return userId.has_value(); }
    // A plan is kept, or a flow that downloads or imports runs.
    bool isBusy() const { return reviewPlan.has_value() || isPreparingReview || isStartingLocalSync || isApplyingReview; }
    bool remoteFlowRunning() const { return isPreparingReview || isStartingLocalSync; }

    bool operator==(const LocalSyncScreenState&) const = default;
};

// The Local Sync section's state holder on the Sync page: sharing from this device with its QR
// ticket and expiry, receiving with its sender list and pending offers, downloading, reviewing and
// importing a sender's full backup. While switched off it watches nothing, starts no timer and
// refuses every intent. Every flow reports through the notifications and its error texts; after
// each wait it goes on only while the holder lives, except that an import always ends with the
// refresh of what the program shows and the removal of the received file. Main thread only.
class LocalSyncScreenController final : public QObject {
    Q_OBJECT
public:
    explicit LocalSyncScreenController(LocalSyncScreenSeams seams, QObject* parent = nullptr);
    ~LocalSyncScreenController() override;

    const LocalSyncScreenState& state() const { return state_; }
    bool malayTexts() const { return seams_.malayTexts && seams_.malayTexts(); }
    // "Linux device" / "Peranti Linux".
    QString deviceLabel() const;
    const std::optional<QString>& queuedPendingOfferId() const { return queuedPendingOfferId_; }

    // --- Derived values
    bool receiving() const;
    // The receive session has not passed its end (by status or by time).
    bool receiveSessionExpired() const;
    std::optional<LocalSyncDiscoveredHost> selectedHost() const;
    bool typedPairingCodeUsable() const;

    // --- Enabling rules of the cards' buttons
    bool canStartSharing() const;
    bool canRefreshHostQr() const;
    bool canStopSharing() const;
    bool canStartReceiving() const;
    bool canRefreshReceiveQr() const;
    bool canStopReceiving() const;
    bool canUseOffer() const;
    bool canUseSelectedSender() const;
    bool canChangeReview() const;

    // --- Intents
    // The signed-in user's id; none or empty when signed out.
    void setAccount(std::optional<QString> userId);
    QCoro::Task<void> startSharing();
    void refreshHostQr();
    void stopSharing();
    void startReceiving();
    void stopReceiving();
    void selectSender(const QString& sessionId);
    void setTypedPairingCode(const QString& text);
    QCoro::Task<void> startWithSelectedSender();
    QCoro::Task<void> reviewSelectedSender();
    QCoro::Task<void> startFromOffer();
    QCoro::Task<void> reviewOffer();
    void setConflictChoice(const QString& key, LocalSyncConflictChoice choice);
    void discardReview();
    QCoro::Task<void> applyReview();
    // After the frame, starts the queued offer when it is still the pending one and nothing is
    // busy; every flow that holds the page (Sync now too) calls it when it ends.
    void scheduleQueuedPendingOfferAutoStart();

signals:
    void changed();

private:
    struct Remote {
        QStringList endpoints;
        QString pairingCode;
        QString sourceLabel;
    };

    QString text(const char* english, const char* malay) const;
    void setState(LocalSyncScreenState next);
    void updateWatches();
    void takeReceiveState(const AsyncValue<LocalSyncReceiveState>& value);
    void takeDiscoveredHosts(const AsyncValue<QList<LocalSyncDiscoveredHost>>& value);
    void scheduleHostQrTicket(const LocalSyncHostSession& session);
    void scheduleHostExpiry(const LocalSyncHostSession& session);
    QCoro::Task<void> startFromOfferValue(LocalSyncReceiveOffer offer);
    bool refuseExpiredOffer(const LocalSyncReceiveOffer& offer);
    // Downloads and reviews the sender's backup under the flow's flag, ends receiving, then
    // imports it (asking before anything is replaced) or, for a review, asks how to go on.
    QCoro::Task<void> runRemoteFlow(bool LocalSyncScreenState::*running, Remote remote, bool reviewFirst);
    QCoro::Task<void> startRemote(Remote remote) {
        return runRemoteFlow(&LocalSyncScreenState::isStartingLocalSync, std::move(remote), false);
    }
    QCoro::Task<void> reviewRemote(Remote remote) {
        return runRemoteFlow(&LocalSyncScreenState::isPreparingReview, std::move(remote), true);
    }
    // A plan that needs no decision, or whose suggestions the teacher accepts, is imported; else
    // it is kept for the review card.
    QCoro::Task<void> continueReview(LocalSyncReviewPlan plan);
    QCoro::Task<Result<LocalSyncReviewPlan, AnyError>> downloadReviewPlan(Remote remote);
    // Imports the plan at once when it replaces nothing here, else after the teacher confirms; a
    // teacher who would review first finds the plan on the review card.
    QCoro::Task<void> applyAfterConfirmation(LocalSyncReviewPlan plan);
    QCoro::Task<bool> applyLoadedPlan(LocalSyncReviewPlan plan, bool clearPlanOnSuccess, bool restorePlanOnFailure);
    void keepPlanForReview(LocalSyncReviewPlan plan);

    LocalSyncScreenSeams seams_;
    LocalSyncScreenState state_;
    std::optional<QString> queuedPendingOfferId_;
    std::shared_ptr<void> receiveWatch_;
    std::shared_ptr<void> discoveryWatch_;
    std::optional<LocalSyncDiscoveryRequest> watchedRequest_;
    std::unique_ptr<PlannedCall> hostExpiryTimer_;
    std::unique_ptr<PlannedCall> hostQrTicketTimer_;
    std::unique_ptr<PlannedCall> receiveExpiryTimer_;  // shows the receive session's end in time
};

}  // namespace sk
