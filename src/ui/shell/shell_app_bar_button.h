#pragma once

#include "state/shell/shell_app_bar_actions.h"

#include <QColor>

class QAbstractButton;

namespace sk {

// The control for one app bar button, by its kind: an icon button 40 × 40 (its glyph in
// `iconColor`), a toggle with its glyph and label, a tonal filled button, or a plain text button;
// the last two show a progress ring instead of the label while loading. Screen readers read its
// tooltip (an icon button) or its label; its objectName is "shell_appbar_button:" followed by the
// same text (an icon button's glyph name without a tooltip). A press runs `onPressed`, also while loading; without it the control is disabled.
// The caller owns the new control.
QAbstractButton* buildAppBarButton(const ShellAppBarButtonConfig& config, const QColor& iconColor);

}  // namespace sk
