#pragma once

#include "state/notifications/app_notification_request.h"
#include "ui/colour/scheme_colors.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QColor>

namespace sk {

// The look of one kind of notification, from the theme's colours: success green, the primary
// colour for information, amber for warnings and the error colour for errors, each as the accent
// of a card tinted with it.
struct NotificationTone {
    LineGlyph icon;
    QColor accent;
    QColor text;
    QColor background;
    QColor border;
    QColor iconTile;

    bool operator==(const NotificationTone&) const = default;
};

NotificationTone notificationTone(AppNotificationType type, const SchemeColors& scheme);

}  // namespace sk
