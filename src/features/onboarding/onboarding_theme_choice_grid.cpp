/*
 * Chooses the column count and the card proportions from the available width and gives that rule,
 * with the model's selected role, to the shared card grid.
 */
#include "features/onboarding/onboarding_theme_choice_grid.h"

#include "features/onboarding/onboarding_theme_choice_list_model.h"

namespace sk {

ThemeChoiceGridColumns themeChoiceGridColumns(int width) {
    if (width >= 920) return {3, 1.15};
    if (width >= 560) return {2, 1.55};
    return {1, 2.3};
}

OnboardingThemeChoiceGrid::OnboardingThemeChoiceGrid(QWidget* parent)
    : ColumnCardGrid(themeChoiceGridColumns, OnboardingThemeChoiceListModel::SelectedRole, parent) {
    setObjectName(QStringLiteral("OnboardingThemeChoiceGrid"));
}

}  // namespace sk
