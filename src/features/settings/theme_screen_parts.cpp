/*
 * Paints two small widgets: a button for one theme mode and a swatch that shows a colour with its
 * label. Both draw themselves from stored values and repaint when a setter changes these. The
 * button does not mark itself when pressed; its selected look changes only through setSelected.
 */
#include "features/settings/theme_screen_parts.h"

#include "ui/colour/color_values.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QPainter>

namespace sk {
namespace {

// The switch has no default, so a compiler can warn when a new mode lacks an icon; the last return
// covers a value outside the enum.
QStringView modeIcon(AppThemeMode mode) {
    switch (mode) {
    case AppThemeMode::system: return u"brightness_auto";
    case AppThemeMode::light: return u"light_mode";
    case AppThemeMode::dark: return u"dark_mode";
    }
    return u"brightness_auto";
}

}  // namespace

ThemeModeButton::ThemeModeButton(AppThemeMode mode, QWidget* parent) : QAbstractButton(parent), mode_(mode) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemeModeButton::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    update();
}

// Margin 12, icon 22, gap 6, label, margin 12: a label 17 high gives 69. paintEvent places icon
// and label with the same numbers, so change them together.
QSize ThemeModeButton::sizeHint() const {
    return {120, 12 + 22 + 6 + QFontMetrics(sizedFont(font(), 14, QFont::DemiBold)).height() + 12};
}

// Adds Return and Enter to the Space that the base class handles.
void ThemeModeButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ThemeModeButton::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = selected_ ? 2 : 1;
    // Half the border is taken off each side, so an outline of 1 or 2 stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(selected_ ? scheme.primary : scheme.outlineVariant, border));
    painter.setBrush(selected_ ? withOpacity(scheme.primaryContainer, 0.75) : scheme.surfaceContainerLow);
    painter.drawRoundedRect(box, 16, 16);
    // Drawn only after focus has moved by keyboard. The ring sits 3 inside the outline, with the
    // radius reduced from 16 to 13 to match.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.6), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 13, 13);
    }
    const QColor icon = selected_ ? scheme.onPrimaryContainer : scheme.onSurfaceVariant;
    const QColor label = selected_ ? scheme.onPrimaryContainer : scheme.onSurface;
    paintMaterialIcon(painter, modeIcon(mode_), QRectF(width() / 2.0 - 11, 12, 22, 22), icon);
    const QFont labelFont = sizedFont(font(), 14, QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(label);
    // Starts at 40, just below the icon and its gap, with 8 kept free on either side; a longer
    // label is cut with an ellipsis.
    const QRect labelBox(8, 12 + 22 + 6, width() - 16, QFontMetrics(labelFont).height());
    painter.drawText(labelBox, Qt::AlignCenter, QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, labelBox.width()));
}

ThemeSwatch::ThemeSwatch(QWidget* parent) : QWidget(parent) {
    setFixedHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The label is only painted, so it is also set as the accessible name.
void ThemeSwatch::setSwatch(const QColor& color, const QString& label) {
    color_ = color;
    label_ = label;
    setAccessibleName(label);
    update();
}

void ThemeSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setFont(sizedFont(font(), 12, QFont::Medium));
    const QColor text = getTextColorForBackground(color_);
    // The text colour is picked from the swatch's own colour, not from the scheme. Dark text, with
    // a lightness under 128, is softened to 0.87 opacity; light text stays at full strength.
    painter.setPen(text.lightness() < 128 ? withOpacity(text, 0.87) : text);
    painter.drawText(rect(), Qt::AlignCenter, label_);
}

}  // namespace sk
