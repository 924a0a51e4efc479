/*
 * Makes a push button, gives it the outlined role and tints its icon with the highlight colour
 * taken once from the button's palette.
 */
#include "ui/widgets/buttons/outlined_icon_button.h"

#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPushButton>

namespace sk {

QPushButton* outlinedIconButton(QStringView icon, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonRole(*button, ButtonRole::outlined);
    button->setIcon(materialIcon(icon, button->palette().color(QPalette::Highlight)));
    return button;
}

}  // namespace sk
