/*
 * Change events reach their watchers in two steps: emit fixes the ids of the recipients at once,
 * and deliver hands event and ids to the dispatcher, where each id is looked up again before its
 * listener is called. The notifier and the pending deliveries own the shared Channel, while a
 * Subscription refers to it weakly and so may outlive it. close refuses new events and watches
 * immediately, but leaves the watchers registered until its own delivery runs.
 */
#include "borvstore/box/change_notifier.h"

#include <vector>

namespace borv {

struct Subscription::Channel {
    struct Watcher {
        ChangeListener* listener;
        std::optional<Key> key;
    };
    EventDispatcher dispatcher;
    std::map<std::uint64_t, Watcher> watchers;
    // Ids are not reused, so a pending delivery cannot reach a watcher added after its event was
    // emitted; 0 is left to the empty Subscription.
    std::uint64_t nextId = 1;
    bool closed = false;

    std::vector<std::uint64_t> watchersOf(const Key& key) const {
        std::vector<std::uint64_t> ids;
        for (const auto& [id, watcher] : watchers) {
            if (!watcher.key || *watcher.key == key) ids.push_back(id);
        }
        return ids;
    }
};

Subscription::Subscription(Subscription&& other) noexcept
    : channel_(std::move(other.channel_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old watch ends first: with its id overwritten, nothing could remove its watcher any
        // more.
        cancel();
        channel_ = std::move(other.channel_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::cancel() {
    if (auto channel = channel_.lock()) channel->watchers.erase(id_);
    channel_.reset();
}

bool Subscription::isActive() const {
    const auto channel = channel_.lock();
    return channel && channel->watchers.contains(id_);
}

ChangeNotifier::ChangeNotifier(EventDispatcher dispatcher)
    : channel_(std::make_shared<Subscription::Channel>()) {
    channel_->dispatcher = std::move(dispatcher);
}

ChangeNotifier::~ChangeNotifier() = default;

void ChangeNotifier::notify(const Frame& frame, const Value& deletedValue) {
    emit(BoxEvent{frame.key, frame.deleted ? deletedValue : frame.value.value_or(Value()), frame.deleted});
}

bool ChangeNotifier::isWatched(const Key& key) const {
    if (channel_->closed) return false;
    for (const auto& [id, watcher] : channel_->watchers) {
        if (!watcher.key || *watcher.key == key) return true;
    }
    return false;
}

struct ChangeNotifier::Held {
    BoxEvent event;
    std::vector<std::uint64_t> recipients;
};

ChangeNotifier::Batch::Batch(ChangeNotifier& notifier) : notifier_(notifier) { ++notifier_.batches_; }

ChangeNotifier::Batch::~Batch() {
    // Batches nest: with two alive, the inner one's end brings the count to 1 and sends nothing,
    // and the outer one's end delivers what both held.
    if (--notifier_.batches_ > 0 || !notifier_.held_) return;
    std::vector<Held> held = std::move(*notifier_.held_);
    // Emptied before the delivery, so that a later batch starts with a list of its own.
    notifier_.held_.reset();
    notifier_.deliver(std::move(held));
}

void ChangeNotifier::emit(BoxEvent event) {
    if (channel_->closed) return;
    std::vector<std::uint64_t> recipients = channel_->watchersOf(event.key);
    if (recipients.empty()) return;
    if (batches_ > 0) {
        if (!held_) held_ = std::make_unique<std::vector<Held>>();
        held_->push_back(Held{std::move(event), std::move(recipients)});
        return;
    }
    std::vector<Held> one;
    one.push_back(Held{std::move(event), std::move(recipients)});
    deliver(std::move(one));
}

void ChangeNotifier::deliver(std::vector<Held> events) {
    // The delivery keeps the channel alive, so a box closed meanwhile still delivers what it emitted.
    channel_->dispatcher([channel = channel_, events = std::move(events)] {
        for (const Held& held : events) {
            for (std::uint64_t id : held.recipients) {
                // Looked up for each call, since a listener called earlier in this loop may have
                // cancelled this watch.
                const auto found = channel->watchers.find(id);
                if (found != channel->watchers.end()) found->second.listener->onBoxEvent(held.event);
            }
        }
    });
}

Subscription ChangeNotifier::watch(ChangeListener& listener, std::optional<Key> key) {
    if (channel_->closed) return Subscription();
    const std::uint64_t id = channel_->nextId++;
    channel_->watchers.emplace(id, Subscription::Channel::Watcher{&listener, std::move(key)});
    return Subscription(channel_, id);
}

void ChangeNotifier::close() {
    if (channel_->closed) return;
    channel_->closed = true;
    channel_->dispatcher([channel = channel_] {
        // Moved out before the calls: a listener that cancels its subscription in onWatchClosed
        // then erases from the emptied map, not from the one being iterated.
        auto watchers = std::move(channel->watchers);
        channel->watchers.clear();
        for (const auto& [id, watcher] : watchers) watcher.listener->onWatchClosed();
    });
}

bool ChangeNotifier::isClosed() const { return channel_->closed; }

}  // namespace borv
