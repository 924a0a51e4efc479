#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints one tile of a class timeline: at the start edge the item's node (its icon in its colour
// on a pale disc of it) joined to the nodes above and below by a line in the outline-variant
// colour, and beside it the item's card: the title with, for a record, the green "Complete" pill,
// over the subtitle and, at the right, the time label. Tiles but the last keep a gap below.
class ClassTimelineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ClassTimelineDelegate(QObject* parent = nullptr);

    // Where the card of a row lies.
    static QRect cardRect(const QRect& row, bool last);
    // The width of the title's box: room for the whole title (its advance rounded up, with the
    // pixel a glyph may stand past it), never more than `available`.
    static int titleBoxWidth(const QString& title, const QFont& font, int available);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace sk
