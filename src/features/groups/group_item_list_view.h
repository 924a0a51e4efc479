#pragma once

#include "features/groups/group_editor_controller.h"

#include <QAbstractListModel>
#include <QListView>

#include <optional>
#include <vector>

namespace sk {

// The editor's items as rows: the value as display text, the field's text as edit text.
class GroupItemListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Changes in place what kept its rows, so that open editors stay; anything else resets.
    void setItems(std::vector<EditableGroupItem> items);
    const EditableGroupItem& item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    const std::vector<EditableGroupItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The teacher typed in a row's field.
    void textEdited(int row, const QString& text);

private:
    std::vector<EditableGroupItem> items_;
};

// The items of the group editor as one list view that grows with its rows: each row shows its
// value, or while it is edited a field (at most 120 characters) in its place; at its end the
// Edit or Done button, Remove, and a drag handle. Keyboard: Enter or F2 edits the current row,
// Enter or Escape in a field, or leaving it for outside the list, is Done, Delete removes, Alt+Up and Alt+Down
// move the row. The view changes nothing itself: it asks through the signals.
class GroupItemListView final : public QListView {
    Q_OBJECT
public:
    enum class Button { none, edit, remove, handle };
    static constexpr int kRowHeight = 48;
    static constexpr int kMaxItemLength = 120;

    explicit GroupItemListView(QWidget* parent = nullptr);

    void setItems(std::vector<EditableGroupItem> items);
    void setActionsEnabled(bool enabled);
    GroupItemListModel* itemModel() const { return model_; }
    // Where a row's button lies.
    QRect buttonRect(int row, Button button) const;
    // Gives the row's open field the focus with its whole text selected.
    void focusEditor(int row);
    QWidget* editorAt(int row) const;
    // Where a drag now would drop: a position counted in the list before the move; none without a drag.
    std::optional<int> dropPosition() const;

    QSize sizeHint() const override;

signals:
    void editRequested(int row);
    void doneRequested(int row);
    void removeRequested(int row);
    void moveRequested(int from, int to);
    void textEdited(int row, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Button buttonAt(const QPoint& point, int* row) const;
    void syncEditors();
    void fitRows();

    GroupItemListModel* model_;
    bool actionsEnabled_ = true;
    std::optional<int> dragRow_;
    std::optional<int> dropAt_;
};

}  // namespace sk
