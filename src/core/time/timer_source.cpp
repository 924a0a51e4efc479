#include "core/time/timer_source.h"

#include <QTimer>

namespace sk {
namespace {

class TimerCall final : public PlannedCall {
public:
    TimerCall(std::chrono::milliseconds delay, std::function<void()> call) : timer_(new QTimer) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(call));
        timer_->start(delay);
    }

    // The call may be running right now, inside the timer's own signal: the timer is stopped and
    // cut off at once and deleted once control is back in the event loop.
    ~TimerCall() override {
        timer_->stop();
        QObject::disconnect(timer_, nullptr, nullptr, nullptr);
        timer_->deleteLater();
    }

    TimerCall(const TimerCall&) = delete;
    TimerCall& operator=(const TimerCall&) = delete;

private:
    QTimer* timer_;
};

}  // namespace

std::unique_ptr<PlannedCall> EventLoopTimerSource::callAfter(std::chrono::milliseconds delay,
                                                              std::function<void()> call) {
    return std::make_unique<TimerCall>(delay, std::move(call));
}

}  // namespace sk
