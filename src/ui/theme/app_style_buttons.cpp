/*
 * Paints push buttons and tool buttons from a ButtonLook and works out their sizes. Both draw
 * functions lay down the panel from the option's real state, then the label from a copy of the
 * option with a smaller rectangle, the look's text colour and no pressed state. The size functions
 * add the same insets that labelRect takes off, so the two sides must change together.
 */
#include "ui/theme/app_style_parts.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace sk::app_style {
namespace {

constexpr qreal kButtonFocusRing = 2.0;
// A tool button keeps the room its frame took around the label in the program's sizes so far: 3
// px each way.
constexpr QSize kToolButtonFrame{3, 3};

bool inState(const QStyleOption& option, QStyle::StateFlag flag) { return option.state & flag; }

// The panel of a button: its fill for its state, its edge, and the focus ring (where the look
// has none, the focus shows as the hover fill).
void drawPanel(const ButtonLook& look, const QStyleOption& option, QPainter& painter) {
    const bool enabled = inState(option, QStyle::State_Enabled);
    const bool focused = enabled && inState(option, QStyle::State_HasFocus);
    const bool ringed = focused && look.focusRing.isValid() && look.focusRing.alpha() != 0;
    QColor fill = look.fill;
    QColor edge = look.border;
    // The order settles overlapping states: disabled beats pressed, and pressed beats hovered, so
    // a button held down under the pointer takes the pressed fill.
    if (!enabled) {
        fill = look.disabledFill;
        edge = look.disabledBorder;
    } else if (inState(option, QStyle::State_Sunken)) {
        // A look may leave its pressed or hover colour invalid; the button then keeps its resting
        // fill in that state.
        fill = look.pressed.isValid() ? look.pressed : look.fill;
    } else if (inState(option, QStyle::State_MouseOver) || (focused && !ringed)) {
        fill = look.hover.isValid() ? look.hover : look.fill;
    }
    const qreal edgeWidth = ringed ? kButtonFocusRing : 1.0;
    // The ring takes the border's place instead of going around it, so gaining focus does not
    // change the button's size.
    if (ringed) edge = look.focusRing;
    const bool edged = edge.isValid() && edge.alpha() != 0;
    // A stroke is centred on its path, so the path moves in by half the pen to keep the edge
    // within the rectangle. With a ring of 2 px, a 100 by 30 button gets a path of 98 by 28.
    const QRectF box = QRectF(option.rect).adjusted(edgeWidth / 2, edgeWidth / 2, -edgeWidth / 2, -edgeWidth / 2);
    // Capped at half the shorter side: a look radius of 20 on a box 28 high becomes 14, which
    // gives fully round ends.
    const qreal radius = std::min<qreal>(look.radius, std::min(box.width(), box.height()) / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(edged ? QPen(edge, edgeWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill.isValid() && fill.alpha() != 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

QPalette labelPalette(const ButtonLook& look, const QStyleOption& option) {
    QPalette palette = option.palette;
    const QColor text = inState(option, QStyle::State_Enabled) ? look.text : look.disabledText;
    // The text colour is already chosen for the state, so it goes into all three groups; whichever
    // group the label is drawn with, the result is the same.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::WindowText, text);
    }
    return palette;
}

QRect labelRect(const ButtonLook& look, const QRect& rect) {
    return rect.adjusted(look.inset.width(), look.inset.height(), -look.inset.width(), -look.inset.height());
}

// A label at the left of its room: the icon, 4 px, then the text, both in the middle of the height.
void drawLeftLabel(const QStyle& base, const QStyleOptionButton& button, QPainter& painter) {
    QRect room = button.rect;
    if (!button.icon.isNull()) {
        const QIcon::Mode mode = (button.state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QSize icon = button.iconSize;
        const QRect iconRect(room.left(), room.top() + (room.height() - icon.height()) / 2, icon.width(), icon.height());
        button.icon.paint(&painter, iconRect, Qt::AlignCenter, mode);
        // QRect::right() is the last pixel inside the icon, hence the extra 1. An icon 16 wide at
        // x = 10 ends at 25, and the text starts at 30.
        room.setLeft(iconRect.right() + 1 + 4);
    }
    base.drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button.palette,
                      button.state & QStyle::State_Enabled,
                      button.fontMetrics.elidedText(button.text, Qt::ElideRight, room.width(), Qt::TextShowMnemonic),
                      QPalette::ButtonText);
}

}  // namespace

void drawPushButton(const QStyle& base, const ButtonLook& look, const QStyleOption& option, QPainter& painter,
                    const QWidget* widget) {
    // The panel comes before the cast, so an option that is not a QStyleOptionButton still gets
    // its panel but no label. drawToolButton casts first and then draws nothing at all.
    drawPanel(look, option, painter);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    if (!button) return;
    QStyleOptionButton label = *button;
    label.rect = labelRect(look, option.rect);
    label.palette = labelPalette(look, option);
    // The label stays where it is while the button is pressed.
    label.state &= ~QStyle::State_Sunken;
    if (look.alignLeft)
        drawLeftLabel(base, label, painter);
    else
        base.drawControl(QStyle::CE_PushButtonLabel, &label, &painter, widget);
}

void drawToolButton(const QStyle& base, const ButtonLook& look, const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget) {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(&option);
    if (!button) return;
    drawPanel(look, option, painter);
    QStyleOptionToolButton label = *button;
    label.rect = labelRect(look, option.rect);
    label.palette = labelPalette(look, option);
    // Cleared on the copy only; drawPanel has already used the pressed state from the option
    // itself.
    label.state &= ~QStyle::State_Sunken;
    base.drawControl(QStyle::CE_ToolButtonLabel, &label, &painter, widget);
}

// The minimum height applies to the label before the insets are added. With insets of 10 by 4 and
// a minimum of 20, a label of 40 by 14 gives a button of 60 by 28.
QSize pushButtonSize(const ButtonLook& look, const QSize& label) {
    return {label.width() + 2 * look.inset.width(),
            std::max(label.height(), look.minLabelHeight) + 2 * look.inset.height()};
}

QSize toolButtonSize(const ButtonLook& look, const QSize& label) {
    return pushButtonSize(look, label) + kToolButtonFrame;
}

}  // namespace sk::app_style
