/*
 * Derives from a button's fields how it is drawn, and lines up the end buttons of a bar.
 */
#include "state/shell/shell_app_bar_actions.h"

namespace sk {

QString shellAppBarButtonTypeText(ShellAppBarButtonType type) {
    return type == ShellAppBarButtonType::icon ? QStringLiteral("ShellAppBarButtonType.icon")
                                               : QStringLiteral("ShellAppBarButtonType.text");
}

ShellAppBarButtonKind ShellAppBarButtonConfig::kind() const {
    if (type == ShellAppBarButtonType::icon) return ShellAppBarButtonKind::icon;
    // While loading, a text button with an icon stops being a toggle and is drawn as tonal or
    // text, by `isTonal`.
    if (icon && !isLoading) return ShellAppBarButtonKind::toggle;
    return isTonal ? ShellAppBarButtonKind::tonal : ShellAppBarButtonKind::text;
}

// A secondary button without a primary lands at index 0, so position doesn't tell the two apart.
std::vector<ShellAppBarButtonConfig> ShellAppBarActions::rightButtons() const {
    std::vector<ShellAppBarButtonConfig> buttons;
    if (primary) buttons.push_back(*primary);
    if (secondary) buttons.push_back(*secondary);
    return buttons;
}

}  // namespace sk
