#pragma once

#include <QLayout>
#include <QList>

namespace sk {

// Widgets one under the other, each as wide as the column and at its height for that width,
// `spacing` apart, top-aligned (a column taller than its widgets leaves the rest empty). It asks
// each widget only for its height at a width, which the layout item keeps per widget until that
// widget changes, so that a column of a few hundred cards whose one card changed, or that got one
// more, is laid out again without laying out every card in it anew (a box layout also asks each
// of its widgets' layouts for their minimum height, which nothing keeps).
class StackedColumnLayout final : public QLayout {
public:
    explicit StackedColumnLayout(QWidget* parent = nullptr, int spacing = 0);
    ~StackedColumnLayout() override;

    // `widget` at `index` (0 is the top; past the end appends).
    void insertWidget(int index, QWidget* widget);
    // A widget of the column moved to `index`, keeping what its item knows of its heights.
    void moveWidget(QWidget* widget, int index);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The column's height without its margins, each item placed at `width` by `place` if given.
    template <typename Place>
    int stack(int width, Place place) const;

    QList<QLayoutItem*> items_;
    int spacing_;
};

}  // namespace sk
