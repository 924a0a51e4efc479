/*
 * Runs a one-time animation off a clock: starting notes the time, each tick recomputes the elapsed
 * milliseconds and requests a repaint, and painting reads that value back per item. Because
 * progress is measured and not counted in ticks, late frames do not slow it down.
 */
#include "ui/lists/modular_list_entry.h"

#include "core/time/clock.h"

#include <QWidget>

#include <algorithm>

namespace sk {

ModularListEntry::ModularListEntry(QWidget& viewport, const AnimationSeams& seams)
    : QObject(&viewport), viewport_(&viewport), clock_(seams.clock), ticker_(seams.makeTicker()) {
    connect(ticker_.get(), &FrameTicker::frame, this, &ModularListEntry::step);
}

void ModularListEntry::start(int count, const StaggeredEntry& entry, int columnCount) {
    if (started_) return;
    started_ = true;
    entry_ = entry;
    count_ = count;
    columns_ = std::max(1, columnCount);
    // An empty list has used up its one start by now, so items arriving later get the default
    // frame.
    if (count_ <= 0) return;
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    elapsedMs_ = 0;
    ticker_->start();
}

bool ModularListEntry::isRunning() const { return ticker_->isActive(); }

StaggeredEntry::Frame ModularListEntry::frameFor(int index) const {
    if (!started_ || index >= count_) return {};
    const int position = columns_ > 1 ? staggeredGridPosition(index, columns_) : index;
    return entry_.frameAt(position, elapsedMs_);
}

void ModularListEntry::step() {
    elapsedMs_ = double(clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000.0;
    if (viewport_) viewport_->update();
    // Looks for the largest position, since a diagonal wave can reach a short last row before the
    // end of the row above.
    int lastPosition = 0;
    for (int index = 0; index < count_; ++index)
        lastPosition = std::max(lastPosition, columns_ > 1 ? staggeredGridPosition(index, columns_) : index);
    if (elapsedMs_ >= entry_.settledAtMs(lastPosition)) ticker_->stop();
}

}  // namespace sk
