#pragma once

#include <QPushButton>

namespace sk {

// The "Continue with Google" button of the sign-in screens: an outlined button with the G mark.
// While busy the mark turns into a small progress ring and the button takes no presses (nor
// keyboard activation). The sign-in screens give it the full available width.
class GoogleSignInButton final : public QPushButton {
    Q_OBJECT
public:
    explicit GoogleSignInButton(QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool busy_ = false;
};

}  // namespace sk
