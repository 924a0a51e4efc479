#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints one revision of a FormRevisionListModel as a timeline tile: at the start edge a dot of
// 28 px (the sparkle on the primary colour for the revision that created the template, the edit
// mark on the tertiary colour for every other) with a 2.5 px connector in the outline-variant
// colour down to the next one; beside it, 14 px on, the revision's card (14 px padding, the
// surface-container-low colour, a 1 px outline-variant border, corners 16): the heading in bold,
// the summary, and the meta line in the muted small style; 18 px below each card.
class FormRevisionTimelineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace sk
