#pragma once

#include "features/onboarding/onboarding_controller.h"

#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace sk {

// The first page: the card "language-step" with a choice between English and Bahasa Melayu. A
// choice is the interface's language at once. Arrow keys move between the two and choose.
class OnboardingLanguagePage final : public QWidget {
    Q_OBJECT
public:
    // `controller` must outlive the page.
    explicit OnboardingLanguagePage(OnboardingController& controller, QWidget* parent = nullptr);

    QRadioButton* choice(AppLocale locale) const { return locale == AppLocale::english ? english_ : malay_; }
    // The control keyboard focus goes to when the page comes in.
    QWidget* focusTarget() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showState();

    OnboardingController& controller_;
    QLabel* title_;
    QLabel* prompt_;
    QRadioButton* english_;
    QRadioButton* malay_;
    QLabel* englishNote_;
    QLabel* malayNote_;
};

}  // namespace sk
