#include "ui/router/startup_gate_page.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace sk {

StartupGatePage::StartupGatePage(std::unique_ptr<StartupGateController> controller, MakeOnboarding makeOnboarding,
                                 QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)), makeOnboarding_(std::move(makeOnboarding)),
      handingOver_(new QWidget) {
    setObjectName(QStringLiteral("StartupGateScreen"));
    auto* busy = new QProgressBar;
    busy->setObjectName(QStringLiteral("StartupGateProgress"));
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    auto* layout = new QVBoxLayout(handingOver_);
    layout->addStretch();
    layout->addWidget(busy, 0, Qt::AlignCenter);
    layout->addStretch();
    addWidget(handingOver_);
    connect(controller_.get(), &StartupGateController::changed, this, &StartupGatePage::showState);
    showState();
}

void StartupGatePage::showState() {
    if (!controller_->showsOnboarding()) {
        setCurrentWidget(handingOver_);
        return;
    }
    if (!onboarding_) {
        onboarding_ = makeOnboarding_(*controller_);
        addWidget(onboarding_);
    }
    setCurrentWidget(onboarding_);
}

}  // namespace sk
