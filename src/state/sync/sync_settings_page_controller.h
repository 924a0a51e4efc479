#pragma once

#include "application/account/auth_account.h"
#include "application/sync/automatic_online_sync_state.h"
#include "application/sync/online_sync_status.h"
#include "state/notifications/app_notification_service.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// What the sync settings page reads and runs: the account, automatic sync's state and its four
// operations, the server's status, and the local sync switch. `follow` calls its argument after
// each change of any of them until the hold it returns goes.
struct SyncSettingsPageInputs {
    std::function<AsyncValue<AuthAccount>()> account;
    std::function<AutomaticOnlineSyncState()> automaticSync;
    std::function<AsyncValue<std::optional<OnlineSyncStatus>>()> status;
    std::function<void()> invalidateStatus;
    std::function<QCoro::Task<AutomaticOnlineSyncRunResult>()> runSyncNow;
    std::function<QCoro::Task<void>()> refreshState;
    std::function<QCoro::Task<void>(bool enabled)> setAutomaticSyncEnabled;
    std::function<QCoro::Task<void>()> clearRecentActivity;
    std::function<std::shared_ptr<void>(std::function<void()> onChange)> follow;
    // Whether the texts are the Malay ones.
    std::function<bool()> malayTexts;
    bool localSyncEnabled = false;
};

// The server's status as the page shows it: loading until the first value, then the value (none
// while signed out), kept through a later reload and through a later failure, which is then
// flagged; the error's message only when no value was ever there.
struct SyncSettingsStatusView {
    bool loading = true;
    std::optional<QString> errorMessage;
    bool hasValue = false;
    std::optional<OnlineSyncStatus> value;
    bool cachedAfterFailure = false;

    bool operator==(const SyncSettingsStatusView&) const = default;
};

enum class SyncSettingsAccess { loading, signedOut, signedIn };

struct SyncSettingsPageState {
    SyncSettingsAccess access = SyncSettingsAccess::loading;
    std::optional<QString> userId;  // while signed in
    AutomaticOnlineSyncState automaticSync;
    SyncSettingsStatusView status;
    bool localSyncEnabled = false;
    // A local sync flow that holds the page; nothing sets it while local sync is switched off.
    bool localSyncBusy = false;

    // The switch row and the buttons of the online card.
    bool automaticSwitchEnabled() const { return !localSyncBusy; }
    bool onlineCycleRunning() const {
        return automaticSync.phase == AutomaticOnlineSyncPhase::checkingAccess ||
               automaticSync.phase == AutomaticOnlineSyncPhase::syncing;
    }
    bool syncNowEnabled() const { return !onlineCycleRunning() && !localSyncBusy; }
    bool refreshEnabled() const { return !onlineCycleRunning(); }

    bool operator==(const SyncSettingsPageState&) const = default;
};

// The sync settings page's state holder. Its intents report to the teacher through the
// notifications; nothing is reported once the holder has gone (the page closed). Main thread only.
class SyncSettingsPageController final : public QObject {
    Q_OBJECT
public:
    SyncSettingsPageController(SyncSettingsPageInputs inputs, AppNotificationService notifications,
                               QObject* parent = nullptr);
    ~SyncSettingsPageController() override;

    const SyncSettingsPageState& state() const { return state_; }
    bool malayTexts() const { return inputs_.malayTexts && inputs_.malayTexts(); }

    // One forced cycle; the status is read again and one notification tells how it ended.
    QCoro::Task<void> syncOnlineNow();
    // The status read again and automatic sync's state refreshed; nothing is told.
    QCoro::Task<void> refreshOnlineSyncState();
    // A refusal is told, and the switch keeps showing automatic sync's own value.
    QCoro::Task<void> setAutomaticOnlineSyncEnabled(bool enabled);
    QCoro::Task<void> clearActivity();
    // Whether a local sync flow holds the page.
    void setLocalSyncBusy(bool busy);

signals:
    void changed();

private:
    void readInputs();
    QString text(const char* english, const char* malay) const;

    SyncSettingsPageInputs inputs_;
    AppNotificationService notifications_;
    SyncSettingsPageState state_;
    std::shared_ptr<void> followed_;
};

}  // namespace sk
