/*
 * Draws a checkable button as a track with a thumb and a title to its right. QAbstractButton keeps
 * the checked state and handles clicks and Space; the code here adds the size and the look, and
 * sizeHint and paintEvent share the track and gap constants so that they agree.
 */
#include "ui/widgets/buttons/switch_button.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace sk {
namespace {

constexpr int trackWidth = 40;
constexpr int trackHeight = 24;
constexpr int textGap = 12;

}  // namespace

SwitchButton::SwitchButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SwitchButton::sizeHint() const {
    const int textWidth = text().isEmpty() ? 0 : textGap + fontMetrics().horizontalAdvance(text());
    // The extra 4 holds the track's offset of 2 on the left and 2 on the right. A title 60 wide
    // gives 40 + 72 + 4 = 116; it starts at 54 and has 62 to be drawn in.
    return {trackWidth + textWidth + 4, std::max(trackHeight, fontMetrics().height()) + 8};
}

void SwitchButton::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    const double opacity = isEnabled() ? 1.0 : 0.38;
    painter.setPen(isChecked() ? Qt::NoPen : QPen(withOpacity(scheme.onSurfaceVariant, opacity), 2));
    painter.setBrush(isChecked() ? withOpacity(scheme.primary, opacity) : withOpacity(scheme.surfaceContainerHighest, opacity));
    // When off, the inset of 1 is half the outline's pen, so both states cover the same 40 by 24.
    painter.drawRoundedRect(isChecked() ? track : track.adjusted(1, 1, -1, -1), trackHeight / 2.0, trackHeight / 2.0);
    // The thumb is 16 across when on and 12 when off.
    const double thumb = isChecked() ? trackHeight - 8 : trackHeight - 12;
    // The centre lies 12 from the track's end: x 30 when on, 14 when off.
    const double centreX = isChecked() ? track.right() - trackHeight / 2.0 : track.left() + trackHeight / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? scheme.onPrimary : withOpacity(scheme.onSurfaceVariant, opacity));
    painter.drawEllipse(QPointF(centreX, track.center().y()), thumb / 2, thumb / 2);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), trackHeight / 2.0 + 2, trackHeight / 2.0 + 2);
    }
    if (!text().isEmpty()) {
        painter.setPen(withOpacity(scheme.onSurface, opacity));
        painter.drawText(QRectF(track.right() + textGap, 0, width() - track.right() - textGap, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

}  // namespace sk
