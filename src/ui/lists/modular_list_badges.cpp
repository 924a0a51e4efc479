/*
 * Draws small status pills in a column running down from a top-right corner. paintItemBadges turns
 * an item's flags into a list of labels, icons and colours, and paintBadge draws them one at a
 * time, measuring the label to find how far left the pill reaches. Colours are read from the
 * installed scheme at paint time, so nothing is kept between calls.
 */
#include "ui/lists/modular_list_badges.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

struct Badge {
    QString label;
    QString icon;
    QColor background;
    QColor content;
};

void paintBadge(QPainter& painter, const QPointF& topRight, const Badge& badge, const QFont& font, double height) {
    const QFontMetricsF metrics(font);
    // Padding, icon, gap, label, padding: a label 40 wide gives 8 + 12 + 4 + 40 + 8 = 72, so a
    // pill whose corner is at x = 392 starts at 320.
    const double width = 8 + 12 + 4 + metrics.horizontalAdvance(badge.label) + 8;
    const QRectF pill(topRight.x() - width, topRight.y(), width, height);
    QPainterPath shape;
    shape.addRoundedRect(pill, height / 2, height / 2);
    QColor shadow = installedColorScheme().shadow;
    shadow.setAlphaF(0.12);
    painter.fillPath(shape.translated(0, 1), shadow);
    painter.fillPath(shape, badge.background);
    paintMaterialIcon(painter, badge.icon, QRectF(pill.left() + 8, pill.center().y() - 6, 12, 12), badge.content);
    painter.setPen(badge.content);
    painter.setFont(font);
    // The 24 on the left is the padding, icon and gap already counted in the width.
    painter.drawText(pill.adjusted(24, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, badge.label);
}

}  // namespace

void paintItemBadges(QPainter& painter, const QPointF& topRight, const ItemMetadata& metadata, const QFont& baseFont) {
    if (!metadata.isFixed()) return;
    const ColorScheme scheme = installedColorScheme();
    std::vector<Badge> badges;
    // The flags are tested independently, so an item that is both pinned and inactive gets two
    // pills, in this order.
    if (metadata.isPinned)
        badges.push_back({QCoreApplication::translate("ModularListBadges", "Pinned"), QStringLiteral("push_pin"),
                          scheme.secondaryContainer, scheme.onSecondaryContainer});
    if (metadata.isInactive)
        badges.push_back({QCoreApplication::translate("ModularListBadges", "Inactive"),
                          QStringLiteral("pause_circle_outline"), scheme.surfaceContainerHighest,
                          scheme.onSurfaceVariant});
    if (metadata.isDeleted)
        badges.push_back({QCoreApplication::translate("ModularListBadges", "Deleted"),
                          QStringLiteral("delete_outlined"), scheme.errorContainer, scheme.onErrorContainer});
    const QFont font = sizedFont(baseFont, 11, QFont::Medium);
    const double height = 20;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPointF corner = topRight;
    for (const Badge& badge : badges) {
        paintBadge(painter, corner, badge, font, height);
        corner.ry() += height + 6;
    }
    painter.restore();
}

}  // namespace sk
