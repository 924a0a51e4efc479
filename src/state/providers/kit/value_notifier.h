#pragma once

#include "state/providers/kit/provider_state.h"

#include <concepts>
#include <optional>
#include <utility>

namespace sk {

// A state holder whose whole state is one value that screens hand to each other (the id of a
// class just created, a selection to apply when a screen returns): set by one, taken up and
// cleared by another. `changed` only on a real change. Main thread only.
template <class T>
    requires std::equality_comparable<T>
class ValueNotifier final : public ProviderState {
public:
    explicit ValueNotifier(T initial = T{}) : state_(std::move(initial)) {}

    const T& state() const { return state_; }

    void set(T next) {
        if (next == state_) return;
        state_ = std::move(next);
        Q_EMIT changed();
    }
    // Back to the empty value (none, for an optional).
    void clear() { set(T{}); }

private:
    T state_;
};

}  // namespace sk
