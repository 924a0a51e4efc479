/*
 * Ties the restore banner to the state of the session controller. watch() stores the controller,
 * and from then on each change it signals leads to followController(), which shows, fades or hides
 * the banner. Separately, afterWindowShows() lets a caller wait for the main window, fed by an
 * event filter that turns the window's show event into a signal.
 */
#include "ui/root/account_session_bootstrap_gate.h"

#include "state/settings/ordered_loop_index.h"
#include "ui/loading/form_title_splash_loaders.h"
#include "ui/root/account_gate_texts.h"
#include "ui/root/restore_banner.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace sk {
namespace {

// One loop for every gate of the process: the first gate of a run shows loader 0.
OrderedLoopIndex& startupLoaderLoop() {
    static OrderedLoopIndex loop;
    return loop;
}

}  // namespace

// The index must be initialised before the banner, which is built with it; the order of the
// members in the class ensures this.
AccountSessionBootstrapGate::AccountSessionBootstrapGate(const AnimationSeams& seams, QWidget* parent)
    : PassThroughHost(QStringLiteral("AccountSessionBootstrapGate"), parent),
      loaderIndex_(startupLoaderLoop().next(kFormTitleSplashLoaderCount)),
      banner_(new RestoreBanner(loaderIndex_, seams, this)) {
    banner_->hide();
}

AccountSessionBootstrapGate::~AccountSessionBootstrapGate() = default;

void AccountSessionBootstrapGate::watch(std::unique_ptr<AccountSessionBootstrapController> controller,
                                        std::optional<AppNotificationService> notifications) {
    controller_ = std::move(controller);
    if (notifications) notifications_.emplace(*notifications);
    connect(controller_.get(), &AccountSessionBootstrapController::changed, this,
            &AccountSessionBootstrapGate::followController);
    connect(controller_.get(), &AccountSessionBootstrapController::accountActionFailed, this, [this] {
        if (notifications_) notifications_->showError(AccountGateTexts::accountActionFailed());
    });
    // The controller may already be in a state that needs the banner, so its state is read once
    // here without waiting for a signal.
    followController();
}

void AccountSessionBootstrapGate::followController() {
    const AccountSessionBootstrapController::State& state = controller_->state();
    if (!state.overlayShown) {
        banner_->hide();
        return;
    }
    // A hidden banner appears at its opacity at once; one already showing fades to the new value
    // instead of jumping.
    if (banner_->isHidden()) {
        banner_->showAt(state.overlayOpacity);
    } else {
        banner_->fadeTo(state.overlayOpacity);
    }
}

QCoro::Task<void> AccountSessionBootstrapGate::afterWindowShows() {
    QPointer<AccountSessionBootstrapGate> self(this);
    if (!window()->isVisible()) {
        // The filter is installed at most once, however often this is awaited before the window
        // shows.
        if (!filteringWindow_) {
            window()->installEventFilter(this);
            filteringWindow_ = true;
        }
        co_await qCoro(this, &AccountSessionBootstrapGate::windowShown);
    }
    // After the frame that shows the window.
    QTimer turn;
    // The timer lives in the coroutine's frame and so outlasts the wait; with a timeout of 0 it
    // fires on a later pass of the event loop.
    turn.setSingleShot(true);
    turn.start(0);
    co_await qCoro(&turn, &QTimer::timeout);
    if (!self) co_return;
}

bool AccountSessionBootstrapGate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Show) Q_EMIT windowShown();
    return PassThroughHost::eventFilter(watched, event);
}

void AccountSessionBootstrapGate::resizeEvent(QResizeEvent* event) {
    PassThroughHost::resizeEvent(event);
    if (!banner_->isHidden()) {
        banner_->placeInParent();
        banner_->raise();
    }
}

}  // namespace sk
