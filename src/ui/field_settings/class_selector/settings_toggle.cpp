/*
 * Builds a settings toggle around a callback and, separately, sets its on and enabled state.
 */
#include "ui/field_settings/class_selector/settings_toggle.h"

#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"

namespace sk {

ToggleTextButton* makeSettingsToggle(QStringView icon, std::function<void()> onTap, QWidget* parent) {
    const QIcon shown =
        icon.isEmpty() ? QIcon() : materialIcon(icon, parent->palette().color(QPalette::PlaceholderText));
    auto* toggle = new ToggleTextButton(shown, {}, {}, parent);
    toggle->setFocusPolicy(Qt::StrongFocus);
    // The parent is the context of the connection, which ends when the parent is destroyed. onTap
    // is called unchecked, so it must hold a function.
    QObject::connect(toggle, &QAbstractButton::clicked, parent, [onTap = std::move(onTap)] { onTap(); });
    return toggle;
}

void showSettingsToggle(ToggleTextButton& toggle, bool on, bool enabled) {
    toggle.setSelected(on);
    toggle.setEnabled(enabled);
}

}  // namespace sk
