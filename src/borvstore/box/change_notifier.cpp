#include "borvstore/box/change_notifier.h"

#include <utility>
#include <vector>

namespace borv {

struct Subscription::Channel {
    struct Watcher {
        ChangeListener* listener;
        std::optional<Key> key;
    };
    EventDispatcher dispatcher;
    std::map<std::uint64_t, Watcher> watchers;
    std::uint64_t nextId = 1;
    bool closed = false;

    void addWatchersOf(const Key& key, std::vector<std::uint64_t>& ids) const {
        for (const auto& [id, watcher] : watchers) {
            if (!watcher.key || *watcher.key == key) ids.push_back(id);
        }
    }
};

Subscription::Subscription(Subscription&& other) noexcept
    : channel_(std::move(other.channel_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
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

void ChangeNotifier::emit(BoxEvent event) {
    if (channel_->closed) return;
    if (batchDepth_ > 0) {
        const std::size_t before = held_.recipients.size();
        channel_->addWatchersOf(event.key, held_.recipients);
        if (held_.recipients.size() == before) return;
        held_.ends.push_back(held_.recipients.size());
        held_.events.push_back(std::move(event));
        return;
    }
    std::vector<std::uint64_t> recipients;
    channel_->addWatchersOf(event.key, recipients);
    if (recipients.empty()) return;
    // The delivery keeps the channel alive, so a box closed meanwhile still delivers what it emitted.
    channel_->dispatcher([channel = channel_, recipients = std::move(recipients), event = std::move(event)] {
        for (std::uint64_t id : recipients) {
            const auto found = channel->watchers.find(id);
            if (found != channel->watchers.end()) found->second.listener->onBoxEvent(event);
        }
    });
}

void ChangeNotifier::deliverHeld() {
    if (held_.events.empty()) return;
    channel_->dispatcher([channel = channel_, held = std::exchange(held_, Held())] {
        std::size_t from = 0;
        for (std::size_t at = 0; at < held.events.size(); ++at) {
            for (std::size_t slot = from; slot < held.ends[at]; ++slot) {
                const auto found = channel->watchers.find(held.recipients[slot]);
                if (found != channel->watchers.end()) found->second.listener->onBoxEvent(held.events[at]);
            }
            from = held.ends[at];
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
        auto watchers = std::move(channel->watchers);
        channel->watchers.clear();
        for (const auto& [id, watcher] : watchers) watcher.listener->onWatchClosed();
    });
}

bool ChangeNotifier::isClosed() const { return channel_->closed; }

}  // namespace borv
