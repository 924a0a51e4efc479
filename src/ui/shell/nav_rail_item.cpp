/*
 * Paints one entry of the navigation rail and computes the height it needs. The owner supplies the
 * icons at construction, then sets label and selection, and those setters ask for a repaint.
 * Measuring and painting share one font helper and the same vertical steps, which must be changed
 * together.
 */
#include "ui/shell/nav_rail_item.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {

namespace {

constexpr int kRailItemWidth = 57;

// Used by both sizeHint and paintEvent, so the height reserved for the label matches the text
// drawn. The caller's family is kept, while size, weight and spacing are replaced.
QFont railLabelFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(9);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

}  // namespace

NavRailItem::NavRailItem(QString glyph, QString selectedGlyph, std::optional<QString> asset, QWidget* parent)
    : QAbstractButton(parent),
      glyph_(std::move(glyph)),
      selectedGlyph_(std::move(selectedGlyph)),
      asset_(std::move(asset)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void NavRailItem::setLabel(const QString& label) {
    setText(label);
    setToolTip(label);
    setAccessibleName(label);
    update();
}

void NavRailItem::setSelected(bool selected) {
    // An unchanged state skips the repaint, so the owner can set the state of all its items
    // freely.
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

QSize NavRailItem::sizeHint() const {
    const QFontMetrics metrics(railLabelFont(font()));
    // Adds top margin, icon, gap, one text line and bottom margin. With a text line of 11 that is
    // 6 + 26 + 2 + 11 + 6 = 51.
    return {kRailItemWidth, 6 + NavRailItem::kIconSize + 2 + metrics.height() + 6};
}

void NavRailItem::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 pixel inset leaves room for the outer half of the 2 pixel frame, which would otherwise
    // be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (selected_) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(withOpacity(colorOr(scheme.primaryContainer, scheme.primary), 0.15));
        painter.drawRoundedRect(box, 15, 15);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.onSurface, 0.06));
        painter.drawRoundedRect(box, 15, 15);
    }
    // A selected item already has a stronger frame on this same outline, so the focus ring is
    // drawn for unselected items alone.
    if (hasFocus() && !selected_) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.6), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 15, 15);
    }
    const QColor color = selected_ ? scheme.onSurface : scheme.onSurfaceVariant;
    const QPixmap icon =
        buildIcons8Icon(asset_, selected_ ? selectedGlyph_ : glyph_, NavRailItem::kIconSize, color, devicePixelRatioF());
    const QSizeF iconSize = icon.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - iconSize.width()) / 2.0, 6), icon);
    const QFont font = railLabelFont(this->font());
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    // Starts where sizeHint places the text line. The 4 pixels kept free on each side also set the
    // width beyond which the label is shortened with an ellipsis.
    const QRect labelRect(4, 6 + NavRailItem::kIconSize + 2, width() - 8, metrics.height());
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text(), Qt::ElideRight, labelRect.width()));
}

}  // namespace sk
