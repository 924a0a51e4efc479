#pragma once

#include "state/providers/kit/provider_container.h"

#include <functional>
#include <unordered_map>

namespace sk {

// What a panel reads while it builds its content: each provider read through `watch` is listened
// to until a later build no longer reads it, so the panel is built again after any change of
// what it showed and of nothing else. Subscriptions a new build keeps carry over, so a value that
// disposes itself without listeners is never dropped between two builds. Main thread only.
class PanelWatcher {
public:
    // `providers` must outlive the watcher; `onChange` runs after each change of a watched value.
    PanelWatcher(ProviderContainer& providers, std::function<void()> onChange)
        : providers_(providers), onChange_(std::move(onChange)) {}

    // Starts a build: what the build does not read again is let go at `endBuild`.
    void beginBuild();
    void endBuild();

    template <class P>
    typename P::Exposed watch(const P& provider) {
        keep(provider);
        return providers_.read(provider);
    }

private:
    void keep(const ProviderBase& provider);

    ProviderContainer& providers_;
    std::function<void()> onChange_;
    std::unordered_map<const ProviderBase*, ProviderSubscription> current_;
    std::unordered_map<const ProviderBase*, ProviderSubscription> previous_;
};

}  // namespace sk
