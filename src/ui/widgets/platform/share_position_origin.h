#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

namespace sk {

// Where a view sits on screen, for anchoring the system share sheet to it: its top-left corner
// in global coordinates and its size. None while the view is missing or not shown (and so not
// laid out).
std::optional<QRect> resolveSharePositionOrigin(const QWidget* view);

}  // namespace sk
