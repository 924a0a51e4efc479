#pragma once

#include <QStyledItemDelegate>

namespace sk {

class TransitGrid;

// Paints every cell of the transit grid itself: the shaded header rows and pinned columns, the
// header labels, subtopic labels and dates (under a veil while marked for deletion), the button
// faces (a 20 px icon over a 9-point bold label, yellow in bulk mode, red in delete mode) and the
// data cells' star squares on their mastered or absent tint. The inline editors of labels are
// one-line fields that report their text to the grid on Enter or focus loss; Escape closes one.
class TransitGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TransitGridDelegate(TransitGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void editorCommitted(const QModelIndex& index, const QString& text);
    void editorCancelled(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TransitGrid& grid_;
};

}  // namespace sk
