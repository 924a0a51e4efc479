/*
 * Turns a button's configuration into a widget. buildAppBarButton() picks the control by kind,
 * then applies what they share: the object and accessible names, the focus policy and the press.
 * An icon button has named itself by then, from its tooltip; the others are named from their
 * label.
 */
#include "ui/shell/shell_app_bar_button.h"

#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QPushButton>
#include <QToolButton>

namespace sk {

namespace {

// The internal id of a bar button: objectName, for tests and tools; screen readers get its text.
const QString kButtonIdPrefix = QStringLiteral("shell_appbar_button:");

// Without an action the button is disabled and nothing is connected. The connection holds its own
// copy of the action, so it does not depend on the configuration staying alive.
void connectPress(QAbstractButton* button, const ShellAppBarAction& action) {
    button->setEnabled(static_cast<bool>(action));
    if (action) QObject::connect(button, &QAbstractButton::clicked, button, [action] { (*action)(); });
}

QAbstractButton* iconButton(const ShellAppBarButtonConfig& config, const QColor& iconColor) {
    auto* button = new QToolButton;
    const QString glyph = config.icon.value_or(QString());
    button->setIcon(materialIcon(glyph, iconColor));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setMinimumSize(40, 40);
    if (config.tooltip) button->setToolTip(*config.tooltip);
    // With the tooltip "Save" the name is "shell_appbar_button:Save"; without one, a glyph "add"
    // gives "shell_appbar_button:add" and the accessible name stays empty.
    button->setObjectName(kButtonIdPrefix + config.tooltip.value_or(glyph));
    button->setAccessibleName(config.tooltip.value_or(QString()));
    return button;
}

QAbstractButton* textButton(const ShellAppBarButtonConfig& config, ButtonRole role) {
    auto* button = new QPushButton;
    applyButtonRole(*button, role);
    if (config.isLoading) {
        // The ring's colour is read from the palette after the role is applied, so the order of
        // the two matters. The label is left out here but still becomes the accessible name in
        // buildAppBarButton().
        button->setIcon(progressRingIcon(button->palette().color(QPalette::ButtonText)));
        button->setIconSize(QSize(16, 16));
    } else {
        button->setText(config.label.value_or(QString()));
    }
    return button;
}

}  // namespace

QAbstractButton* buildAppBarButton(const ShellAppBarButtonConfig& config, const QColor& iconColor) {
    QAbstractButton* button = nullptr;
    // Each case has to set the button, as the lines after the switch use it unchecked.
    switch (config.kind()) {
        case ShellAppBarButtonKind::icon: button = iconButton(config, iconColor); break;
        case ShellAppBarButtonKind::toggle: {
            auto* toggle = new ToggleTextButton(materialIcon(config.icon.value_or(QString()), iconColor),
                                                config.label.value_or(QString()));
            toggle->setSelected(config.isToggled);
            toggle->setIconSize(QSize(18, 18));
            toggle->setMinimumHeight(36);
            button = toggle;
            break;
        }
        case ShellAppBarButtonKind::tonal: button = textButton(config, ButtonRole::tonal); break;
        case ShellAppBarButtonKind::text: button = textButton(config, ButtonRole::text); break;
    }
    if (config.kind() != ShellAppBarButtonKind::icon) {
        button->setObjectName(kButtonIdPrefix + config.label.value_or(QString()));
        button->setAccessibleName(config.label.value_or(QString()));
    }
    button->setFocusPolicy(Qt::StrongFocus);
    connectPress(button, config.onPressed);
    return button;
}

}  // namespace sk
