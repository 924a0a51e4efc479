#pragma once

#include "state/settings/onboarding_state_notifier.h"
#include "state/settings/startup_preferences_notifier.h"
#include "state/tutorials/guided_tutorial_controller.h"

#include <QObject>

#include <functional>

namespace sk {

// Decides what "/startup" shows: onboarding while it is not completed, and once it is, a single
// hand-over to the start destination of the preferences. The hand-over runs in a queued call
// after the change that allowed it, asks the guided tour for the route (a failure of the tour
// keeps the start destination) and then navigates, replacing the location, only while the
// controller still lives. However often onboarding or the preferences change, one controller
// navigates at most once: by its hand-over, or by `leaveTo`. Main thread only.
class StartupGateController final : public QObject {
    Q_OBJECT
public:
    using TutorialReader = std::function<GuidedTutorialController&()>;
    using Navigate = std::function<void(const QString& route)>;

    // The notifiers must outlive the controller; `tutorial` is read at the hand-over.
    StartupGateController(OnboardingStateNotifier& onboarding, StartupPreferencesNotifier& preferences,
                          TutorialReader tutorial, Navigate navigate, QObject* parent = nullptr);

    // Whether the gate shows onboarding (else a progress indicator while it hands over).
    bool showsOnboarding() const { return !onboarding_.state().completed; }
    bool handOverScheduled() const { return scheduled_; }

    // Navigates to the route now, in place of the hand-over: the flow that finished onboarding
    // leaves "/startup" itself, so the hand-over its completion scheduled navigates nowhere.
    void leaveTo(const QString& route);

Q_SIGNALS:
    void changed();

private:
    void update();
    QCoro::Task<> handOver(QString route);

    OnboardingStateNotifier& onboarding_;
    StartupPreferencesNotifier& preferences_;
    TutorialReader tutorial_;
    Navigate navigate_;
    bool scheduled_ = false;
    bool left_ = false;
};

}  // namespace sk
