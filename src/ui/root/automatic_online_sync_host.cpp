/*
 * Turns Qt events and account changes into calls to the sync controller. watch() stores the seams,
 * takes the current user as the baseline and queues startBootstrap(); until that has run, neither
 * lifecycle nor account changes are forwarded. Later, window and application events lead to
 * forwardLifecycle(), and the account signal to onAuthAccountChanged(). Both compare with the last
 * value kept and pass on nothing when it is the same.
 */
#include "ui/root/automatic_online_sync_host.h"

#include "state/providers/kit/provider_state.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace sk {

AutomaticOnlineSyncHost::AutomaticOnlineSyncHost(QWidget* parent)
    : PassThroughHost(QStringLiteral("AutomaticOnlineSyncHost"), parent) {}

std::optional<QString> AutomaticOnlineSyncHost::resolvedSyncUserId(const AsyncValue<AuthAccount>& account) {
    if (!account.hasData() || !account.data().userId) return std::nullopt;
    const QString id = account.data().userId->trimmed();
    // An id of spaces alone counts as no user, as a missing one does.
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

void AutomaticOnlineSyncHost::watch(AutomaticOnlineSyncHostSeams seams) {
    seams_.emplace(std::move(seams));
    // The previous state before any change counts as the signed-out account.
    previousUserId_.reset();
    if (seams_->authAccountChanges)
        authConnection_ = connect(seams_->authAccountChanges, &ProviderState::changed, this,
                                  &AutomaticOnlineSyncHost::onAuthAccountChanged);
    if (seams_->authAccount) previousUserId_ = resolvedSyncUserId(seams_->authAccount());
    // On the application object the filter also sees the events of other widgets, so eventFilter()
    // picks out those of the application and this window.
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, &AutomaticOnlineSyncHost::startBootstrap);
}

void AutomaticOnlineSyncHost::startBootstrap() {
    if (bootstrapStarted_ || !seams_) return;
    bootstrapStarted_ = true;
    if (seams_->bootstrap) seams_->bootstrap();
    forwardLifecycle();
}

void AutomaticOnlineSyncHost::onAuthAccountChanged() {
    const std::optional<QString> next = seams_->authAccount ? resolvedSyncUserId(seams_->authAccount()) : std::nullopt;
    const bool changed = next != previousUserId_;
    // Stored before the checks below, so a change held back by one of them is not reported later.
    // On a sign-out `next` is empty and the interactive sign-in check is passed over.
    previousUserId_ = next;
    if (!bootstrapStarted_ || !changed) return;
    if (next && seams_->interactiveSignInInProgressFor && seams_->interactiveSignInInProgressFor(*next)) return;
    if (seams_->sessionBootstrapInProgress && seams_->sessionBootstrapInProgress()) return;
    if (seams_->accessContextChanged) seams_->accessContextChanged();
}

bool AutomaticOnlineSyncHost::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ApplicationStateChange:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide:
            // Queued because a filter runs before the event reaches its target; the state is read
            // after the event has been handled.
            if (watched == qApp || watched == window()) QTimer::singleShot(0, this, &AutomaticOnlineSyncHost::forwardLifecycle);
            break;
        default: break;
    }
    return PassThroughHost::eventFilter(watched, event);
}

void AutomaticOnlineSyncHost::forwardLifecycle() {
    if (!seams_ || !bootstrapStarted_) return;
    const QWidget* shown = window();
    const Qt::ApplicationState application = QGuiApplication::applicationState();
    const bool foreground = shown && shown->isVisible() && !shown->isMinimized() &&
                            (application == Qt::ApplicationActive || application == Qt::ApplicationInactive);
    const AppLifecycleState next = foreground ? AppLifecycleState::resumed : AppLifecycleState::hidden;
    if (lifecycle_ == next) return;
    const bool first = !lifecycle_;
    // Recorded even when not forwarded: a first resumed is kept silently, while a first hidden
    // goes on to the controller.
    lifecycle_ = next;
    // The controller starts in the foreground: only a real change reaches it.
    if (first && next == AppLifecycleState::resumed) return;
    if (seams_->lifecycleChanged) seams_->lifecycleChanged(next);
}

}  // namespace sk
