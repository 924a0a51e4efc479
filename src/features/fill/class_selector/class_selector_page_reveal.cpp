#include "features/fill/class_selector/class_selector_page_reveal.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace sk {

void revealInPage(QAbstractItemView& table, const QRect& cell, int rowHeight) {
    // The page around the table scrolls, not the table: bring the cell into the page's view.
    for (QWidget* ancestor = table.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (!area || !area->widget()) continue;
        // The room around the cell ends where the page ends: at the last row it cannot be shown,
        // and asking for it would flush and scroll the page by nothing at every edit there.
        const QRect wanted = QRect(table.viewport()->mapTo(area->widget(), cell.topLeft()), cell.size())
                                 .adjusted(-16, -16, 16, 16)
                                 .intersected(area->widget()->rect());
        const QRect shown(area->widget()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
        if (shown.contains(wanted)) return;
        // The page copies what it already shows when it scrolls, but not while any of it waits
        // to be painted again (as the cell an edit just ended in does): that is painted first.
        QCoreApplication::sendPostedEvents(table.window(), QEvent::UpdateRequest);
        // A scroll moves the whole window's picture and repaints the page's scroll bar, whatever
        // its distance: the page scrolls as far as it can while the row just left stays in view,
        // so that a page of the next cells down (or up) the class is already in view.
        const int behind = std::min(rowHeight, std::max(0, shown.height() - wanted.height()));
        int dy = 0;
        if (wanted.bottom() > shown.bottom())
            dy = std::min(wanted.top() - shown.top(),
                          std::max(wanted.bottom() - shown.bottom(), wanted.top() - behind - shown.top()));
        else if (wanted.top() < shown.top())
            dy = std::min(wanted.top() - shown.top(), wanted.bottom() + behind - shown.bottom());
        int dx = 0;
        if (wanted.right() > shown.right())
            dx = std::min(wanted.right() - shown.right(), wanted.left() - shown.left());
        else if (wanted.left() < shown.left())
            dx = wanted.left() - shown.left();
        if (dx != 0) area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + dx);
        if (dy != 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + dy);
        return;
    }
}

}  // namespace sk
