/*
 * Paints a small pill with an optional icon before its label. sizeHint and paintEvent add up the
 * same paddings, icon size and font, so a change to one has to be made in the other or the label
 * is cut off. Colours given in the options come first, then the highlighted pair, then the plain
 * surface pair.
 */
#include "features/shop/shop_chip_label.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kChipAcross = 8;
constexpr int kChipDown = 4;
constexpr int kChipIcon = 14;
constexpr int kChipIconGap = 4;

}  // namespace

ShopChipLabel::ShopChipLabel(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is painted by hand, so screen readers get it from here.
    setAccessibleName(options_.label);
}

QFont ShopChipLabel::labelFont() const { return sizedFont(font(), 11, QFont::DemiBold); }

QSize ShopChipLabel::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    const int icon = options_.icon.isEmpty() ? 0 : kChipIcon + kChipIconGap;
    // A label 50 wide and 16 high with an icon gives 16 + 18 + 50 = 84 by 8 + 16 = 24.
    return {kChipAcross * 2 + icon + metrics.horizontalAdvance(options_.label),
            kChipDown * 2 + std::max(kChipIcon, metrics.height())};
}

QColor ShopChipLabel::backgroundColor() const {
    if (options_.background.isValid()) return options_.background;
    if (options_.highlighted) return installedColorScheme().secondaryContainer;
    return SchemeColors::of(this).surfaceContainerHighest;
}

QColor ShopChipLabel::foregroundColor() const {
    if (options_.foreground.isValid()) return options_.foreground;
    if (options_.highlighted) return installedColorScheme().onSecondaryContainer;
    return SchemeColors::of(this).onSurfaceVariant;
}

void ShopChipLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    QPainterPath pill;
    // A radius of half the height makes the ends full half circles.
    pill.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    painter.fillPath(pill, backgroundColor());
    const QColor foreground = foregroundColor();
    double x = kChipAcross;
    if (!options_.icon.isEmpty()) {
        paintMaterialIcon(painter, options_.icon, QRectF(x, (bounds.height() - kChipIcon) / 2, kChipIcon, kChipIcon), foreground);
        x += kChipIcon + kChipIconGap;
    }
    painter.setFont(labelFont());
    painter.setPen(foreground);
    // The extra pixel gives the text slack: in the 84 wide chip it starts at 26 and has 51 for its
    // 50.
    painter.drawText(QRectF(x, 0, bounds.width() - x - kChipAcross + 1, bounds.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     options_.label);
}

}  // namespace sk
