/*
 * Turns a role into the name the style knows and uses that name in two ways: applyButtonRole
 * stores it on the button and restyles it, while buttonRoleForeground looks up its text colour in
 * the installed scheme.
 */
#include "ui/widgets/buttons/button_role.h"

#include "ui/theme/button_look.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QVariant>

namespace sk {
namespace {

// The role's name as the program's style reads it from the button's "buttonRole" property.
QString roleName(ButtonRole role) {
    // There is no default label, so a compiler can warn about a role without a name.
    switch (role) {
    case ButtonRole::filled: return QStringLiteral("filled");
    case ButtonRole::danger: return QStringLiteral("danger");
    case ButtonRole::tonal: return QStringLiteral("tonal");
    case ButtonRole::outlined: return QStringLiteral("outlined");
    case ButtonRole::text: return QStringLiteral("text");
    case ButtonRole::dangerText: return QStringLiteral("dangerText");
    case ButtonRole::dangerOutlined: return QStringLiteral("dangerOutlined");
    case ButtonRole::successOutlined: return QStringLiteral("successOutlined");
    case ButtonRole::warningOutlined: return QStringLiteral("warningOutlined");
    case ButtonRole::floating: return QStringLiteral("floating");
    }
    return QStringLiteral("outlined");
}

}  // namespace

QColor buttonRoleForeground(ButtonRole role) {
    return roleButtonLook(roleName(role), installedColorScheme(), false).text;
}

void applyButtonRole(QAbstractButton& button, ButtonRole role) {
    const QString name = roleName(role);
    // An unset property reads as an empty text, which matches no role, so the first call goes
    // through.
    if (button.property("buttonRole").toString() == name) return;
    button.setProperty("buttonRole", name);
    restyleButton(button);
}

}  // namespace sk
