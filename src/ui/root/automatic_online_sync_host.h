#pragma once

#include "application/account/auth_account.h"
#include "state/providers/kit/async_value.h"
#include "state/sync/automatic_online_sync_controller.h"
#include "ui/root/pass_through_host.h"

#include <QMetaObject>

#include <functional>
#include <optional>

namespace sk {

class ProviderState;

// What the host forwards to and reads, all outliving the host: the controller's three entry
// points, the auth account with the object that announces its changes, and the two sign-in
// flows that keep a sign-in change from the controller while they set a session up.
struct AutomaticOnlineSyncHostSeams {
    std::function<void()> bootstrap;
    std::function<void(AppLifecycleState)> lifecycleChanged;
    std::function<void()> accessContextChanged;
    std::function<AsyncValue<AuthAccount>()> authAccount;
    ProviderState* authAccountChanges = nullptr;
    std::function<bool(const QString& userId)> interactiveSignInInProgressFor;
    std::function<bool()> sessionBootstrapInProgress;
};

// The root chain's host of automatic online sync: the only bridge between the desktop and the
// controller. After the first frame (a queued call once the window shows) it starts the
// controller's bootstrap, once; it forwards every change of the program's lifecycle (resumed while
// the window is shown and not minimised, hidden otherwise); and it tells the controller when the
// signed-in user changes, unless the bootstrap has not started, an interactive sign-in of that
// user or the account session gate is still setting the session up. A change of other account
// fields is no change here. Draws nothing of its own.
class AutomaticOnlineSyncHost final : public PassThroughHost {
    Q_OBJECT
public:
    explicit AutomaticOnlineSyncHost(QWidget* parent = nullptr);

    // Starts watching; the bootstrap follows after the first frame.
    void watch(AutomaticOnlineSyncHostSeams seams);
    bool bootstrapStarted() const { return bootstrapStarted_; }
    // The lifecycle last forwarded.
    std::optional<AppLifecycleState> lifecycle() const { return lifecycle_; }

    // The trimmed user id of an account in a data state; none otherwise.
    static std::optional<QString> resolvedSyncUserId(const AsyncValue<AuthAccount>& account);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startBootstrap();
    void onAuthAccountChanged();
    void forwardLifecycle();

    std::optional<AutomaticOnlineSyncHostSeams> seams_;
    bool bootstrapStarted_ = false;
    std::optional<QString> previousUserId_;
    std::optional<AppLifecycleState> lifecycle_;
    QMetaObject::Connection authConnection_;
};

}  // namespace sk
