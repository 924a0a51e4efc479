/*
 * Holds the buttons of each route path and signals changed() when the map is replaced. Storing
 * takes effect at once, while clearing is split into a request and a queued removal.
 */
#include "state/shell/shell_app_bar_actions_registry.h"

#include "core/logging/log.h"

#include <QMetaObject>

namespace sk {

namespace {

const QString kShellAppBarActionsRegistryLog = QStringLiteral("ShellAppBarState");

}  // namespace

std::optional<ShellAppBarActions> ShellAppBarActionsRegistry::actionsFor(const QString& path) const {
    const auto found = state_.find(path);
    if (found == state_.end()) return std::nullopt;
    return found->second;
}

void ShellAppBarActionsRegistry::setActions(const QString& path, const ShellAppBarActions& actions) {
    const auto found = state_.find(path);
    // Actions compare by pointer, so a button rebuilt with a new action object counts as changed
    // even when its texts are the same.
    if (found != state_.end() && found->second == actions) return;
    log(QStringLiteral("setActions route=") + path +
            QStringLiteral(" rightButtons=") + QString::number(actions.rightButtons().size()),
        kShellAppBarActionsRegistryLog);
    Map next = state_;
    next[path] = actions;
    // The new map is in place before the signal, so a listener reading state() sees the change.
    state_ = std::move(next);
    Q_EMIT changed();
}

void ShellAppBarActionsRegistry::clear(const QString& path) {
    log(QStringLiteral("clearActions requested route=") + path, kShellAppBarActionsRegistryLog);
    // The path is captured by value because the call runs after this one returns. Removal goes by
    // path alone and takes whatever entry is there by then.
    QMetaObject::invokeMethod(this, [this, path] { remove(path); }, Qt::QueuedConnection);
}

void ShellAppBarActionsRegistry::remove(const QString& path) {
    if (!state_.contains(path)) return;
    Map next = state_;
    next.erase(path);
    state_ = std::move(next);
    Q_EMIT changed();
}

const NotifierProvider<ShellAppBarActionsRegistry> shellAppBarActionsRegistryProvider(
    "shellAppBarActionsRegistryProvider", [](Ref&) { return std::make_unique<ShellAppBarActionsRegistry>(); });

}  // namespace sk
