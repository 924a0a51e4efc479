#include "features/builder/builder_option_button.h"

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
                        const QColor& background) {
    button.setIcon(materialIcon(icon, foreground));
    button.setIconSize({iconSize, iconSize});
    button.setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: %2; border-radius: 8px; padding: 8px 10px; }")
            .arg(foreground.name(QColor::HexArgb), background.name(QColor::HexArgb)));
}

}  // namespace sk
