#pragma once

#include "ui/panels/secondary_panel_content.h"

#include <QListView>

#include <optional>

namespace sk {

class FormOutlineItemDelegate;
class FormOutlineListModel;

// A form's outline as a scrolling list. A click, or Enter on the current row, chooses the row.
// When the outline can be reordered, every row shows a drag handle: pressing it lifts the row at
// once, a bar shows where it lands, and releasing moves it there (Escape puts it back);
// Alt+Up / Alt+Down on the current row move it one place. The view only asks: the rows move when
// the outline it is given next says so, and the current row follows the moved entry.
class FormOutlineListView final : public QListView {
    Q_OBJECT
public:
    explicit FormOutlineListView(QWidget* parent = nullptr);

    void setOutline(PanelFormOutline outline);
    FormOutlineListModel* outlineModel() const { return model_; }
    bool reorderable() const;
    // The height of all its rows together.
    int contentHeight() const;
    // While a row is dragged: the gap it would land in (0 before the first row).
    std::optional<int> dropInsertion() const { return dragging_ ? hoverInsertion_ : std::nullopt; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(const QModelIndex& index);
    void requestMove(int from, int insertion);
    void updateHover(QPoint viewportPoint);
    void endDrag();

    FormOutlineListModel* model_;
    FormOutlineItemDelegate* delegate_;
    PanelFormOutline outline_;
    std::optional<int> dragging_;
    std::optional<int> hoverInsertion_;
    std::optional<QString> followEntryId_;  // the entry the current row follows after a move
};

}  // namespace sk
