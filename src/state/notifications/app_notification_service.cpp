/*
 * Turns a message and its extras into a full request and hands it to the host controller. The four
 * typed calls differ only in type, default duration and which helper fills the request; they all
 * go through show().
 */
#include "state/notifications/app_notification_service.h"

#include "application/errors/user_facing_error.h"
#include "state/notifications/app_notification_host_controller.h"

namespace sk {
namespace {

AppNotificationRequest brief(const QString& message, AppNotificationType type, std::chrono::milliseconds duration,
                             AppNotificationExtras extras) {
    // The fields are filled by position, so this list must follow the declaration order of
    // AppNotificationRequest; the closing false means not persistent.
    return {std::move(extras.title), message, type, duration, std::move(extras.action), false};
}

AppNotificationRequest lasting(const QString& message, AppNotificationType type,
                               std::chrono::milliseconds defaultDuration, AppLastingNotificationExtras extras) {
    // A caller's duration wins over the default: a warning without one gets 5000 ms. A persistent
    // request carries a duration too, but the host controller starts no timer for it.
    return {std::move(extras.title), message,  type, extras.duration.value_or(defaultDuration),
            std::move(extras.action), extras.persistent};
}

}  // namespace

void AppNotificationService::show(AppNotificationRequest request) {
    // Checking the type here, not in showError(), also covers error requests passed straight to
    // show().
    if (request.type == AppNotificationType::error)
        request.message = sanitizeUserFacingErrorMessage(request.message);
    host_.show(request);
}

void AppNotificationService::showSuccess(const QString& message, AppNotificationExtras extras) {
    show(brief(message, AppNotificationType::success, successDuration, std::move(extras)));
}

void AppNotificationService::showInfo(const QString& message, AppNotificationExtras extras) {
    show(brief(message, AppNotificationType::info, infoDuration, std::move(extras)));
}

void AppNotificationService::showWarning(const QString& message, AppLastingNotificationExtras extras) {
    show(lasting(message, AppNotificationType::warning, warningDuration, std::move(extras)));
}

void AppNotificationService::showError(const QString& message, AppLastingNotificationExtras extras) {
    show(lasting(message, AppNotificationType::error, errorDuration, std::move(extras)));
}

}  // namespace sk
