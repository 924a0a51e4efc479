/*
 * Paints a push button entirely in its own paintEvent: outline, hover or focus tint, mark or ring,
 * and label. QPushButton still supplies the text, the clicks and the enabled state. setBusy
 * disables the button, which stops presses and keys and also fades the foreground, and the next
 * paint shows the ring in place of the mark.
 */
#include "ui/views/google_sign_in_button.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QPainter>

namespace sk {
namespace {

constexpr int markSize = 28;
constexpr int ringSize = 18;

}  // namespace

GoogleSignInButton::GoogleSignInButton(QWidget* parent) : QPushButton(parent) {
    setIconSize(QSize(markSize, markSize));
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    retranslate();
}

void GoogleSignInButton::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    // The enabled state follows busy, so ending busy enables the button whatever its state was
    // before.
    setEnabled(!busy);
    update();
}

// The frame and label come from the style; the mark (or the ring) is drawn over the icon slot.
void GoogleSignInButton::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = frame.height() / 2;
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(hasFocus() || underMouse() ? withOpacity(scheme.primary, 0.08) : QColor(Qt::transparent));
    painter.drawRoundedRect(frame, radius, radius);

    const QColor foreground = isEnabled() ? scheme.primary : withOpacity(scheme.onSurface, 0.38);
    QFont label = font();
    label.setPixelSize(14);
    label.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(label);
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth = markSize + 8 + textWidth;
    const double left = (width() - contentWidth) / 2.0;
    // Mark, gap and label are centred as one group. At width 300 with a label 140 wide the content
    // is 28 + 8 + 140 = 176, so the mark starts at 62 and the label at 98.
    const QRectF slot(left, (height() - markSize) / 2.0, markSize, markSize);
    if (busy_) {
        const QRectF ring(slot.center().x() - ringSize / 2.0, slot.center().y() - ringSize / 2.0, ringSize, ringSize);
        painter.setPen(QPen(foreground, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at the top and runs 270 degrees
        // clockwise, leaving the upper left quarter open. The inset of 1 is half the pen, so the
        // stroke stays inside the ring's square.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    } else {
        paintLineGlyph(painter, LineGlyph::googleG, slot, foreground);
    }
    painter.setFont(label);
    painter.setPen(foreground);
    // The spare pixel keeps the end of the label from being clipped by rounding.
    painter.drawText(QRectF(left + markSize + 8, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

void GoogleSignInButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void GoogleSignInButton::retranslate() { setText(tr("Continue with Google")); }

}  // namespace sk
