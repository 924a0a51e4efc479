/*
 * Carries subscriptions from one build to the next: beginBuild sets the current ones aside, keep
 * moves back or makes those that are read, and endBuild drops the rest.
 */
#include "ui/panels/panel_watcher.h"

namespace sk {

void PanelWatcher::beginBuild() {
    for (auto& [provider, subscription] : current_) previous_.insert_or_assign(provider, std::move(subscription));
    current_.clear();
}

void PanelWatcher::endBuild() { previous_.clear(); }

void PanelWatcher::keep(const ProviderBase& provider) {
    // A provider read twice in one build keeps its single subscription.
    if (current_.count(&provider)) return;
    if (auto kept = previous_.find(&provider); kept != previous_.end()) {
        current_.emplace(&provider, std::move(kept->second));
        previous_.erase(kept);
        return;
    }
    current_.emplace(&provider, providers_.listen(provider, onChange_));
}

}  // namespace sk
