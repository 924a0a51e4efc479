/*
 * Registers a page's app bar actions from a later event loop turn, and only when their signature
 * changes. sync() notes the wanted signature, and registerActions() builds the actions and hands
 * them to the registry under the route path.
 */
#include "state/shell/deferred_app_bar_actions.h"

#include "state/shell/shell_app_bar_actions_registry.h"

#include <QTimer>

#include <utility>

namespace sk {

DeferredAppBarActions::DeferredAppBarActions(ShellAppBarActionsRegistry& registry, QString routePath,
                                             std::function<std::optional<ShellAppBarActions>()> build,
                                             QObject* parent)
    : QObject(parent), registry_(registry), routePath_(std::move(routePath)), build_(std::move(build)) {}

DeferredAppBarActions::~DeferredAppBarActions() { registry_.clear(routePath_); }

void DeferredAppBarActions::sync(const QString& signature) {
    if (signature == applied_ || signature == pending_) return;
    pending_ = signature;
    // One timer serves all calls before it fires: sync("a") then sync("b") builds once, for "b".
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &DeferredAppBarActions::registerActions);
}

void DeferredAppBarActions::registerActions() {
    scheduled_ = false;
    const std::optional<QString> signature = std::exchange(pending_, std::nullopt);
    if (!signature || *signature == applied_) return;
    // Noted even when build_() gives nothing, so the same signature does not build again.
    applied_ = *signature;
    if (const std::optional<ShellAppBarActions> actions = build_()) {
        registry_.setActions(routePath_, *actions);
    } else {
        registry_.clear(routePath_);
    }
}

}  // namespace sk
