/*
 * Paints a one-line value inside an outline and turns clicks and certain keys into activated()
 * when the box is interactive. setValue stores the text and its muted flag, which the size hint
 * and paintEvent read back later. The focus policy chosen in the constructor doubles as the
 * interactive flag: both input handlers test it before they emit.
 */
#include "ui/fields/legacy/outlined_value_box.h"

#include "ui/colour/scheme_colors.h"
#include "ui/widgets/text/app_text_field_border.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

namespace face = outlined_face;

QFont valueFont(QFont font) {
    font.setPixelSize(16);
    return font;
}

}  // namespace

QString notFilledText() { return QCoreApplication::translate("OutlinedValueBox", "Not filled"); }

OutlinedValueBox::OutlinedValueBox(QIcon trailingIcon, bool interactive, QWidget* parent)
    : QWidget(parent), trailingIcon_(std::move(trailingIcon)) {
    setFont(valueFont(font()));
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    if (interactive) setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OutlinedValueBox::setValue(const QString& text, bool muted) {
    text_ = text;
    muted_ = muted;
    setAccessibleName(text);
    // A muted text gets no tooltip, so one left from an earlier value is cleared here.
    setToolTip(muted ? QString() : text);
    updateGeometry();
    update();
}

QRect OutlinedValueBox::textRect() const {
    // The 8 px between text and icon must match the 8 in both size hints. The floor of 0 keeps a
    // very narrow box from getting a negative text width.
    const int end = trailingIcon_.isNull() ? width() - face::across : width() - face::across - face::icon - 8;
    return {face::across, 0, std::max(0, end - face::across), height()};
}

QSize OutlinedValueBox::sizeHint() const {
    const int icon = trailingIcon_.isNull() ? 0 : face::icon + 8;
    return {2 * face::across + icon + QFontMetrics(font()).horizontalAdvance(text_), face::height};
}

// Leaves 40 px for the text whatever its length, so a long value can be cut instead of forcing the
// form wider.
QSize OutlinedValueBox::minimumSizeHint() const {
    return {2 * face::across + (trailingIcon_.isNull() ? 0 : face::icon + 8) + 40, face::height};
}

void OutlinedValueBox::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    const AppTextFieldBorder shape = buildAppTextFieldBorder(AppTextFieldTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFocus();
    painter.setPen(QPen(focused ? scheme.primary : shape.color, focused ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts a 1 px line on pixel centres: a box 100 px wide is outlined from
    // 0.5 to 99.5, inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), shape.cornerRadius, shape.cornerRadius);
    if (!trailingIcon_.isNull())
        trailingIcon_.paint(&painter, QRect(width() - face::across - face::icon, (height() - face::icon) / 2,
                                            face::icon, face::icon));
    const QRect text = textRect();
    painter.setPen(muted_ ? scheme.onSurfaceVariant : scheme.onSurface);
    // The cut is made at each paint from the current width, so text_ keeps the whole value and
    // widening the box shows more of it.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font()).elidedText(text_, Qt::ElideRight, text.width()));
}

void OutlinedValueBox::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the box cancels the click. The base handler ignores the event, which lets
    // it travel on to the parent.
    if (focusPolicy() == Qt::NoFocus || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    setFocus(Qt::MouseFocusReason);
    Q_EMIT activated();
}

void OutlinedValueBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool opens = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 ||
                       (key == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier));
    if (focusPolicy() != Qt::NoFocus && opens) {
        event->accept();
        Q_EMIT activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace sk
