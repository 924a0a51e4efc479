#pragma once

#include "ui/lists/modular_list_painting.h"

#include <QSize>
#include <QStyledItemDelegate>

namespace sk {

// Paints one card of a modular list's grid: a card around the screen's card painter (or the
// avatar, title and subtitle), with the selection mark at the top right while selecting and the
// item's pills beside it. Every card has the size the grid gives it.
class ModularListCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ModularListCardDelegate(ModularListPaintContext context, QObject* parent);

    void setCardSize(QSize size) { cardSize_ = size; }
    QSize cardSize() const { return cardSize_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ModularListPaintContext context_;
    QSize cardSize_;
};

}  // namespace sk
