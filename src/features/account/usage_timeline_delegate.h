#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints a timeline row, exactly 104 px high: the day over the month in a 46 px column, a 24 px
// rail with its dot (the line stops at the first and the last dot), and the card with the
// description, the time, the subject's glyph and the secondary label.
class UsageTimelineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 104;
    static constexpr int kDateWidth = 46;
    static constexpr int kRailWidth = 24;
    static constexpr int kDotSize = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace sk
