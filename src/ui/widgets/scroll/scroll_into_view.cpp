/*
 * Moves a scroll area's vertical bar along an easing curve until a chosen widget sits where the
 * alignment asks. start() records the bar's value and the clock time and starts the ticker, whose
 * frames call advance(). Progress comes from elapsed time, not from a frame count, so late frames
 * do not lengthen the glide.
 */
#include "ui/widgets/scroll/scroll_into_view.h"

#include "core/time/clock.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

double nowMs(const Clock& clock) { return clock.now().microsecondsSinceEpoch() / 1000.0; }

}  // namespace

ScrollIntoView::ScrollIntoView(QScrollArea* area, const AnimationSeams& seams)
    : QObject(area), area_(area), clock_(seams.clock), ticker_(seams.makeTicker()) {
    connect(ticker_.get(), &FrameTicker::frame, this, &ScrollIntoView::advance);
}

int ScrollIntoView::targetValue(const QScrollArea& area, const QWidget& target, double alignment) {
    const QScrollBar* bar = area.verticalScrollBar();
    const QWidget* content = area.widget();
    if (!content) return bar->value();
    // With the target's top at 500, a viewport of 400 and a target of 100, alignment 0.5 gives 500
    // - 0.5 * 300 = 350.
    const int top = target.mapTo(content, QPoint(0, 0)).y();
    const double room = area.viewport()->height() - target.height();
    const int wanted = int(std::lround(top - alignment * room));
    return std::clamp(wanted, bar->minimum(), bar->maximum());
}

void ScrollIntoView::start(QWidget* target, double alignment, int durationMs, QEasingCurve curve) {
    if (!area_ || !target) return;
    target_ = target;
    alignment_ = alignment;
    // advance() divides by this, so a duration of 0 becomes 1 ms.
    durationMs_ = std::max(durationMs, 1);
    curve_ = std::move(curve);
    from_ = area_->verticalScrollBar()->value();
    startMs_ = nowMs(*clock_);
    ticker_->start();
    advance();
}

void ScrollIntoView::advance() {
    if (!area_ || !target_) {
        ticker_->stop();
        return;
    }
    const double progress = std::clamp((nowMs(*clock_) - startMs_) / durationMs_, 0.0, 1.0);
    // The target is measured on every frame: the content may still be laying out.
    const int to = targetValue(*area_, *target_, alignment_);
    area_->verticalScrollBar()->setValue(int(std::lround(from_ + (to - from_) * curve_.valueForProgress(progress))));
    if (progress < 1.0) return;
    // Stopping comes before the signal, so a slot that calls start() keeps its new glide running.
    ticker_->stop();
    Q_EMIT finished();
}

}  // namespace sk
