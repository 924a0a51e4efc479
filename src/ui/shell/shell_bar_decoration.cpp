/*
 * Paints the surface in three layers, each over the last: the plain colour, which shows wherever
 * the gradient is translucent, the gradient, then the border line.
 */
#include "ui/shell/shell_bar_decoration.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

void paintShellBarSurface(QPainter& painter, const QRect& rect, ShellBarEdge borderEdge) {
    const ColorScheme scheme = installedColorScheme();
    const VasoDecorationTheme decoration = installedDecorationTheme();
    painter.fillRect(rect, scheme.surface);
    painter.fillRect(rect, QBrush(decoration.appBarGradient(scheme)));
    // QRect::bottom() is the last row inside: 44 for a bar 45 high starting at 0.
    const int y = borderEdge == ShellBarEdge::bottom ? rect.bottom() : rect.top();
    painter.fillRect(QRect(rect.left(), y, rect.width(), 1), decoration.appBarBorder(scheme));
}

}  // namespace sk
