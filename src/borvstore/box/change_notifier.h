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
    // While one lives, the events emitted are held back, then handed to the dispatcher as one
    // delivery, in emission order, as it ends: a change of thousands of keys costs one delivery
    // rather than one each. Each event still reaches only the listeners it would have alone.
    class Batch {
    public:
        explicit Batch(ChangeNotifier& notifier);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ChangeNotifier& notifier_;
    };

    explicit ChangeNotifier(EventDispatcher dispatcher);
    ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier&) = delete;
    ChangeNotifier& operator=(const ChangeNotifier&) = delete;

    // An event for the frame: its value, or deletedValue for a deletion.
    void notify(const Frame& frame, const Value& deletedValue);
    void emit(BoxEvent event);
    // All events, or only those of one key. The listener must outlive the subscription.
    [[nodiscard]] Subscription watch(ChangeListener& listener, std::optional<Key> key = std::nullopt);
    // Ends the channel: each listener gets onWatchClosed after the events already emitted.
    void close();
    bool isClosed() const;
    // Whether an event of the key emitted now would reach anyone.
    bool isWatched(const Key& key) const;

private:
    struct Held;
    void deliver(std::vector<Held> events);

    std::shared_ptr<Subscription::Channel> channel_;
    int batches_ = 0;                          // Batch objects alive
    std::unique_ptr<std::vector<Held>> held_;  // what they hold back
};

}  // namespace borv
