/*
 * Turns a theme into the QPalette that installAppTheme puts on the application. Each role is first
 * given one colour for all states, then the disabled texts, button and highlight are overwritten
 * with blends into the page background. The order matters, as a later write to all groups would
 * undo the disabled colours.
 */
#include "ui/theme/theme_style.h"

#include "ui/theme/color_blend.h"

namespace sk {
QPalette paletteOf(const AppTheme& theme) {
    const ColorScheme& s = theme.colors;
    QPalette palette;
    auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
        // QPalette::All covers the active, inactive and disabled groups, so a window keeps its
        // colours when it loses focus.
        palette.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, theme.pageBackground);
    set(QPalette::WindowText, s.onSurface);
    set(QPalette::Base, s.surfaceContainerLowest);
    set(QPalette::AlternateBase, s.surfaceContainer);
    set(QPalette::Text, s.onSurface);
    set(QPalette::PlaceholderText, s.onSurfaceVariant);
    set(QPalette::Button, s.surfaceContainerHigh);
    set(QPalette::ButtonText, s.onSurface);
    set(QPalette::BrightText, s.error);
    set(QPalette::Highlight, s.primary);
    set(QPalette::HighlightedText, s.onPrimary);
    set(QPalette::Link, s.primary);
    set(QPalette::LinkVisited, s.tertiary);
    set(QPalette::ToolTipBase, s.inverseSurface);
    set(QPalette::ToolTipText, s.onInverseSurface);
    set(QPalette::Light, s.surfaceContainerLowest);
    set(QPalette::Midlight, s.surfaceContainerHighest);
    set(QPalette::Mid, s.outlineVariant);
    set(QPalette::Dark, s.outline);
    set(QPalette::Shadow, withOpacity(s.shadow, 0.4));
    // One colour serves all three text roles, mixed against the page background even for text that
    // stands on a button or a field.
    const QColor disabledText = blendOver(s.onSurface, 0.38, theme.pageBackground);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, blendOver(s.onSurface, 0.12, theme.pageBackground));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, blendOver(s.onSurface, 0.12, theme.pageBackground));
    return palette;
}

}  // namespace sk
