#pragma once

#include "ui/lists/column_card_grid.h"

namespace sk {

// The columns of the theme choice grid for the width it has, and its cards' width to height.
using ThemeChoiceGridColumns = ColumnCardGridColumns;
// 3 columns from 920 wide (1.15), 2 from 560 (1.55), else 1 (2.3).
ThemeChoiceGridColumns themeChoiceGridColumns(int width);

// The theme choices as a grid of cards that show which choice the model selects.
class OnboardingThemeChoiceGrid final : public ColumnCardGrid {
    Q_OBJECT
public:
    explicit OnboardingThemeChoiceGrid(QWidget* parent = nullptr);
};

}  // namespace sk
