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

void ChangeNotifier::notify(const Frame& frame, const Frame* displaced) {
    if (channel_->closed) return;
    std::vector<std::uint64_t> recipients = channel_->watchersOf(frame.key);
    if (recipients.empty()) return;
    const Frame* valued = frame.deleted ? displaced : &frame;
    deliver(std::move(recipients),
            BoxEvent{frame.key, valued ? valued->value.value_or(Value()) : Value(), frame.deleted});
}

void ChangeNotifier::emit(BoxEvent event) {
    if (channel_->closed) return;
    std::vector<std::uint64_t> recipients = channel_->watchersOf(event.key);
    if (recipients.empty()) return;
    deliver(std::move(recipients), std::move(event));
}

void ChangeNotifier::deliver(std::vector<std::uint64_t> recipients, BoxEvent event) {
    // The delivery keeps the channel alive, so a box closed meanwhile still delivers what it emitted.
    channel_->dispatcher([channel = channel_, recipients = std::move(recipients), event = std::move(event)] {
        for (std::uint64_t id : recipients) {
            const auto found = channel->watchers.find(id);
            if (found != channel->watchers.end()) found->second.listener->onBoxEvent(event);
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
