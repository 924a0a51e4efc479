#pragma once

#include <QAbstractItemView>

namespace sk {

// The columns of the theme choice grid for the width it has, and its cards' width to height.
struct ThemeChoiceGridColumns {
    int count = 1;
    double aspectRatio = 2.3;

    bool operator==(const ThemeChoiceGridColumns&) const = default;
};
// 3 columns from 920 wide (1.15), 2 from 560 (1.55), else 1 (2.3).
ThemeChoiceGridColumns themeChoiceGridColumns(int width);

// The theme choices as a grid of cards, 12 apart both ways, as tall as all its rows: the page
// around it scrolls, the grid never does. The arrow keys, Home and End move between the cards
// (the page follows the current card); Space or a click picks the current card. The cards show
// what the model says is selected; the view selects nothing of its own.
class OnboardingThemeChoiceGrid final : public QAbstractItemView {
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;

    explicit OnboardingThemeChoiceGrid(QWidget* parent = nullptr);

    ThemeChoiceGridColumns columns() const { return themeChoiceGridColumns(viewport()->width()); }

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

    QPersistentModelIndex hovered_;
};

}  // namespace sk
