/*
 * Supplies animations with timer-driven frames and a default pairing of clock and ticker factory.
 */
#include "ui/widgets/scroll/frame_ticker.h"

#include "core/time/clock.h"

namespace sk {

TimerFrameTicker::TimerFrameTicker(QObject* parent) : FrameTicker(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &FrameTicker::frame);
}

void TimerFrameTicker::start() { timer_.start(); }
void TimerFrameTicker::stop() { timer_.stop(); }
bool TimerFrameTicker::isActive() const { return timer_.isActive(); }

AnimationSeams AnimationSeams::system() {
    // Static because the returned seams, and effects made from them, keep only a pointer to it.
    static const SystemClock clock;
    return {&clock, [] { return std::make_unique<TimerFrameTicker>(); }};
}

}  // namespace sk
