#pragma once

#include "state/providers/kit/provider_container.h"
#include "state/providers/kit/value_notifier.h"

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace sk {

// The first value of a stream or future provider that is not loading: its data or its error.
// Holds the provider while it waits (so an auto-dispose one is not dropped) and follows rebuilds.
// A source that never delivers keeps the task waiting. When the container goes while the task
// waits, the task ends with a loading value and touches the container no more.
template <class P>
auto settledValue(ProviderContainer& container, const P& provider)
    -> QCoro::Task<std::decay_t<decltype(container.read(provider).value())>> {
    using Value = std::decay_t<decltype(container.read(provider).value())>;
    ValueNotifier<int> changes;
    const ProviderSubscription held = container.listen(provider, [&changes] { changes.set(changes.state() + 1); });
    while (container.read(provider).value().isLoading()) {
        co_await qCoro(&changes, &ProviderState::changed);
        if (!held.containerAlive()) co_return Value::loading();
    }
    co_return container.read(provider).value();
}

}  // namespace sk
