#pragma once

#include "state/account/account_session_bootstrap_controller.h"
#include "state/notifications/app_notification_service.h"
#include "ui/root/pass_through_host.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

class RestoreBanner;

// The outermost host of the root chain: it shows its child and, over it, the restore banner while
// its controller bootstraps a signed-in session (shown at once, faded out over 280 ms). The loader
// the banner shows is the next of the splash catalog for each gate of a run, the first gate
// showing the first. The controller's work (what follows a sign-in) runs once watch() hands it
// in; the gate ends it when it goes. Main thread only.
class AccountSessionBootstrapGate final : public PassThroughHost {
    Q_OBJECT
public:
    explicit AccountSessionBootstrapGate(const AnimationSeams& seams = AnimationSeams::system(),
                                         QWidget* parent = nullptr);
    ~AccountSessionBootstrapGate() override;

    // Takes the controller (kept for the gate's life) and shows its banner as it changes; a failed
    // sign-out after the pending-deletion question is told through `notifications`.
    void watch(std::unique_ptr<AccountSessionBootstrapController> controller,
               std::optional<AppNotificationService> notifications);

    AccountSessionBootstrapController* controller() const { return controller_.get(); }
    RestoreBanner* banner() const { return banner_; }
    int startupLoaderIndex() const { return loaderIndex_; }

    // Completes after the turn in which the main window is first shown (at once, after a turn of
    // the event loop, when it shows already), so that a dialog opened then has its window.
    QCoro::Task<void> afterWindowShows();

signals:
    void windowShown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followController();

    int loaderIndex_;
    RestoreBanner* banner_;
    std::unique_ptr<AccountSessionBootstrapController> controller_;
    std::optional<AppNotificationService> notifications_;
    bool filteringWindow_ = false;
};

}  // namespace sk
