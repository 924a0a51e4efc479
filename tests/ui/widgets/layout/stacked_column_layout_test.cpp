/*
 * Tests a column layout that gives each visible widget the full width and the height it needs at
 * that width, one below the other with a fixed gap. Every test starts from the same shown window,
 * changes the column or not, lets Qt run the posted layout work and then compares geometries.
 * Expected positions are computed from the labels' own `heightForWidth`, so they don't depend on
 * the font.
 */
#include "ui/widgets/layout/stacked_column_layout.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace stacked_column_layout_test {
namespace {

constexpr int kWidth = 300;
constexpr int kSpacing = 4;

QLabel* wrappedText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Word wrap makes the label's height depend on its width, which is what the layout has to
    // respect.
    label->setWordWrap(true);
    return label;
}

// A column of a wrapped text, a box 30 high, a hidden box and another wrapped text.
struct Column {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    StackedColumnLayout* layout = new StackedColumnLayout(window.get(), kSpacing);
    QLabel* first = wrappedText(QStringLiteral("A short line"), window.get());
    QWidget* box = new QWidget(window.get());
    QWidget* hidden = new QWidget(window.get());
    QLabel* last = wrappedText(QStringLiteral("Another line"), window.get());

    Column() {
        box->setFixedHeight(30);
        for (QWidget* widget : {static_cast<QWidget*>(first), box, hidden, static_cast<QWidget*>(last)})
            layout->addWidget(widget);
        // The hidden box stays an item of the layout but must take neither height nor a gap.
        hidden->hide();
        window->resize(kWidth, 800);
        window->show();
        QApplication::processEvents();
    }
};

TEST(StackedColumnLayout, EachWidgetIsTheColumnsWidthAtItsHeightForItAndTheRestStaysEmpty) {
    Column column;
    const int firstHeight = column.first->heightForWidth(kWidth);
    EXPECT_EQ(column.first->geometry(), QRect(0, 0, kWidth, firstHeight));
    EXPECT_EQ(column.box->geometry(), QRect(0, firstHeight + kSpacing, kWidth, 30));
    // With a first text 16 high, the box starts at 20 and the last text at 20 + 30 + 4 = 54. A gap
    // kept for the hidden box would make that 58.
    const int lastTop = firstHeight + kSpacing + 30 + kSpacing;
    EXPECT_EQ(column.last->geometry(), QRect(0, lastTop, kWidth, column.last->heightForWidth(kWidth)));
    // The column's height ends with the last widget: no gap follows it, and the window's spare
    // height up to 800 is not counted.
    EXPECT_EQ(column.layout->heightForWidth(kWidth), lastTop + column.last->heightForWidth(kWidth));
}

TEST(StackedColumnLayout, AWidgetThatGrowsPushesTheOnesBelowDown) {
    Column column;
    const int boxTop = column.box->y();
    column.first->setText(QStringLiteral("A much longer text that wraps over several lines at the width of this "
                                         "column, so that the text is now taller than it was before"));
    QApplication::processEvents();
    const int firstHeight = column.first->heightForWidth(kWidth);
    // Shows that the longer text really did wrap to more lines; the exact position is checked
    // below.
    EXPECT_GT(column.box->y(), boxTop);
    EXPECT_EQ(column.first->height(), firstHeight);
    EXPECT_EQ(column.box->y(), firstHeight + kSpacing);
}

TEST(StackedColumnLayout, MovedAndInsertedWidgetsTakeTheirPlaces) {
    Column column;
    // The order becomes last, first, box, hidden, and the insertion at 1 then gives last, added,
    // first, box, hidden. The hidden box counts as an item, hence five.
    column.layout->moveWidget(column.last, 0);
    auto* added = new QWidget(column.window.get());
    added->setFixedHeight(10);
    column.layout->insertWidget(1, added);
    QApplication::processEvents();
    ASSERT_EQ(column.layout->count(), 5);
    EXPECT_EQ(column.layout->indexOf(column.last), 0);
    EXPECT_EQ(column.layout->indexOf(added), 1);
    EXPECT_EQ(column.layout->indexOf(column.first), 2);
    EXPECT_EQ(column.last->y(), 0);
    EXPECT_EQ(added->geometry(), QRect(0, column.last->height() + kSpacing, kWidth, 10));
    // `QRect::bottom()` is the last row inside the rectangle, so 1 is added to get past it: a box
    // at 20 that is 10 high has its bottom at 29, and the next widget starts at 34.
    EXPECT_EQ(column.first->y(), added->geometry().bottom() + 1 + kSpacing);

    column.layout->removeWidget(added);
    QApplication::processEvents();
    // Removing the widget closes up its height and its gap as well.
    EXPECT_EQ(column.first->y(), column.last->height() + kSpacing);
}

}  // namespace
}  // namespace stacked_column_layout_test
}  // namespace sk
