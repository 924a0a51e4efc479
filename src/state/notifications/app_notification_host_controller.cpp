/*
 * Passes notification requests from a queue into a single active slot. show() appends and
 * showNext() promotes the front one; dismiss(), which the timer also calls, empties the slot and
 * schedules the next promotion.
 */
#include "state/notifications/app_notification_host_controller.h"

#include <QMetaObject>

namespace sk {

AppNotificationHostController::AppNotificationHostController(TimerSource& timers, QObject* parent)
    : QObject(parent), timers_(timers) {}

AppNotificationHostController::~AppNotificationHostController() {
    autoDismiss_.reset();
    queue_.clear();
}

void AppNotificationHostController::show(const AppNotificationRequest& request) {
    queue_.push_back(QueuedAppNotification{nextId_++, request});
    // The slot can be empty while others still wait, between a dismissal and its queued call.
    // showNext() then takes the oldest, not necessarily this request, and the queued call later
    // finds the slot taken and returns.
    if (!state_.active) {
        showNext();
        return;
    }
    State next = state_;
    next.queuedCount = static_cast<int>(queue_.size());
    setState(std::move(next));
}

void AppNotificationHostController::showNext() {
    if (state_.active || queue_.empty()) return;
    const QueuedAppNotification shown = queue_.front();
    queue_.pop_front();
    setState(State{shown, static_cast<int>(queue_.size())});
    // The timer carries the id it was started for, so it cannot end a later notification.
    if (!shown.request.persistent)
        autoDismiss_ = timers_.callAfter(shown.request.duration, [this, id = shown.id] { dismiss(id); });
}

void AppNotificationHostController::dismiss(std::int64_t id) {
    if (!state_.active || state_.active->id != id) return;
    autoDismiss_.reset();
    setState(State{std::nullopt, static_cast<int>(queue_.size())});
    if (!queue_.empty()) QMetaObject::invokeMethod(this, &AppNotificationHostController::showNext, Qt::QueuedConnection);
}

void AppNotificationHostController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk

