#pragma once

#include "state/settings/onboarding_state_notifier.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace sk {

// Stands in for the onboarding flow until it exists: a welcome and one button that marks
// onboarding completed, as onboarding itself stores it, so that a first start reaches the shell.
// A failed write leaves onboarding open and says so on the page.
class OnboardingPlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    // `onboarding` must outlive the page.
    explicit OnboardingPlaceholderPage(OnboardingStateNotifier& onboarding, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* welcome_;
    QLabel* failure_;
    QPushButton* start_;
};

}  // namespace sk
