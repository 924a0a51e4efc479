#pragma once

#include <QStringView>

#include <functional>

class QWidget;

namespace sk {

class ToggleTextButton;

// A toggle of the Class Selector and Fields List settings: a pill with a Material icon in the
// muted colour (none for an empty name; a check mark while on), reached with Tab, whose tap runs
// `onTap`. The owner sets its text, and shows each state with showSettingsToggle.
ToggleTextButton* makeSettingsToggle(QStringView icon, std::function<void()> onTap, QWidget* parent);

// Shows the toggle on or off; a disabled toggle keeps its state, faded, and ignores taps.
void showSettingsToggle(ToggleTextButton& toggle, bool on, bool enabled = true);

}  // namespace sk
