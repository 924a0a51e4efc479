#pragma once

#include "ui/lists/modular_content_list_model.h"
#include "ui/lists/modular_list_entry.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QStyleOptionViewItem;

namespace sk {

// What the row and card delegates of a modular list share: the list's options and entry, and
// the pieces both paint.
struct ModularListPaintContext {
    const ModularListOptions& options;
    const ModularListEntry& entry;
};

// The card colour of an item: the secondary container at 72 % when selected, the highest surface
// container at alpha 120 when removed in edit mode, else the theme's card colour.
QColor modularCardColor(bool selected, bool removed);
// Paints the card of an item in `rect` (a content card in that colour).
void paintModularCard(QPainter& painter, const QRectF& rect, const QColor& color);
// The selection mark: a filled check circle in the primary colour, or an empty circle.
void paintSelectionMark(QPainter& painter, const QRectF& rect, bool selected);
// The item's code avatar, with the border width every list gives it (5), filling `rect`.
void paintItemAvatar(QPainter& painter, const QRectF& rect, const ModularListItem& item, const QFont& font);
// One line of text, cut with an ellipsis to fit, left-aligned and centred in `rect`.
void paintElidedLine(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color);
// Sets the painter up for the item's entry frame about the centre of `rect`.
void applyEntryFrame(QPainter& painter, const QRectF& rect, const StaggeredEntry::Frame& frame);
// The model behind a delegate's index.
const ModularContentListModel& modularModelOf(const QModelIndex& index);

// What a delegate paints at an index: the item and how the list marks it now.
struct MarkedItem {
    const ModularListItem& item;
    const ModularListMarks& marks;
    bool selected;  // selecting, and the item is selected
    bool removed;   // editing, and the item is removed from the draft
};
MarkedItem markedItemAt(const QModelIndex& index);

}  // namespace sk
