#pragma once

#include "ui/class_selector/star_choice_square.h"

#include <QAbstractButton>

namespace sk {

// A star-choice square as a button: 50 × 50 (or as wide as it is laid out when `fullWidth`),
// painted with paintStarChoiceSquare in the installed theme, shrunk about its centre by `scale`
// and faded by `opacity` while the menu animates. Enter presses it as Space does; arrows and the
// page keys go on to the parent, which moves between squares.
class StarChoiceSquareButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit StarChoiceSquareButton(bool fullWidth = false, QWidget* parent = nullptr);

    const StarChoiceSquareLook& look() const { return look_; }
    void setLook(const StarChoiceSquareLook& look);
    // Drawn at this size and opacity (1 and 1 at rest).
    void setAnimationFrame(double scale, double opacity);
    double opacity() const { return opacity_; }

    QSize sizeHint() const override { return {kStarChoiceSquareSize, kStarChoiceSquareSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    StarChoiceSquareLook look_;
    double scale_ = 1;
    double opacity_ = 1;
};

}  // namespace sk
