/*
 * Checks how wide a chip's label may be, where chips of given sizes land, and that the widget
 * joins the two when it is resized.
 */
#include "ui/fields/legacy/selection_chip_layout.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace sk {
namespace selection_chip_layout_test {
namespace {

TEST(SelectionChipLayout, LabelWidthFollowsTheOfferedWidthWithinBounds) {
    // 256 loses 56 and gives 200, but 150 loses just 30, because 120 is the lower bound and 360
    // the upper.
    EXPECT_EQ(selectionChipLabelWidth(150), 120);
    EXPECT_EQ(selectionChipLabelWidth(1000), 360);
    EXPECT_EQ(selectionChipLabelWidth(std::nullopt), 264);
    EXPECT_EQ(selectionChipLabelWidth(256), 200);
}

TEST(SelectionChipLayout, StacksOrFlowsTheChips) {
    const QList<QSize> sizes = {{60, 30}, {60, 30}, {60, 20}, {200, 30}};
    // Stacked chips sit 4 apart: 0 + 30 + 4 = 34, 34 + 30 + 4 = 68, then 68 + 20 + 4 = 92.
    EXPECT_EQ(placeSelectionChips(sizes, 150, true),
              QList<QRect>({{0, 0, 60, 30}, {0, 34, 60, 30}, {0, 68, 60, 20}, {0, 92, 200, 30}}));
    // 60 + 8 + 60 fits in 150; the third chip starts a row; the wide one has a row of its own.
    EXPECT_EQ(placeSelectionChips(sizes, 150, false),
              QList<QRect>({{0, 0, 60, 30}, {68, 0, 60, 30}, {0, 34, 60, 20}, {0, 58, 200, 30}}));
    EXPECT_TRUE(placeSelectionChips({}, 150, false).isEmpty());
}

TEST(SelectionChipLayout, RebuildsChipsForTheWidthItIsGiven) {
    QList<int> widths;
    SelectionChipLayout layout(
        [&widths](const QString& choice, int maxLabelWidth) {
            widths.append(maxLabelWidth);
            return new QLabel(choice);
        },
        {"Art", "Maths"}, false);
    // No width has been offered yet, so both chips are built with the 264 default.
    EXPECT_EQ(widths, QList<int>({264, 264}));
    layout.resize(150, 100);
    layout.show();
    EXPECT_EQ(layout.labelWidth(), 120);
    ASSERT_EQ(layout.chips().size(), 2);
    EXPECT_EQ(layout.chips()[1]->geometry().topLeft(), QPoint(layout.chips()[0]->sizeHint().width() + 8, 0));
}

}  // namespace
}  // namespace selection_chip_layout_test
}  // namespace sk
