#include "features/builder/builder_option_button.h"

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
    const QString colors =
        QStringLiteral("color: %1; background: %2; border-radius: %3px;")
            .arg(foreground.name(QColor::HexArgb), background.name(QColor::HexArgb))
            .arg(shape.cornerRadius);
    const QColor ring = shape.focusRing.isValid() ? shape.focusRing : installedColorScheme().primary;
    // The ring takes 2 px of the padding, so the button keeps its size with and without it.
    button.setStyleSheet(QStringLiteral("QToolButton { %1 padding: 6px 8px; border: 2px solid transparent; } "
                                        "QToolButton:focus { border-color: %2; }")
                             .arg(colors, ring.name(QColor::HexArgb)));
}

}  // namespace sk
