/*
 * Places the visible items in one or two equal columns and reports the height that follows from a
 * width. One routine, arrange, both measures and places: heightForWidth runs it with apply off and
 * setGeometry with apply on, so the promised height and the placed tiles come from the same
 * arithmetic. The layout owns its items until takeAt hands one back to the caller.
 */
#include "ui/fields/attachments/attachment_grid_layout.h"

#include <QWidget>

#include <cmath>

namespace sk {
namespace {

constexpr int kNarrowestTile = 160;
constexpr int kHintWidth = 360;

}  // namespace

AttachmentGridLayout::AttachmentGridLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

// Deletes the items, not the widgets they wrap, which belong to their parent widget; the null from
// takeAt on an empty list ends the loop.
AttachmentGridLayout::~AttachmentGridLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

int AttachmentGridLayout::columnsFor(int width) { return width >= kTwoColumnWidth ? 2 : 1; }

double AttachmentGridLayout::ratioFor(int columns) { return columns == 2 ? 1.18 : 2.0; }

void AttachmentGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* AttachmentGridLayout::takeAt(int index) {
    // QLayout's contract asks for null past the end, while QList::takeAt needs a valid index.
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

int AttachmentGridLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize AttachmentGridLayout::minimumSize() const {
    const QMargins m = contentsMargins();
    return {kNarrowestTile + m.left() + m.right(), m.top() + m.bottom()};
}

QSize AttachmentGridLayout::sizeHint() const { return {kHintWidth, heightForWidth(kHintWidth)}; }

void AttachmentGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AttachmentGridLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = columnsFor(area.width());
    // A width of 520 gives two columns of (520 - 8) / 2 = 256, each 256 / 1.18 = 217 high; a width
    // of 360 gives one tile of 360 by 180. The floor of 1 keeps the size positive when there is
    // hardly any width.
    const int tileWidth = std::max(1, (area.width() - (columns - 1) * kSpacing) / columns);
    const int tileHeight = int(std::lround(tileWidth / ratioFor(columns)));
    int shown = 0;
    for (QLayoutItem* item : items_) {
        // Items of hidden widgets count as empty. Cells are numbered by shown, not by list index,
        // so a hidden tile leaves no gap.
        if (item->isEmpty()) continue;
        const int row = shown / columns;
        const int column = shown % columns;
        if (apply) {
            item->setGeometry(QRect(area.x() + column * (tileWidth + kSpacing), area.y() + row * (tileHeight + kSpacing),
                                    tileWidth, tileHeight));
        }
        ++shown;
    }
    // Rounds up: three tiles in two columns make (3 + 1) / 2 = 2 rows. Without tiles the spacing
    // term would be negative, hence the separate case below.
    const int rows = (shown + columns - 1) / columns;
    const QMargins m = contentsMargins();
    return rows == 0 ? m.top() + m.bottom() : rows * tileHeight + (rows - 1) * kSpacing + m.top() + m.bottom();
}

}  // namespace sk
