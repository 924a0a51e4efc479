#include "core/time/timer_source.h"

#include <QTimer>

#include <memory>

namespace sk {
namespace {

class TimerCall final : public PlannedCall {
public:
    TimerCall(std::chrono::milliseconds delay, std::function<void()> call)
        : timer_(new QTimer), running_(std::make_shared<bool>(false)) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, timer_, [running = running_, call = std::move(call)] {
            *running = true;
            call();
            *running = false;
        });
        timer_->start(delay);
    }

    // The call may be running right now, inside the timer's own signal: the timer is then stopped
    // and cut off at once and deleted once control is back in the event loop. Otherwise it goes at
    // once, so that replacing a waiting call (as every keystroke of a debounced save does) posts
    // nothing to the event loop.
    ~TimerCall() override {
        if (!*running_) {
            delete timer_;
            return;
        }
        timer_->stop();
        QObject::disconnect(timer_, nullptr, nullptr, nullptr);
        timer_->deleteLater();
    }

    TimerCall(const TimerCall&) = delete;
    TimerCall& operator=(const TimerCall&) = delete;

private:
    QTimer* timer_;
    // Shared with the connected call, which outlives this handle when the call destroys it.
    std::shared_ptr<bool> running_;
};

}  // namespace

std::unique_ptr<PlannedCall> EventLoopTimerSource::callAfter(std::chrono::milliseconds delay,
                                                              std::function<void()> call) {
    return std::make_unique<TimerCall>(delay, std::move(call));
}

}  // namespace sk
