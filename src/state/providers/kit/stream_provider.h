#pragma once

#include "data/common/repository_guard.h"
#include "state/providers/kit/async_state.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/kit/stream_source.h"

#include <functional>
#include <memory>
#include <utility>

namespace sk {

// A provider that follows a stream: built, it listens to the source its body gives and publishes
// loading until the first event, then each event as data, an error event as the error (the next
// data replaces it). Every event arrives through the event loop, never inside the write that
// caused it. Readers get the AsyncState, whose `changed` follows each new value. A body that
// throws gives the error state. Dropping the value ends the subscription.
template <class T>
class StreamProvider : public ProviderBase {
public:
    using Exposed = AsyncState<T>&;
    using Body = std::function<StreamSource<T>(Ref&)>;

    StreamProvider(QString name, Body body, ProviderOptions options = {}, const void* family = nullptr)
        : ProviderBase(std::move(name), std::move(options), family), body_(std::move(body)) {}

    // Readers get the values of `body` instead (a stream of a test's own).
    ProviderOverride overrideWith(Body body) const {
        return {this, [body = std::move(body)](Ref& ref, const ProviderBase&) { return run(ref, body); }};
    }

    static AsyncState<T>& expose(BuiltValue& built) { return static_cast<Held&>(built).state; }

    template <class F>
    static Body bodyOf(F body) {
        return Body(std::move(body));
    }

    static std::unique_ptr<BuiltValue> run(Ref& ref, const Body& body) {
        auto held = std::make_unique<Held>();
        AsyncState<T>* state = &held->state;
        try {
            const StreamSource<T> source = body(ref);
            held->subscription = source(WatchHandlers<T>{
                [state](T value) { state->set(AsyncValue<T>::data(std::move(value))); },
                [state](const QString& error) { state->set(AsyncValue<T>::error(error)); },
                {}});
        } catch (...) {
            state->set(AsyncValue<T>::error(currentExceptionText()));
        }
        return held;
    }

private:
    struct Held final : BuiltValue {
        AsyncState<T> state;
        WatchSubscription subscription;  // ends before the state goes

        QMetaObject::Connection onStateChanged(std::function<void()> onChange) override {
            return QObject::connect(&state, &ProviderState::changed, &state, std::move(onChange));
        }
    };
    std::unique_ptr<BuiltValue> build(Ref& ref) const override { return run(ref, body_); }

    Body body_;
};

}  // namespace sk
