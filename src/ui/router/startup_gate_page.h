#pragma once

#include "state/startup/startup_gate_controller.h"

#include <QStackedWidget>

#include <functional>
#include <memory>

namespace sk {

// The page of "/startup": onboarding while the gate controller says so, else a busy indicator
// while the controller hands over to the start destination. The onboarding page is made the
// first time it must show, so a start that goes straight to the shell never builds it.
class StartupGatePage final : public QStackedWidget {
    Q_OBJECT
public:
    using MakeOnboarding = std::function<QWidget*(StartupGateController& controller)>;

    // `makeOnboarding` makes the onboarding page (owned by the gate page from then on) for the
    // gate's own controller.
    StartupGatePage(std::unique_ptr<StartupGateController> controller, MakeOnboarding makeOnboarding,
                    QWidget* parent = nullptr);

    StartupGateController& controller() const { return *controller_; }
    // Null until onboarding showed.
    QWidget* onboarding() const { return onboarding_; }

private:
    void showState();
    void addBusyBar();

    std::unique_ptr<StartupGateController> controller_;
    MakeOnboarding makeOnboarding_;
    QWidget* onboarding_ = nullptr;
    QWidget* handingOver_;
};

}  // namespace sk
