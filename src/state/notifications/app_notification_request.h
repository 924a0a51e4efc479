#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

// What a notification reports; it picks the banner's look and how long it stays by default.
enum class AppNotificationType { success, info, warning, error };

// The one button a notification may carry. Pressing it runs the callback and then dismisses the
// notification. Two actions are equal when they have the same label and the same callback object
// (copies of one action share it).
class AppNotificationAction {
public:
    AppNotificationAction(QString actionLabel, std::function<void()> onAction)
        : actionLabel_(std::move(actionLabel)),
          onAction_(std::make_shared<const std::function<void()>>(std::move(onAction))) {}

    const QString& actionLabel() const { return actionLabel_; }
    void run() const {
        if (*onAction_) (*onAction_)();
    }

    bool operator==(const AppNotificationAction&) const = default;

private:
    QString actionLabel_;
    std::shared_ptr<const std::function<void()>> onAction_;
};

// One in-app notification to show.
struct AppNotificationRequest {
    std::optional<QString> title;  // shown above the message unless blank
    QString message;
    AppNotificationType type = AppNotificationType::info;
    std::chrono::milliseconds duration{4000};  // how long it stays once shown
    std::optional<AppNotificationAction> action;
    bool persistent = false;  // stays, with no timer, until dismissed

    bool operator==(const AppNotificationRequest&) const = default;
};

// A request with the sequence number it was given when queued.
struct QueuedAppNotification {
    std::int64_t id = 0;
    AppNotificationRequest request;

    bool operator==(const QueuedAppNotification&) const = default;
};

// The notification on screen.
using ActiveAppNotification = QueuedAppNotification;

}  // namespace sk
