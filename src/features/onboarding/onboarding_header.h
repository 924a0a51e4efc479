#pragma once

#include <QLabel>
#include <QWidget>

namespace sk {

// The top of the onboarding flow: the program's logo (a primary-container box with a sparkle
// while no logo picture ships), "Welcome to Quennet" and two pills that say what the program
// promises.
class OnboardingHeader final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLogoAsset = QStringLiteral("assets/images/Quennet Sheets Keeper v4.png");

    explicit OnboardingHeader(QWidget* parent = nullptr);

    QLabel* welcome() const { return welcome_; }
    // Whether the logo picture was found (else the box shows).
    bool showsLogoPicture() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QWidget* logo_;
    QLabel* welcome_;
    QLabel* offlineFirst_;
    QLabel* noTelemetry_;
};

}  // namespace sk
