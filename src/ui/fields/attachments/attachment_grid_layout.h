#pragma once

#include <QLayout>
#include <QList>

namespace sk {

// The file tiles' grid: one column below kTwoColumnWidth, two from it, kSpacing apart both ways;
// each tile as wide as its column and as high as that width over the ratio of its column count
// (2.0 for one, 1.18 for two). Its height follows its width; tiles keep the order they were added in.
class AttachmentGridLayout final : public QLayout {
public:
    static constexpr int kTwoColumnWidth = 520;
    static constexpr int kSpacing = 8;

    explicit AttachmentGridLayout(QWidget* parent = nullptr);
    ~AttachmentGridLayout() override;

    static int columnsFor(int width);
    static double ratioFor(int columns);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};

}  // namespace sk
