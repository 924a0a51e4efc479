/*
 * Draws the separating line, reading the colour scheme at each paint, so a repaint after a theme
 * change shows the new colour.
 */
#include "ui/shell/shell_divider.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

// Fixes the thickness alone; the length is left to the surrounding layout.
ShellDivider::ShellDivider(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    if (orientation == Qt::Vertical) {
        setFixedWidth(1);
    } else {
        setFixedHeight(1);
    }
}

void ShellDivider::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), installedColorScheme().outlineVariant); }

}  // namespace sk
