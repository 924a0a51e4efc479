#pragma once

#include <QRect>

class QAbstractItemView;

namespace sk {

// Brings `cell` (in the table's viewport) into the view of the page around the table, the nearest
// scroll area above it, with some room around it; nothing when it shows already. A table as tall
// as its rows scrolls with its page, never on its own. `rowHeight` is how much of the rows the
// cell comes from stays in view.
void revealInPage(QAbstractItemView& table, const QRect& cell, int rowHeight);

}  // namespace sk
