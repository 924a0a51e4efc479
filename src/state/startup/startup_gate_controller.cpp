/*
 * Keeps the start gate on onboarding until it is completed, then leaves it once. A change in
 * either notifier runs the same check, and the constructor runs it once itself for a state that is
 * already complete. Two flags record the progress: one is set when the hand-over is queued, the
 * other when a navigation is made.
 */
#include "state/startup/startup_gate_controller.h"

#include <QPointer>
#include <QTimer>

namespace sk {

StartupGateController::StartupGateController(OnboardingStateNotifier& onboarding,
                                             StartupPreferencesNotifier& preferences, TutorialReader tutorial,
                                             Navigate navigate, QObject* parent)
    : QObject(parent), onboarding_(onboarding), preferences_(preferences), tutorial_(std::move(tutorial)),
      navigate_(std::move(navigate)) {
    connect(&onboarding_, &ProviderState::changed, this, &StartupGateController::update);
    connect(&preferences_, &ProviderState::changed, this, &StartupGateController::update);
    update();
}

void StartupGateController::leaveTo(const QString& route) {
    if (left_) return;
    left_ = true;
    navigate_(route);
}

void StartupGateController::update() {
    if (!showsOnboarding() && !scheduled_ && !left_) {
        scheduled_ = true;
        // The preferences as they are now decide, also when they change before the call runs.
        const QString route = startupRouteForPreferences(preferences_.state());
        // The timer has this object as its context, so a controller destroyed before the event
        // loop turns never runs the call.
        QTimer::singleShot(0, this, [this, route] { handOver(route); });
    }
    Q_EMIT changed();
}

QCoro::Task<> StartupGateController::handOver(QString route) {
    QPointer<StartupGateController> self(this);
    QString target = route;
    try {
        GuidedTutorialController& tutorial = tutorial_();
        auto resolving = tutorial.resolveStartupRoute(route);
        target = co_await resolving;
    } catch (...) {
        // The tour never stops the start; the start destination stands.
        target = route;
    }
    // `leaveTo` may have navigated during the wait, so the flag is tested again.
    if (self && !self->left_) {
        left_ = true;
        navigate_(target);
    }
}

}  // namespace sk
