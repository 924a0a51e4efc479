#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace sk {

// What a notification reports; it picks the banner's look.
enum class AppNotificationType { success, info, warning, error };

// One in-app notification to show.
struct AppNotificationRequest {
    std::optional<QString> title;  // shown above the message unless blank
    QString message;
    AppNotificationType type = AppNotificationType::info;
    std::chrono::milliseconds duration{4000};  // how long it stays once shown
    bool persistent = false;                    // stays, with no timer, until dismissed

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
