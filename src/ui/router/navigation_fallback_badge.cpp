#include "ui/router/navigation_fallback_badge.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {

namespace {

constexpr int kDiameter = 80;
constexpr int kBadgeAlpha = 100;

// Two chain links pulled apart, with the short strokes of the break between them, in a square of
// 24 units.
void paintBrokenLink(QPainter& painter, const QColor& color) {
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2, 9, 9, 6), 3, 3);
    painter.drawRoundedRect(QRectF(13, 9, 9, 6), 3, 3);
    painter.drawLine(QPointF(10, 5), QPointF(11, 7));
    painter.drawLine(QPointF(14, 5), QPointF(13, 7));
    painter.drawLine(QPointF(10, 19), QPointF(11, 17));
    painter.drawLine(QPointF(14, 19), QPointF(13, 17));
}

}  // namespace

NavigationFallbackBadge::NavigationFallbackBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigationFallbackBadge"));
    setFixedSize(kDiameter, kDiameter);
}

void NavigationFallbackBadge::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QColor fill = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
    fill.setAlpha(kBadgeAlpha);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect());
    const qreal glyph = kDiameter * 0.5;
    painter.translate((kDiameter - glyph) / 2, (kDiameter - glyph) / 2);
    painter.scale(glyph / 24.0, glyph / 24.0);
    paintBrokenLink(painter, scheme.error);
}

}  // namespace sk
