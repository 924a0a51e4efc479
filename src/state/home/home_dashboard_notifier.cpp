/*
 * Turns each home dashboard change into a service call whose result becomes the new state. Adding
 * a picture suspends between a busy state and its result, while the other changes finish within
 * the call. Results reach the state through applyResult, and setState is where it is replaced and
 * `changed` emitted.
 */
#include "state/home/home_dashboard_notifier.h"

#include <QPointer>

namespace sk {

HomeDashboardNotifier::HomeDashboardNotifier(AsyncValue<HomeDashboardState> current, HomeDashboardService& service)
    : service_(service), state_{std::move(current), std::nullopt, false} {}

bool HomeDashboardNotifier::addTodo(const QString& text) { return applyResult(service_.addTodo(text)); }

bool HomeDashboardNotifier::updateTodo(const QString& id, const QString& text) {
    return applyResult(service_.updateTodo(id, text));
}

bool HomeDashboardNotifier::toggleTodo(const QString& id) { return applyResult(service_.toggleTodo(id)); }

bool HomeDashboardNotifier::deleteTodo(const QString& id) { return applyResult(service_.deleteTodo(id)); }

bool HomeDashboardNotifier::clearCompletedTodos() { return applyResult(service_.clearCompletedTodos()); }

QCoro::Task<bool> HomeDashboardNotifier::addImage(QByteArray bytes, QString fileName) {
    const QPointer<HomeDashboardNotifier> self(this);
    // Taken before the suspension, because `service_` can't be reached through `this` once the
    // notifier is gone.
    HomeDashboardService& service = service_;
    HomeDashboardNotifierState busy = state_;
    busy.busy = true;
    setState(std::move(busy));
    const auto result = co_await service.addImage(std::move(bytes), std::move(fileName));
    // A notifier made again meanwhile follows the stream, which brings what was stored.
    if (!self) co_return result.isSuccess();
    co_return self->applyResult(result);
}

bool HomeDashboardNotifier::setActiveImage(const QString& sha256) { return applyResult(service_.setActiveImage(sha256)); }

bool HomeDashboardNotifier::deleteImage(const QString& sha256) { return applyResult(service_.deleteImage(sha256)); }

bool HomeDashboardNotifier::applyResult(const Result<HomeDashboardState, HomeDashboardError>& result) {
    // Starts from a copy, so a failure keeps the dashboard already shown and replaces only the
    // error and the busy mark.
    HomeDashboardNotifierState next = state_;
    next.busy = false;
    if (result.isSuccess()) {
        next.dashboard = AsyncValue<HomeDashboardState>::data(result.value());
        next.lastError.reset();
    } else {
        next.lastError = result.error();
    }
    setState(std::move(next));
    return result.isSuccess();
}

void HomeDashboardNotifier::setState(HomeDashboardNotifierState next) {
    // An equal state emits nothing, so listeners aren't woken for a result that changes nothing.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
