#pragma once

#include <QColor>
#include <QIcon>

namespace sk {

// The small ring a button shows instead of its icon or label while its work runs: three quarters
// of a circle in `color`, its stroke an eighth of the icon's width.
QIcon progressRingIcon(const QColor& color);

}  // namespace sk
