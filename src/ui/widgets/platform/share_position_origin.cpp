/*
 * Turns a visible widget's own rectangle into one in global screen coordinates.
 */
#include "ui/widgets/platform/share_position_origin.h"

namespace sk {

std::optional<QRect> resolveSharePositionOrigin(const QWidget* view) {
    if (!view || !view->isVisible()) return std::nullopt;
    return QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
}

}  // namespace sk
