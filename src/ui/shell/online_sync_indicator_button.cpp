/*
 * Keeps the badge last resolved from the inputs and paints it. A change of the inputs or of the
 * language runs refresh(), which resolves the badge again, shows or hides the button and renews
 * its texts; paintEvent() then derives the look from that kept badge without reading the inputs.
 */
#include "ui/shell/online_sync_indicator_button.h"

#include "ui/shell/online_sync_badge_look.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPainter>

namespace sk {

namespace {

// The rail keeps this much free below a badge; none when there is no badge.
constexpr int kSpaceBelow = 8;

QFont badgeCodeFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

}  // namespace

OnlineSyncIndicatorButton::OnlineSyncIndicatorButton(const ValueNotifier<OnlineSyncBadgeInputs>& inputs,
                                                     QWidget* parent)
    : QAbstractButton(parent), inputs_(inputs) {
    setObjectName(QStringLiteral("OnlineSyncIndicatorButton"));
    setCursor(Qt::PointingHandCursor);
    connect(&inputs_, &ProviderState::changed, this, &OnlineSyncIndicatorButton::refresh);
    // The signal tells only of later changes, so the current state is taken here.
    refresh();
}

void OnlineSyncIndicatorButton::refresh() {
    badge_ = resolveOnlineSyncBadge(inputs_.state());
    setVisible(badge_.has_value());
    if (badge_) {
        const OnlineSyncBadgeLook look = onlineSyncBadgeLook(*badge_);
        setText(look.code);
        setToolTip(look.tooltip);
        setAccessibleName(look.tooltip);
    }
    update();
}

QSize OnlineSyncIndicatorButton::sizeHint() const {
    return {52, 8 + 20 + 4 + QFontMetrics(badgeCodeFont(font())).height() + 8 + kSpaceBelow};
}

void OnlineSyncIndicatorButton::paintEvent(QPaintEvent*) {
    if (!badge_) return;
    const OnlineSyncBadgeLook look = onlineSyncBadgeLook(*badge_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1-wide border on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kSpaceBelow);
    painter.setPen(QPen(withOpacity(look.color, 0.38), 1));
    painter.setBrush(withOpacity(look.color, isDown() ? 0.26 : 0.12));
    painter.drawRoundedRect(box, 18, 18);
    const QRectF glyph((width() - 20) / 2.0, 8, 20, 20);
    if (look.busy) {
        painter.setPen(QPen(look.color, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: this one
        // starts at the top and runs clockwise three quarters round, to nine o'clock.
        painter.drawArc(glyph.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    } else {
        paintMaterialIcon(painter, look.glyph, glyph, look.color);
    }
    const QFont font = badgeCodeFont(this->font());
    painter.setFont(font);
    painter.setPen(look.color);
    const QRect code(6, 8 + 20 + 4, width() - 12, QFontMetrics(font).height());
    // At a width of 52 the code has 40; a longer one ends in an ellipsis.
    painter.drawText(code, Qt::AlignHCenter | Qt::AlignTop, QFontMetrics(font).elidedText(look.code, Qt::ElideRight, code.width()));
}

void OnlineSyncIndicatorButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QAbstractButton::changeEvent(event);
}

}  // namespace sk
