/*
 * Offers the fixed list of theme choices as rows and marks the one that the current theme settings
 * select. No row is inserted or removed here; what changes is the selected row, which follows the
 * controller's changed signal and reaches the views through dataChanged.
 */
#include "features/onboarding/onboarding_theme_choice_list_model.h"

#include <utility>

namespace sk {

OnboardingThemeChoiceListModel::OnboardingThemeChoiceListModel(const OnboardingController& controller,
                                                               QObject* parent)
    : QAbstractListModel(parent), controller_(controller), selectedRow_(rowSelectedBy(controller.themeSettings())) {
    connect(&controller_, &OnboardingController::changed, this, &OnboardingThemeChoiceListModel::follow);
}

// An invalid index has row -1, for which QList::value returns a default choice instead of reading
// out of range.
OnboardingThemeChoice OnboardingThemeChoiceListModel::choiceAt(const QModelIndex& index) {
    return onboardingThemeChoices().value(index.row());
}

int OnboardingThemeChoiceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(onboardingThemeChoices().size());
}

QVariant OnboardingThemeChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return choiceAt(index).displayName();
    case SelectedRole: return index.row() == selectedRow_;
    default: return {};
    }
}

int OnboardingThemeChoiceListModel::rowSelectedBy(const AppThemeSettings& settings) const {
    const QList<OnboardingThemeChoice>& choices = onboardingThemeChoices();
    for (qsizetype row = 0; row < choices.size(); ++row)
        if (choices[row].isSelectedBy(settings)) return static_cast<int>(row);
    return -1;
}

void OnboardingThemeChoiceListModel::follow() {
    const int selected = rowSelectedBy(controller_.themeSettings());
    if (selected == selectedRow_) return;
    // Both rows are reported, the old one to lose its mark and the new one to gain it; going from
    // row 3 to no selection sends one signal, for row 3.
    const int before = std::exchange(selectedRow_, selected);
    for (const int row : {before, selected})
        if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
}

}  // namespace sk
