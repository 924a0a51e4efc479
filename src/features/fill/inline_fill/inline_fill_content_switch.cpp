/*
 * Stacks views and fades in the one that becomes current. showView swaps the view at once and
 * starts the ticker, each frame sets the opacity from the time gone by, and finish removes the
 * effect, either at full progress or when another view cuts in.
 */
#include "features/fill/inline_fill/inline_fill_content_switch.h"

#include "core/time/clock.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QStackedLayout>

#include <algorithm>

namespace sk {
namespace {

double nowMs(const Clock& clock) { return clock.now().microsecondsSinceEpoch() / 1000.0; }

}  // namespace

InlineFillContentSwitch::InlineFillContentSwitch(const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), clock_(seams.clock), ticker_(seams.makeTicker()), stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    connect(ticker_.get(), &FrameTicker::frame, this, &InlineFillContentSwitch::advance);
}

InlineFillContentSwitch::~InlineFillContentSwitch() { ticker_->stop(); }

QWidget* InlineFillContentSwitch::currentView() const { return stack_->currentWidget(); }

void InlineFillContentSwitch::showView(QWidget* view) {
    if (stack_->indexOf(view) < 0) stack_->addWidget(view);
    // The first view put into an empty stack becomes current by itself, so it returns here and
    // shows without a fade.
    if (stack_->currentWidget() == view) return;
    // Ends a fade still running, so the view it belonged to is not left half transparent in the
    // stack.
    finish();
    stack_->setCurrentWidget(view);
    incoming_ = view;
    effect_ = new QGraphicsOpacityEffect(view);
    effect_->setOpacity(0);
    // The view owns the effect from here and deletes it when finish sets none, hence the QPointer.
    view->setGraphicsEffect(effect_);
    startMs_ = nowMs(*clock_);
    ticker_->start();
}

void InlineFillContentSwitch::advance() {
    const double progress = std::min(1.0, (nowMs(*clock_) - startMs_) / kSwitchMs);
    // Ease-out: at 160 of 320 ms the opacity is already 1 - 0.5^3 = 0.875.
    if (effect_) effect_->setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress));
    if (progress >= 1.0) finish();
}

void InlineFillContentSwitch::finish() {
    ticker_->stop();
    // The effect goes with the animation, so the view paints (and is grabbed) as it is.
    if (incoming_ && effect_) incoming_->setGraphicsEffect(nullptr);
    incoming_.clear();
    effect_.clear();
}

}  // namespace sk
