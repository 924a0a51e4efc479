#include "ui/theme/app_style_parts.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace sk::app_style {
namespace {

// How far a chevron's arms reach from its middle, as a share of the button it sits in.
constexpr qreal kChevronReach = 0.18;
constexpr qreal kChevronStroke = 1.5;

// The colour of a box's arrows: the scheme's variant text, faded while disabled.
QColor arrowColour(const QStyleOption& option) {
    return isEnabled(option) ? installedColorScheme().onSurfaceVariant
                             : option.palette.color(QPalette::Disabled, QPalette::Text);
}

// A chevron in the middle of `rect`, pointing up or down.
void drawChevron(QPainter& painter, const QRectF& rect, bool up, const QColor& colour) {
    const qreal reach = std::max<qreal>(3, std::min(rect.width(), rect.height() * 2) * kChevronReach);
    const QPointF middle = rect.center();
    const qreal rise = up ? -reach / 2 : reach / 2;
    const QPointF arms[] = {middle + QPointF(-reach, -rise), middle + QPointF(0, rise), middle + QPointF(reach, -rise)};
    painter.setPen(QPen(colour, kChevronStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(arms, 3);
}

// The light wash over the part of a box under the pointer or pressed.
void washIfActive(QPainter& painter, const QStyleOptionComplex& option, QStyle::SubControl part, const QRect& rect) {
    if (!isEnabled(option) || rect.isEmpty()) return;
    const bool pressed = option.activeSubControls & part && option.state & QStyle::State_Sunken;
    const bool hovered = option.activeSubControls & part && option.state & QStyle::State_MouseOver;
    if (!pressed && !hovered) return;
    painter.fillRect(rect, withOpacity(installedColorScheme().onSurface, pressed ? 0.12 : 0.08));
}

// The box of a spin box or a combo box: a field's box, with the focus state its editor has.
QStyleOption boxOption(const QStyleOptionComplex& option) {
    QStyleOption box = option;
    if (!(option.state & QStyle::State_HasFocus)) box.state &= ~QStyle::State_HasFocus;
    return box;
}

}  // namespace

void drawSpinBox(const QStyle& style, const QStyleOptionSpinBox& spin, QPainter& painter, const QWidget* widget) {
    painter.save();
    if (spin.frame && (spin.subControls & QStyle::SC_SpinBoxFrame)) drawFieldBox(boxOption(spin), painter);
    if (spin.buttonSymbols != QAbstractSpinBox::NoButtons) {
        const QRect up = style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, widget);
        const QRect down = style.subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxDown, widget);
        // The buttons' wash stays inside the box's rounded edge.
        QPainterPath inside;
        inside.addRoundedRect(QRectF(spin.rect).adjusted(1, 1, -1, -1), 3, 3);
        painter.setClipPath(inside);
        washIfActive(painter, spin, QStyle::SC_SpinBoxUp, up);
        washIfActive(painter, spin, QStyle::SC_SpinBoxDown, down);
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto colourOf = [&](QAbstractSpinBox::StepEnabledFlag step) {
            if (!(spin.stepEnabled & step)) return spin.palette.color(QPalette::Disabled, QPalette::Text);
            return arrowColour(spin);
        };
        const bool plusMinus = spin.buttonSymbols == QAbstractSpinBox::PlusMinus;
        if (plusMinus) {
            const auto drawSign = [&](const QRectF& rect, bool plus, const QColor& colour) {
                const qreal reach = std::max<qreal>(2.5, std::min(rect.width(), rect.height()) * 0.25);
                painter.setPen(QPen(colour, kChevronStroke, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(rect.center() - QPointF(reach, 0), rect.center() + QPointF(reach, 0));
                if (plus) painter.drawLine(rect.center() - QPointF(0, reach), rect.center() + QPointF(0, reach));
            };
            drawSign(up, true, colourOf(QAbstractSpinBox::StepUpEnabled));
            drawSign(down, false, colourOf(QAbstractSpinBox::StepDownEnabled));
        } else {
            drawChevron(painter, up, true, colourOf(QAbstractSpinBox::StepUpEnabled));
            drawChevron(painter, down, false, colourOf(QAbstractSpinBox::StepDownEnabled));
        }
    }
    painter.restore();
}

void drawComboBox(const QStyle& style, const QStyleOptionComboBox& combo, QPainter& painter, const QWidget* widget) {
    painter.save();
    if (combo.frame) {
        QStyleOption box = boxOption(combo);
        // A closed list that cannot be typed in reads as a field too, washed while hovered.
        drawFieldBox(box, painter);
        if (!combo.editable && isEnabled(combo) && (combo.state & QStyle::State_MouseOver)) {
            QPainterPath inside;
            inside.addRoundedRect(QRectF(combo.rect).adjusted(1, 1, -1, -1), 3, 3);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(inside, withOpacity(installedColorScheme().onSurface, 0.04));
        }
    } else if (combo.state & QStyle::State_HasFocus) {
        drawFocusRing(combo, painter);
    }
    if (combo.subControls & QStyle::SC_ComboBoxArrow) {
        const QRect arrow = style.subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, widget);
        painter.setRenderHint(QPainter::Antialiasing);
        drawChevron(painter, arrow, false, arrowColour(combo));
    }
    painter.restore();
}

QStyleOptionComboBox comboLabelOption(const QStyleOptionComboBox& combo) {
    // The chosen text is a field's text, not a button's.
    QStyleOptionComboBox label = combo;
    label.palette.setColor(QPalette::ButtonText, combo.palette.color(QPalette::Text));
    label.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                           combo.palette.color(QPalette::Disabled, QPalette::Text));
    return label;
}

}  // namespace sk::app_style
