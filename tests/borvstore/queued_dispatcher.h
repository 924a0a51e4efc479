#pragma once

#include "borvstore/box/change_notifier.h"

#include <deque>
#include <functional>

namespace borv::test {

// Holds change deliveries until the test runs them, as the event loop would.
class QueuedDispatcher {
public:
    EventDispatcher dispatcher() {
        return [this](std::function<void()> delivery) { queue_.push_back(std::move(delivery)); };
    }
    void runAll() {
        while (!queue_.empty()) {
            auto delivery = std::move(queue_.front());
            queue_.pop_front();
            delivery();
        }
    }
    std::size_t pending() const { return queue_.size(); }

private:
    std::deque<std::function<void()>> queue_;
};

}  // namespace borv::test
