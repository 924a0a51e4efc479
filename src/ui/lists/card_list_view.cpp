/*
 * Prepares a list view for delegate-painted cards.
 */
#include "ui/lists/card_list_view.h"

#include <QListView>

namespace sk {

void setUpCardListView(QListView& list) {
    list.setFrameShape(QFrame::NoFrame);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setSelectionMode(QAbstractItemView::NoSelection);
    list.setMouseTracking(true);
    list.setAutoFillBackground(false);
    // The viewport paints its own background, so switching off the list's alone would not be
    // enough.
    list.viewport()->setAutoFillBackground(false);
}

}  // namespace sk
