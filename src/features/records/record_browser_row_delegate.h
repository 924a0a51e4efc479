#pragma once

#include "ui/records/saved_record_tile_delegate.h"

#include <QStyledItemDelegate>

namespace sk {

// Paints the rows of a records browser list (record_browser_list_model.h) on the cards the list
// paints under them: folder rows (icon, title, subtitle, count badge, chevron), the two kinds of
// heading, record file rows (document icon, file name, size, then a chevron, or the selection
// mark while selecting) and saved-record tiles. A selected row is tinted with the secondary
// container colour at 60 %; the row with the keyboard focus is outlined.
class RecordBrowserRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Rows and cards are this far in from the sides of the list.
    static constexpr int kSideInset = 12;
    // The space under each tile's card.
    static constexpr int kTileGap = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the row's content goes: its rectangle without the side insets (and a tile's gap).
    static QRect contentRect(const QRect& row, const QModelIndex& index);

private:
    mutable SavedRecordTileDelegate tiles_;  // told the selection mode of each tile it paints
};

}  // namespace sk
