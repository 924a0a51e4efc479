/*
 * Paints a fixed-size faded disc with an icon at its centre, reading the colour scheme anew at
 * each paint, so no colour is stored.
 */
#include "ui/router/navigation_fallback_badge.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

namespace sk {

namespace {

constexpr int kDiameter = 80;
constexpr int kBadgeAlpha = 100;

}  // namespace

NavigationFallbackBadge::NavigationFallbackBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NavigationFallbackBadge"));
    setFixedSize(kDiameter, kDiameter);
}

void NavigationFallbackBadge::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QColor fill = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
    // 100 of 255 is about 39 % opacity; only this copy is faded, and the icon keeps the full error
    // colour.
    fill.setAlpha(kBadgeAlpha);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect());
    // The glyph is 40 wide, so it starts at (80 - 40) / 2 = 20 on both axes.
    const qreal glyph = kDiameter * 0.5;
    paintMaterialIcon(painter, u"broken_link", QRectF((kDiameter - glyph) / 2, (kDiameter - glyph) / 2, glyph, glyph),
                      scheme.error);
}

}  // namespace sk
