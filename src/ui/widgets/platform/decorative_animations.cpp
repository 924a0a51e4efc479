/*
 * Asks Qt for both settings at each call and remembers nothing between calls.
 */
#include "ui/widgets/platform/decorative_animations.h"

#include <QAccessible>
#include <QApplication>

namespace sk {

bool decorativeAnimationsAllowed() {
    return QApplication::isEffectEnabled(Qt::UI_General) && !QAccessible::isActive();
}

}  // namespace sk
