#pragma once

#include "ui/lists/modular_list_painting.h"

#include <QStyledItemDelegate>

namespace sk {

// Paints one row of a modular list: a card holding the code avatar (or the item's icon), the
// title and subtitle, the selection mark while selecting, or in edit mode the remove or restore
// button of a movable row and the drag handle, with the item's pills at the top right.
class ModularListRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 72;

    ModularListRowDelegate(ModularListPaintContext context, QObject* parent);

    // Where a row's remove button lies; empty when the row offers none.
    QRect removeButtonRect(const QRect& row, const QModelIndex& index) const;
    // Where a row's drag handle lies; empty outside edit mode.
    QRect dragHandleRect(const QRect& row, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool offersRemoval(const QModelIndex& index) const;
    void paintTitleAndSubtitle(QPainter& painter, const QRect& row, int textLeft, int textRight,
                               const ModularListItem& item, const QStyleOptionViewItem& option) const;

    ModularListPaintContext context_;
};

}  // namespace sk
