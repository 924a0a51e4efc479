#pragma once

#include "state/lists/modular_list_rules.h"

#include <QFont>
#include <QPointF>

class QPainter;

namespace sk {

// Paints the "Pinned", "Inactive" and "Deleted" pills an item's flags call for, right-aligned
// under each other 6 apart, the first with its top-right corner at `topRight`: small rounded
// pills with a soft shadow, a 12-pixel icon and the label at 11 pixels, in the installed theme.
void paintItemBadges(QPainter& painter, const QPointF& topRight, const ItemMetadata& metadata, const QFont& baseFont);

}  // namespace sk
