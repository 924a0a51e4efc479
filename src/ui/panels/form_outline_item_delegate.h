#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints one row of a form's outline: a rounded card whose background and border carry its state
// (selected, plain, disabled), a 32 px tinted square with the type's icon in the row's accent, the
// label in semi-bold beside a pill with the type, the supporting text below, a bar under a
// divider or spacer, and, with handles shown, the drag handle at the end.
class FormOutlineItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setShowsHandles(bool shows) { showsHandles_ = shows; }
    bool showsHandles() const { return showsHandles_; }
    // Where a row's drag handle is, within the row's rectangle.
    static QRect handleRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool showsHandles_ = false;
};

}  // namespace sk
