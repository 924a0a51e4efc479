#pragma once

#include "state/startup/startup_gate_controller.h"

#include <QStackedWidget>

#include <memory>

namespace sk {

// The page of "/startup": onboarding while the gate controller says so, else a busy indicator
// while the controller hands over to the start destination.
class StartupGatePage final : public QStackedWidget {
    Q_OBJECT
public:
    // `onboarding` is the onboarding page (owned by the gate page from here on).
    StartupGatePage(std::unique_ptr<StartupGateController> controller, QWidget* onboarding,
                    QWidget* parent = nullptr);

    StartupGateController& controller() const { return *controller_; }

private:
    void showState();

    std::unique_ptr<StartupGateController> controller_;
    QWidget* onboarding_;
    QWidget* handingOver_;
};

}  // namespace sk
