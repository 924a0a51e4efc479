/*
 * Paints one tab of a two-way switch and sets how it responds to focus and the pointer. The
 * selection is fixed at construction, so showing the other tab as selected takes new buttons.
 */
#include "ui/shell/mobile_switch_tab.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {

MobileSwitchTabButton::MobileSwitchTabButton(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
    setObjectName(QStringLiteral("ShellMobileSwitchTab"));
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The selected tab is left out of the focus chain and keeps the plain cursor, but it is still
    // enabled and can emit clicked.
    setFocusPolicy(selected ? Qt::NoFocus : Qt::StrongFocus);
    if (!selected) setCursor(Qt::PointingHandCursor);
}

void MobileSwitchTabButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box reaches 14 pixels below the widget, as far as the corner radius. At a height of 48
    // it ends at 62, so the lower curves begin at 48 and the clip hides them, leaving square feet.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 14);
    QPainterPath tab;
    tab.addRoundedRect(box, 14, 14);
    painter.setClipRect(rect());
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(selected_ ? scheme.surfaceContainerHighest : scheme.surface);
    painter.drawPath(tab);
    QFont font = this->font();
    font.setWeight(selected_ ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(selected_ ? scheme.onSurface : scheme.onSurfaceVariant);
    const QRect label = rect().adjusted(8, 0, -8, 0);
    painter.drawText(label, Qt::AlignCenter, QFontMetrics(font).elidedText(text(), Qt::ElideRight, label.width()));
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tab);
    }
}

}  // namespace sk
