/*
 * Paints the whole widget, held at one pixel high, in a single colour; the size policy lets a
 * layout stretch it only sideways.
 */
#include "ui/widgets/decor/thin_divider.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

ThinDivider::ThinDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThinDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), installedColorScheme().outlineVariant);
}

}  // namespace sk
