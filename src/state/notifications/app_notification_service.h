#pragma once

#include "state/notifications/app_notification_request.h"

#include <QString>

#include <chrono>
#include <optional>

namespace sk {

class AppNotificationHostController;

// What a success or an information notice may add to its message. Their duration is fixed.
struct AppNotificationExtras {
    std::optional<QString> title;
    std::optional<AppNotificationAction> action;
};

// What a warning or an error may add to its message.
struct AppLastingNotificationExtras {
    std::optional<QString> title;
    std::optional<std::chrono::milliseconds> duration;  // the kind's own when none
    std::optional<AppNotificationAction> action;
    bool persistent = false;  // no timer: stays until the user closes it or presses its action
};

// The one way a screen reports the outcome of an action to the teacher: a banner at the top of
// the window. Every call returns at once and never fails; the host controller queues the
// notification and shows it when the ones before it are gone. Error messages pass through the
// user-facing sanitiser, so a raw exception text never reaches the banner; the other kinds are
// shown exactly as written. Holds no state of its own; main thread only.
class AppNotificationService {
public:
    static constexpr std::chrono::milliseconds successDuration{4000};
    static constexpr std::chrono::milliseconds infoDuration{4000};
    static constexpr std::chrono::milliseconds warningDuration{5000};
    static constexpr std::chrono::milliseconds errorDuration{6000};

    // `host` must outlive the service (both live as long as the provider container).
    explicit AppNotificationService(AppNotificationHostController& host) : host_(host) {}

    void show(AppNotificationRequest request);
    void showSuccess(const QString& message, AppNotificationExtras extras = {});
    void showInfo(const QString& message, AppNotificationExtras extras = {});
    void showWarning(const QString& message, AppLastingNotificationExtras extras = {});
    void showError(const QString& message, AppLastingNotificationExtras extras = {});

private:
    AppNotificationHostController& host_;
};

}  // namespace sk
