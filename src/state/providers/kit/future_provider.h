#pragma once

#include "data/common/repository_guard.h"
#include "state/providers/kit/async_state.h"
#include "state/providers/kit/provider_container.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace sk {

// A provider that fetches once: built, it runs its body and publishes loading until the body's
// answer, then the answer as data, or what it threw as the error. The answer is kept until the
// provider is invalidated. A body may answer at once (a synchronous read, published before the
// first reader sees the state) or be a coroutine (QCoro::Task<T>) that answers later; an answer
// that comes after the value was dropped is discarded. Readers get the AsyncState.
template <class T>
class FutureProvider : public ProviderBase {
public:
    using Exposed = AsyncState<T>&;
    using Body = std::function<QCoro::Task<T>(Ref&)>;

    template <class F>
    FutureProvider(QString name, F body, ProviderOptions options = {}, const void* family = nullptr)
        : ProviderBase(std::move(name), std::move(options), family), body_(bodyOf(std::move(body))) {}

    // Readers get the answers of `body` instead.
    template <class F>
    ProviderOverride overrideWith(F body) const {
        return {this, [body = bodyOf(std::move(body))](Ref& ref, const ProviderBase&) { return run(ref, body); }};
    }

    static AsyncState<T>& expose(BuiltValue& built) { return static_cast<Held&>(built).state; }

    static std::unique_ptr<BuiltValue> run(Ref& ref, const Body& body) {
        auto held = std::make_unique<Held>();
        try {
            publish(body(ref), held->alive, &held->state);
        } catch (...) {
            held->state.set(AsyncValue<T>::error(currentExceptionText()));
        }
        return held;
    }

    // A body that answers at once, as a task that is already done.
    template <class F>
    static Body bodyOf(F body) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, Ref&>, QCoro::Task<T>>) {
            return Body(std::move(body));
        } else {
            return [body = std::move(body)](Ref& ref) -> QCoro::Task<T> {
                T answer = body(ref);
                co_return answer;
            };
        }
    }

private:
    struct Held final : BuiltValue {
        AsyncState<T> state;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);

        QMetaObject::Connection onStateChanged(std::function<void()> onChange) override {
            return QObject::connect(&state, &ProviderState::changed, &state, std::move(onChange));
        }
    };

    // Runs on its own once started; it publishes only while the value it was started for lives.
    static QCoro::Task<> publish(QCoro::Task<T> task, std::weak_ptr<bool> alive, AsyncState<T>* state) {
        try {
            T answer = co_await std::move(task);
            if (alive.lock()) state->set(AsyncValue<T>::data(std::move(answer)));
        } catch (...) {
            if (alive.lock()) state->set(AsyncValue<T>::error(currentExceptionText()));
        }
    }

    std::unique_ptr<BuiltValue> build(Ref& ref) const override { return run(ref, body_); }

    Body body_;
};

}  // namespace sk
