#include "features/fill/class_selector/class_selector_cell_pass.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPen>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

namespace sk {

void paintClassSelectorCells(QPainter& painter, const ClassSelectorStudentTableView& table, const QRegion& region,
                             const QStyleOptionViewItem& base, const QModelIndex& hovered) {
    const QAbstractItemModel& model = *table.model();
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    QAbstractItemDelegate* delegate = table.itemDelegate();
    if (rows == 0 || columns == 0 || !delegate) return;
    const QItemSelectionModel* selection = table.selectionModel();
    const QModelIndex current = table.currentIndex();
    const bool focused = (table.hasFocus() || table.viewport()->hasFocus()) && current.isValid();
    // The last pixels the rows and columns reach.
    const int contentRight = table.horizontalHeader()->length() - table.horizontalHeader()->offset() - 1;
    const int contentBottom = table.verticalHeader()->length() - table.verticalHeader()->offset() - 1;
    // One option for every cell, its rectangle, states and colour group set anew for each: a copy
    // of the base (its palette, font, locale and texts) per cell cost more than the delegate's
    // look-ups.
    QStyleOptionViewItem option = base;
    const QPalette::ColorGroup baseGroup = base.palette.currentColorGroup();
    // Most cells' texts are in the cells' text font and colour: set once here, each text keeps them.
    const QFont previousFont = painter.font();
    const QPen previousPen = painter.pen();
    painter.setFont(cellTextFont(table.font()));
    painter.setPen(table.paintColors().onSurface);
    for (QRect dirty : region) {
        dirty.setBottom(std::min(dirty.bottom(), contentBottom));
        if (!table.isRightToLeft()) dirty.setRight(std::min(dirty.right(), contentRight));
        if (dirty.isEmpty()) continue;
        const int top = table.rowAt(dirty.top());
        int bottom = table.rowAt(dirty.bottom());
        if (bottom < 0) bottom = rows - 1;
        int left = table.columnAt(dirty.left());
        int right = table.columnAt(dirty.right());
        if (table.isRightToLeft()) std::swap(left, right);
        if (left < 0) left = 0;
        if (right < 0) right = columns - 1;
        if (top < 0 || top > bottom) continue;
        // Each rectangle of the repaint is its own clip, and a cell that two of them share is
        // painted in each: a fill or a blend clipped to one rectangle runs plainly along each of
        // its lines, where one clipped to the whole region is cut at every rectangle's edge.
        painter.setClipRect(dirty);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const QModelIndex index = model.index(row, column);
                option.rect = QRect(table.columnViewportPosition(column), table.rowViewportPosition(row),
                                    table.columnWidth(column), table.verticalHeader()->sectionSize(row));
                option.state = base.state;
                if (selection && selection->isSelected(index)) option.state |= QStyle::State_Selected;
                if (index == hovered) option.state |= QStyle::State_MouseOver;
                QPalette::ColorGroup group = baseGroup;
                if (base.state & QStyle::State_Enabled) {
                    group = QPalette::Normal;
                    if (!(model.flags(index) & Qt::ItemIsEnabled)) {
                        option.state &= ~QStyle::State_Enabled;
                        group = QPalette::Disabled;
                    }
                }
                option.palette.setCurrentColorGroup(group);
                if (focused && index == current) option.state |= QStyle::State_HasFocus;
                // A cell shows nothing beside its content but its focus ring. The repaint of a
                // cell's look reaches the ring's room in the cell next to it: a cell met only
                // there, showing no ring, is left as it is.
                if (!dirty.contains(option.rect) && !dirty.intersects(table.cellContentRect(index)) &&
                    !table.cellLook(option, index).focused)
                    continue;
                delegate->paint(&painter, option, index);
            }
        }
    }
    painter.setClipping(false);
    painter.setFont(previousFont);
    painter.setPen(previousPen);
}

}  // namespace sk
