#pragma once

#include <QLabel>
#include <QWidget>

namespace sk {

// The second page: the card "account-step". Until the program has account services it says that
// signing in is not available yet and that the teacher can go on without an account; it offers
// no field or button that would pretend to sign in.
class OnboardingAccountPage final : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingAccountPage(QWidget* parent = nullptr);

    QLabel* notice() const { return notice_; }
    QLabel* status() const { return status_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    QLabel* notice_;
    QLabel* status_;
};

}  // namespace sk
