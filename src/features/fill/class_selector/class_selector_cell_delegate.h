#pragma once

#include <QStyledItemDelegate>

namespace sk {

class ClassSelectorStudentTableView;

// Paints every cell of a class selector's student table itself (the number, the name with its
// picture and code, the ID, each answer through its cell) and opens an answer's editor only while
// it is edited (the table types a single line itself). The editor reports each new value, which
// goes straight to the model; setEditorData
// never touches an open editor, so a box being typed in keeps its text. Enter, Tab and Escape are
// the editor's own; the delegate turns its end into the table's next step.
class ClassSelectorCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ClassSelectorCellDelegate(ClassSelectorStudentTableView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The editors see to their own keys and focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The number or the code: the cell's one line of text in its colour, then its focus ring.
    void paintLine(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& content,
                   bool code) const;
    void paintName(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& content) const;
    void paintAnswer(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                     const QRect& content) const;

    ClassSelectorStudentTableView& view_;
};

}  // namespace sk
