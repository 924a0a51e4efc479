#pragma once

#include <QAbstractItemView>

#include <functional>

namespace sk {

// How many columns a card grid has at a width, and how tall its cards are: `aspectRatio` (width
// to height) when `cardHeight` is 0, else that height.
struct ColumnCardGridColumns {
    int count = 1;
    double aspectRatio = 1.0;
    int cardHeight = 0;

    bool operator==(const ColumnCardGridColumns&) const = default;
};

// A model's rows as a grid of equally wide cards, 12 apart both ways, as tall as all its rows: the
// page around it scrolls, the grid never does. Each card is painted by the view's delegate. The
// arrow keys, Home and End move between the cards (the page follows the current card); Space
// or a click picks the current card. The cards show what the model says is selected
// (`selectedRole`, a bool); the view selects nothing of its own, and the keyboard starts on the
// selected card.
class ColumnCardGrid : public QAbstractItemView {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    using ColumnRule = std::function<ColumnCardGridColumns(int width)>;

    ColumnCardGrid(ColumnRule columns, int selectedRole, QWidget* parent = nullptr);

    ColumnCardGridColumns columns() const { return rule_(viewport()->width()); }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void picked(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QRect cellRect(int row, int width) const;
    int rowCountOfModel() const;
    void setHovered(const QModelIndex& index);

    ColumnRule rule_;
    int selectedRole_;
    QPersistentModelIndex hovered_;
};

}  // namespace sk
