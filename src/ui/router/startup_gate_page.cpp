#include "ui/router/startup_gate_page.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace sk {

StartupGatePage::StartupGatePage(std::unique_ptr<StartupGateController> controller, QWidget* onboarding,
                                 QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)), onboarding_(onboarding), handingOver_(new QWidget) {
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
    addWidget(onboarding_);
    addWidget(handingOver_);
    connect(controller_.get(), &StartupGateController::changed, this, &StartupGatePage::showState);
    showState();
}

void StartupGatePage::showState() { setCurrentWidget(controller_->showsOnboarding() ? onboarding_ : handingOver_); }

}  // namespace sk
