/*
 * Converts wheel events into pixel deltas and picks the one axis that each delta scrolls.
 */
#include "ui/widgets/scroll/wheel_input.h"

#include "ui/widgets/scroll/smooth_scroll_config.h"

#include <QApplication>
#include <QInputDevice>

#include <cmath>

namespace sk {

bool isMouseWheel(const QWheelEvent& event) { return event.deviceType() == QInputDevice::DeviceType::Mouse; }

QPointF wheelPixelDelta(const QWheelEvent& event) {
    // A wheel notch is 120 eighths of a degree and scrolls the user's number of lines.
    if (!event.pixelDelta().isNull()) return -QPointF(event.pixelDelta());
    const double perNotch = QApplication::wheelScrollLines() * smoothScrollConfig().pixelsPerWheelLine;
    // With 3 lines per notch and 20 pixels per line, an angle delta of -120 gives +60, towards the
    // end of the content.
    return -QPointF(event.angleDelta()) / 120.0 * perNotch;
}

WheelRoute routeWheel(QPointF delta, bool shift) {
    const double x = std::abs(delta.x());
    const double y = std::abs(delta.y());
    const double floor = smoothScrollConfig().minimumWheelDelta;
    if (x < floor && y < floor) return {};
    if (shift) return {WheelAxis::horizontal, x >= y ? delta.x() : delta.y()};
    // Only a strictly larger sideways part wins, so equal components scroll vertically.
    if (x > y) return {WheelAxis::horizontal, delta.x()};
    return {WheelAxis::vertical, delta.y()};
}

}  // namespace sk
