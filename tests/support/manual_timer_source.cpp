/*
 * Keeps planned calls in a list and runs them as the test moves the manual clock. The list owns
 * the calls, while a handle holds a weak reference and marks its call done when destroyed, which
 * cancels it.
 */
#include "support/manual_timer_source.h"

#include <algorithm>

namespace sk::test {

class ManualTimerSource::Handle final : public PlannedCall {
public:
    explicit Handle(std::weak_ptr<Planned> planned) : planned_(std::move(planned)) {}
    ~Handle() override {
        if (const auto planned = planned_.lock()) planned->done = true;
    }

private:
    std::weak_ptr<Planned> planned_;
};

std::unique_ptr<PlannedCall> ManualTimerSource::callAfter(std::chrono::milliseconds delay,
                                                          std::function<void()> call) {
    const Timestamp due = Timestamp::fromMicrosecondsSinceEpoch(clock_.now().microsecondsSinceEpoch() +
                                                               delay.count() * 1000);
    auto planned = std::make_shared<Planned>(Planned{due, std::move(call)});
    planned_.push_back(planned);
    return std::make_unique<Handle>(planned);
}

void ManualTimerSource::advanceMilliseconds(std::int64_t ms) {
    const Timestamp target =
        Timestamp::fromMicrosecondsSinceEpoch(clock_.now().microsecondsSinceEpoch() + ms * 1000);
    // Looks afresh at each turn, as a call may plan or cancel others. Example: in an advance of
    // 100 ms, a call at 30 that plans another 50 ms later has that one run at 80.
    for (;;) {
        std::erase_if(planned_, [](const std::shared_ptr<Planned>& planned) { return planned->done; });
        const auto next = std::min_element(planned_.begin(), planned_.end(), [](const auto& a, const auto& b) {
            return a->due < b->due;
        });
        if (next == planned_.end() || (*next)->due > target) break;
        // Holds its own reference, so the entry outlives its removal from the list if the call
        // advances the timers itself.
        const std::shared_ptr<Planned> due = *next;
        clock_.set(due->due);
        // Marked before the call runs, so that pendingCount() inside it no longer counts it.
        due->done = true;
        due->call();
    }
    clock_.set(target);
}

int ManualTimerSource::pendingCount() const {
    return static_cast<int>(std::count_if(planned_.begin(), planned_.end(),
                                          [](const std::shared_ptr<Planned>& planned) { return !planned->done; }));
}

}  // namespace sk::test
