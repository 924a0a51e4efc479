/*
 * Creates the builder's option buttons and paints them. The two steps are separate so that a
 * caller can repaint the same button whenever its state or the colour scheme changes.
 */
#include "features/builder/builder_option_button.h"

#include "ui/theme/button_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QToolButton>

namespace sk {

QToolButton* builderOptionButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setMinimumHeight(36);
    return button;
}

void paintBuilderOption(QToolButton& button, QStringView icon, int iconSize, const QColor& foreground,
                        const QColor& background, const BuilderOptionShape& shape) {
    button.setIcon(materialIcon(icon, foreground));
    button.setIconSize({iconSize, iconSize});
    ButtonLook look;
    // One colour for the normal, hover, pressed and disabled fill: the button does not react to
    // the pointer by colour, and a disabled one looks like an enabled one.
    look.fill = look.hover = look.pressed = look.disabledFill = background;
    look.text = look.disabledText = foreground;
    look.border = look.disabledBorder = Qt::transparent;
    look.focusRing = shape.focusRing.isValid() ? shape.focusRing : installedColorScheme().primary;
    look.radius = shape.cornerRadius;
    // The ring stands in 2 px of the padding, so the button keeps its size with and without it.
    look.inset = {10, 8};
    setButtonLook(button, look);
}

}  // namespace sk
