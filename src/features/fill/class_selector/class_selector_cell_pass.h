#pragma once

#include <QModelIndex>

class QPainter;
class QRegion;
class QStyleOptionViewItem;

namespace sk {

class ClassSelectorStudentTableView;

// Paints the student table's cells under a region, as the table view would: the cell's
// rectangle, its selected, hovered, focused and enabled states, then its delegate. Unlike the
// table view it asks the style for no row panel under each cell (the cells paint their own
// selection over a highlight-free palette, so the panel is never seen), and it paints with the
// painter that painted the rows' frames, which comes without a clip of its own and is left so.
// A cell paints inside its content (and its focus ring around it): one the region meets only
// beside its content, showing no ring, is not painted.
void paintClassSelectorCells(QPainter& painter, const ClassSelectorStudentTableView& table, const QRegion& region,
                             const QStyleOptionViewItem& base, const QModelIndex& hovered);

}  // namespace sk
