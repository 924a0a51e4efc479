#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"
#include "state/shell/shell_app_bar_actions.h"

#include <QString>

#include <map>
#include <optional>

namespace sk {

// The app bar buttons of each route path (a location's path, without its query), as the screens
// registered them; empty when made. Each change publishes a new map. An entry lives from its
// screen's first setActions until its clear; one never cleared shows again with its path. Logs
// under "ShellAppBarState". Main thread only.
class ShellAppBarActionsRegistry final : public ProviderState {
public:
    using Map = std::map<QString, ShellAppBarActions>;

    const Map& state() const { return state_; }
    // The buttons registered for the path; none when it has none.
    std::optional<ShellAppBarActions> actionsFor(const QString& path) const;

    // Stores the buttons for the path; equal buttons already stored change nothing and log
    // nothing. Runs at once, so a screen calls it once it is shown, never while it is being built.
    void setActions(const QString& path, const ShellAppBarActions& actions);
    // Logs the request, then removes the path's entry in a queued call, so that a screen may call
    // it while it is being closed; nothing happens when the path has no entry by then, or the
    // registry is gone.
    void clear(const QString& path);

private:
    void remove(const QString& path);

    Map state_;
};

// The one registry for the run.
extern const NotifierProvider<ShellAppBarActionsRegistry> shellAppBarActionsRegistryProvider;

}  // namespace sk
