#pragma once

#include "borvstore/binary/frame.h"
#include "borvstore/box/box_event.h"
#include "borvstore/box/change_listener.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace borv {

// Runs a delivery later, in order: the data layer posts it to the Qt event loop; tests queue it.
using EventDispatcher = std::function<void(std::function<void()> delivery)>;

// A watch; destroying it (or calling cancel) stops the deliveries to its listener.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { cancel(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void cancel();
    bool isActive() const;

private:
    friend class ChangeNotifier;
    struct Channel;
    Subscription(std::weak_ptr<Channel> channel, std::uint64_t id) : channel_(std::move(channel)), id_(id) {}
    std::weak_ptr<Channel> channel_;
    std::uint64_t id_ = 0;
};

// The broadcast channel of one box's change events. Every event goes through the dispatcher, in
// emission order, to the listeners that watched when it was emitted and still watch when it is
// delivered; there is no replay. Main thread only.
class ChangeNotifier {
public:
    explicit ChangeNotifier(EventDispatcher dispatcher);
    ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // An event for the frame: its value, or for a deletion the value of the frame it displaced
    // (none when it displaced none). The value is copied only when someone watches the key.
    void notify(const Frame& frame, const Frame* displaced);
    void emit(BoxEvent event);
    // All events, or only those of one key. The listener must outlive the subscription.
    [[nodiscard]] Subscription watch(ChangeListener& listener, std::optional<Key> key = std::nullopt);
    // Ends the channel: each listener gets onWatchClosed after the events already emitted.
    void close();
    bool isClosed() const;

private:
    void deliver(std::vector<std::uint64_t> recipients, BoxEvent event);

    std::shared_ptr<Subscription::Channel> channel_;
};

}  // namespace borv
