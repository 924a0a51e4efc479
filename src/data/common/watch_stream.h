#pragma once

#include "data/common/change_source.h"
#include "data/common/repository_guard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace sk {

// What a listener of a watch stream is told. `onValue` is handed each value to keep (a stream
// moves it in, so keeping it costs no copy); `onError` is followed by `onDone`; `onDone` comes
// once, when the stream ends (an error, the box closing), never after the listener cancelled.
template <class T>
struct WatchHandlers {
    std::function<void(T)> onValue;
    std::function<void(const QString& error)> onError;
    std::function<void()> onDone;
};

// The listening end of a watch stream; destroying it (or calling cancel) stops the stream.
class WatchSubscription {
public:
    WatchSubscription() = default;
    explicit WatchSubscription(std::shared_ptr<void> channel, std::function<void()> cancel)
        : channel_(std::move(channel)), cancel_(std::move(cancel)) {}
    ~WatchSubscription() { cancel(); }
    WatchSubscription(WatchSubscription&& other) noexcept = default;
    WatchSubscription& operator=(WatchSubscription&& other) noexcept {
        if (this != &other) {
            cancel();
            channel_ = std::move(other.channel_);
            cancel_ = std::move(other.cancel_);
        }
        return *this;
    }
    WatchSubscription(const WatchSubscription&) = delete;
    WatchSubscription& operator=(const WatchSubscription&) = delete;

    void cancel() {
        if (cancel_) std::exchange(cancel_, nullptr)();
        channel_.reset();
    }
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::shared_ptr<void> channel_;
    std::function<void()> cancel_;
};

// A stream of the current value of something stored, for a single listener. Nothing happens until
// `listen`; then the value is computed and delivered at once, and computed and delivered again
// after the changes its change source reports (a box, or one key of it), without comparing with
// what was delivered before. Changes are coalesced: the first change after a delivery plans one
// delivery in a later turn of the event loop, and the changes reported until it runs are told by
// that one, computed then, so a burst of writes in one turn costs the listener one value. Every
// delivery, the first one included, goes through the Qt event loop, so a listener never runs inside
// the call that listened or wrote. A value that cannot be computed ends the stream with the error.
// Main thread only.
template <class T>
class WatchStream {
public:
    using Compute = std::function<T()>;

    WatchStream(std::shared_ptr<const ChangeSource> changes, Compute compute)
        : changes_(std::move(changes)), compute_(std::move(compute)) {}

    // Called just before each value is computed: `initial` for the first, false for those that
    // follow a change event. For stores that log their emissions.
    WatchStream& beforeEachEmission(std::function<void(bool initial)> hook) {
        beforeEach_ = std::move(hook);
        return *this;
    }

    // Holds the first value back until `readiness` calls the function it is handed (on the main
    // thread, at once or later), and lets no change before it compute a value: for a store that
    // prepares its first read in the background, so that no value is computed while it would have
    // to wait for that. The first value then tells of every change before it.
    using Readiness = std::function<void(std::function<void()> ready)>;
    WatchStream& firstWhen(Readiness readiness) {
        readiness_ = std::move(readiness);
        return *this;
    }

    // A stream has one listener: a second call throws std::logic_error.
    [[nodiscard]] WatchSubscription listen(WatchHandlers<T> handlers) {
        if (!changes_) throw std::logic_error("A watch stream can be listened to only once.");
        auto channel =
            std::make_shared<Channel>(std::move(compute_), std::move(beforeEach_), std::move(handlers));
        channel->observation = changes_->observe(*channel);
        changes_.reset();
        std::weak_ptr<Channel> weak = channel;
        auto deliverFirst = [weak] {
            if (auto live = weak.lock()) live->planned = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (auto live = weak.lock()) live->deliverCurrent(true);
                },
                Qt::QueuedConnection);
        };
        if (readiness_) {
            channel->awaitingFirst = true;
            std::exchange(readiness_, nullptr)(std::move(deliverFirst));
        } else {
            deliverFirst();
        }
        return WatchSubscription(channel, [channel] { channel->stop(); });
    }

    WatchSubscription listen(std::function<void(const T&)> onValue) {
        return listen(WatchHandlers<T>{std::move(onValue), {}, {}});
    }

    // This stream with every value passed through `transform` before it is delivered; the hook and
    // the readiness go with it. Like listen, it uses the stream up.
    template <class Transform>
    auto map(Transform transform) && -> WatchStream<std::invoke_result_t<Transform, T&&>> {
        using U = std::invoke_result_t<Transform, T&&>;
        if (!changes_) throw std::logic_error("A watch stream can be listened to only once.");
        WatchStream<U> mapped(std::exchange(changes_, nullptr),
                              [compute = std::move(compute_), transform = std::move(transform)] {
                                  return transform(compute());
                              });
        if (beforeEach_) mapped.beforeEachEmission(std::move(beforeEach_));
        if (readiness_) mapped.firstWhen(std::move(readiness_));
        return mapped;
    }

private:
    struct Channel final : ChangeObserver, std::enable_shared_from_this<Channel> {
        Channel(Compute compute, std::function<void(bool)> beforeEach, WatchHandlers<T> handlers)
            : compute(std::move(compute)), beforeEach(std::move(beforeEach)), handlers(std::move(handlers)) {}

        // A planned delivery, the first one included, computes the value when it runs and so
        // tells of this change too.
        void onChange() override {
            if (awaitingFirst || planned || stopped) return;
            planned = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak = this->weak_from_this()] {
                    if (auto live = weak.lock()) live->deliverCurrent(false);
                },
                Qt::QueuedConnection);
        }
        void onSourceClosed() override { end(); }

        void deliverCurrent(bool initial) {
            if (stopped) return;
            planned = false;
            if (initial) awaitingFirst = false;
            // A handler may drop the listener's subscription, and with it the last owner.
            const auto self = this->shared_from_this();
            if (beforeEach) beforeEach(initial);
            std::optional<T> value;
            try {
                value.emplace(compute());
            } catch (...) {
                const QString text = currentExceptionText();
                observation.reset();
                if (handlers.onError) handlers.onError(text);
                end();
                return;
            }
            if (handlers.onValue) handlers.onValue(std::move(*value));
        }

        void end() {
            if (stopped) return;
            const auto self = this->shared_from_this();
            stop();
            if (handlers.onDone) handlers.onDone();
        }

        void stop() {
            stopped = true;
            observation.reset();
        }

        Compute compute;
        std::function<void(bool)> beforeEach;
        WatchHandlers<T> handlers;
        std::unique_ptr<ChangeObservation> observation;
        bool stopped = false;
        bool awaitingFirst = false;  // held back by the stream's readiness
        bool planned = false;        // a delivery waits in the event loop
    };

    std::shared_ptr<const ChangeSource> changes_;
    Compute compute_;
    std::function<void(bool)> beforeEach_;
    Readiness readiness_;
};

// A watch that any number of listeners may listen to, each served on its own as by a
// WatchStream of its own: the value of the moment it listens, then one after each turn of changes.
template <class T>
class SharedWatch {
public:
    SharedWatch(std::shared_ptr<const ChangeSource> changes, typename WatchStream<T>::Compute compute)
        : changes_(std::move(changes)), compute_(std::move(compute)) {}

    [[nodiscard]] WatchSubscription listen(WatchHandlers<T> handlers) const {
        return WatchStream<T>(changes_, compute_).listen(std::move(handlers));
    }
    [[nodiscard]] WatchSubscription listen(std::function<void(const T&)> onValue) const {
        return listen(WatchHandlers<T>{std::move(onValue), {}, {}});
    }

    // The same watch with every value passed through `transform` before it is delivered.
    template <class Transform>
    auto map(Transform transform) const -> SharedWatch<std::invoke_result_t<Transform, const T&>> {
        using U = std::invoke_result_t<Transform, const T&>;
        return SharedWatch<U>(changes_,
                              [compute = compute_, transform = std::move(transform)] { return transform(compute()); });
    }

private:
    std::shared_ptr<const ChangeSource> changes_;
    typename WatchStream<T>::Compute compute_;
};

}  // namespace sk
