/*
 * A button that paints itself as a star-choice square. The owner supplies the look and an
 * animation's scale and opacity, each change asking for a repaint; hover and focus are read from
 * the widget at paint time, so those two fields of the given look have no effect.
 */
#include "ui/class_selector/star_choice_square_button.h"

#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QPainter>

namespace sk {

StarChoiceSquareButton::StarChoiceSquareButton(bool fullWidth, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    if (fullWidth) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kStarChoiceSquareSize);
    } else {
        setFixedSize(kStarChoiceSquareSize, kStarChoiceSquareSize);
    }
}

void StarChoiceSquareButton::setLook(const StarChoiceSquareLook& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void StarChoiceSquareButton::setAnimationFrame(double scale, double opacity) {
    if (scale == scale_ && opacity == opacity_) return;
    scale_ = scale;
    opacity_ = opacity;
    update();
}

void StarChoiceSquareButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the centre and back around the scale, so the square grows and shrinks in
    // place.
    painter.translate(centre);
    painter.scale(scale_, scale_);
    painter.translate(-centre);
    StarChoiceSquareLook look = look_;
    // A disabled button shows no hover, even under the mouse.
    look.hovered = isEnabled() && (underMouse() || isDown());
    look.focused = hasFocus();
    paintStarChoiceSquare(painter, QRectF(rect()), look, installedColorScheme());
}

void StarChoiceSquareButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: click(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    // Ignoring these keys passes them to the parent widget; QAbstractButton would use the arrows
    // to move between buttons itself.
    case Qt::Key_PageDown: event->ignore(); return;
    default: QAbstractButton::keyPressEvent(event);
    }
}

void StarChoiceSquareButton::enterEvent(QEnterEvent* event) {
    // The hover state is only looked up while painting, so entering must ask for a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void StarChoiceSquareButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace sk
