#pragma once

#include "features/onboarding/onboarding_controller.h"
#include "features/onboarding/onboarding_theme_choice.h"

#include <QAbstractListModel>

namespace sk {

// The 104 choices of the onboarding theme page, one row each, and which one the current theme
// settings select (none while the mode is `system`).
class OnboardingThemeChoiceListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1 };

    // `controller` must outlive the model.
    explicit OnboardingThemeChoiceListModel(const OnboardingController& controller, QObject* parent = nullptr);

    static OnboardingThemeChoice choiceAt(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The selected row; -1 when no choice is selected.
    int selectedRow() const { return selectedRow_; }

private:
    int rowSelectedBy(const AppThemeSettings& settings) const;
    void follow();

    const OnboardingController& controller_;
    int selectedRow_;
};

}  // namespace sk
