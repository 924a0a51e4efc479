#pragma once

#include "core/time/timer_source.h"
#include "state/notifications/app_notification_request.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace sk {

// The queue behind the in-app notifications: one notification on screen at a time, the others
// waiting in the order they came. Each request gets the next id, counting from 0. A notification
// that is not persistent is dismissed when its duration has run out on the injected timers.
// After a dismissal the state without an active notification is published first, and the next
// one becomes active in a queued call, so a view sees the old banner go before the new one comes.
// Main thread only.
class AppNotificationHostController final : public QObject {
    Q_OBJECT

public:
    struct State {
        std::optional<ActiveAppNotification> active;
        int queuedCount = 0;  // waiting behind the active one

        bool operator==(const State&) const = default;
    };

    explicit AppNotificationHostController(TimerSource& timers, QObject* parent = nullptr);
    // Cancels the auto-dismiss timer and drops what is still queued.
    ~AppNotificationHostController() override;

    const State& state() const { return state_; }

    // Queues the request; it is shown at once when nothing is.
    void show(const AppNotificationRequest& request);
    // Ends the active notification when it has that id; any other id (one already gone, one still
    // waiting) changes nothing.
    void dismiss(std::int64_t id);

signals:
    void changed();

private:
    void showNext();
    void setState(State next);

    TimerSource& timers_;
    State state_;
    std::deque<QueuedAppNotification> queue_;
    std::unique_ptr<PlannedCall> autoDismiss_;
    std::int64_t nextId_ = 0;
};

}  // namespace sk
