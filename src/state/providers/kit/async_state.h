#pragma once

#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_state.h"

#include <utility>

namespace sk {

// What a stream or future provider publishes: its current AsyncValue, and `changed` after each
// new one. Every event of a stream is a new value, also when it holds what the last one held (a
// fresh read after a change elsewhere in the box). Main thread only.
template <class T>
class AsyncState final : public ProviderState {
public:
    const AsyncValue<T>& value() const { return value_; }

    void set(AsyncValue<T> next) {
        value_ = std::move(next);
        Q_EMIT changed();
    }

private:
    AsyncValue<T> value_ = AsyncValue<T>::loading();
};

}  // namespace sk
