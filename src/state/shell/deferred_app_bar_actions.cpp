#include "state/shell/deferred_app_bar_actions.h"

#include "state/shell/shell_app_bar_actions_registry.h"

#include <QTimer>

#include <utility>

namespace sk {

DeferredAppBarActions::DeferredAppBarActions(ShellAppBarActionsRegistry& registry, QString path, QObject* parent)
    : QObject(parent), registry_(registry), path_(std::move(path)) {}

DeferredAppBarActions::~DeferredAppBarActions() {
    if (registered_) registry_.clear(path_);
}

bool DeferredAppBarActions::request(const QString& signature, Build build) {
    if (signature == applied_ && !pending_) return false;
    if (signature == pending_) return false;
    pending_ = signature;
    build_ = std::move(build);
    if (scheduled_) return false;
    scheduled_ = true;
    QTimer::singleShot(0, this, &DeferredAppBarActions::registerNow);
    return true;
}

void DeferredAppBarActions::registerNow() {
    scheduled_ = false;
    const std::optional<QString> signature = std::exchange(pending_, std::nullopt);
    const Build build = std::exchange(build_, {});
    if (!signature || *signature == applied_ || !build) return;
    applied_ = *signature;
    if (const std::optional<ShellAppBarActions> actions = build()) {
        registry_.setActions(path_, *actions);
        registered_ = true;
    } else if (registered_) {
        registry_.clear(path_);
        registered_ = false;
    }
}

}  // namespace sk
