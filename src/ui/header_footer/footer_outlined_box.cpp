/*
 * Paints a rounded box of fixed height in the installed colour scheme, with the text, if there is
 * one, centred and wrapped inside it.
 */
#include "ui/header_footer/footer_outlined_box.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {
namespace {

constexpr qreal kOutlinedBoxRadius = 10;

}  // namespace

FooterOutlinedBox::FooterOutlinedBox(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

void FooterOutlinedBox::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void FooterOutlinedBox::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerLowest);
    // The 1 px pen is centred on the path, so the half-pixel inset keeps the whole outline inside
    // the widget: a width of 300 is drawn from 0.5 to 299.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOutlinedBoxRadius, kOutlinedBoxRadius);
    if (text_.isEmpty()) return;
    painter.setPen(scheme.onSurfaceVariant);
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace sk
