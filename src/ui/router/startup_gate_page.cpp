#include "ui/router/startup_gate_page.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace sk {

StartupGatePage::StartupGatePage(std::unique_ptr<StartupGateController> controller, MakeOnboarding makeOnboarding,
                                 QWidget* parent)
    : QStackedWidget(parent), controller_(std::move(controller)), makeOnboarding_(std::move(makeOnboarding)),
      handingOver_(new QWidget) {
    setObjectName(QStringLiteral("StartupGateScreen"));
    auto* layout = new QVBoxLayout(handingOver_);
    layout->addStretch();
    layout->addStretch();
    addWidget(handingOver_);
    connect(controller_.get(), &StartupGateController::changed, this, &StartupGatePage::showState);
    showState();
    // The busy bar's height comes from its font, which no text of the shell shares: measured here,
    // it would make a font of its own for every start. The controller asked for its hand-over
    // before this call, so a start that goes straight on has hidden the page by then and the bar
    // is never laid out; a page that stays gets it before its first frame, which the window paints
    // only after the calls queued before it.
    QMetaObject::invokeMethod(this, &StartupGatePage::addBusyBar, Qt::QueuedConnection);
}

void StartupGatePage::addBusyBar() {
    auto* busy = new QProgressBar;
    busy->setObjectName(QStringLiteral("StartupGateProgress"));
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    auto* layout = static_cast<QVBoxLayout*>(handingOver_->layout());
    layout->insertWidget(1, busy, 0, Qt::AlignCenter);
    // Shown and placed now rather than at the next turn, which could come after a frame.
    if (handingOver_->isVisible()) {
        busy->show();
        layout->activate();
    }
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
