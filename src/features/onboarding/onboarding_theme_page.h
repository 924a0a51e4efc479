#pragma once

#include "features/onboarding/onboarding_controller.h"

#include <QLabel>
#include <QWidget>

namespace sk {

class OnboardingThemeChoiceGrid;
class OnboardingThemeChoiceListModel;

// The third page: the card "theme-step" with the 104 theme choices, light and dark of every
// preset; a pick stores its preset, mode and wallpaper at once.
class OnboardingThemePage final : public QWidget {
    Q_OBJECT
public:
    // `controller` must outlive the page.
    explicit OnboardingThemePage(OnboardingController& controller, QWidget* parent = nullptr);

    OnboardingThemeChoiceGrid* grid() const { return grid_; }
    OnboardingThemeChoiceListModel* choices() const { return choices_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    QLabel* intro_;
    QLabel* hint_;
    OnboardingThemeChoiceListModel* choices_;
    OnboardingThemeChoiceGrid* grid_;
};

}  // namespace sk
