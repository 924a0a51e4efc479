#include "ui/notifications/notification_tone.h"

#include "ui/theme/color_blend.h"

namespace sk {

NotificationTone notificationTone(AppNotificationType type, const SchemeColors& scheme) {
    struct Kind {
        LineGlyph icon;
        QColor accent;
        double borderAlpha;
    };
    const Kind kind = [&]() -> Kind {
        switch (type) {
        case AppNotificationType::success: return {LineGlyph::checkCircle, QColor(0xFF2E7D32), 0.26};
        case AppNotificationType::info: return {LineGlyph::infoCircle, scheme.primary, 0.24};
        case AppNotificationType::warning: return {LineGlyph::warningTriangle, QColor(0xFFB26A00), 0.26};
        case AppNotificationType::error: break;
        }
        return {LineGlyph::errorCircle, scheme.error, 0.28};
    }();
    const QColor card = scheme.surfaceContainerHigh.isValid() ? scheme.surfaceContainerHigh : scheme.surface;
    return {kind.icon,
            kind.accent,
            scheme.onSurface,
            blendOver(kind.accent, 0.08, card),
            withOpacity(kind.accent, kind.borderAlpha),
            withOpacity(kind.accent, 0.12)};
}

}  // namespace sk
