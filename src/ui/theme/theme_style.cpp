#include "ui/theme/theme_style.h"

#include "ui/theme/color_blend.h"

namespace sk {
namespace {

QString css(const QColor& color) { return color.name(QColor::HexRgb); }

}  // namespace

QPalette paletteOf(const AppTheme& theme) {
    const ColorScheme& s = theme.colors;
    QPalette palette;
    auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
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
    const QColor disabledText = blendOver(s.onSurface, 0.38, theme.pageBackground);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, blendOver(s.onSurface, 0.12, theme.pageBackground));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, blendOver(s.onSurface, 0.12, theme.pageBackground));
    return palette;
}

QString styleSheetOf(const AppTheme& theme) {
    const ColorScheme& s = theme.colors;
    const QColor disabledText = blendOver(s.onSurface, 0.38, theme.pageBackground);
    const QColor disabledFill = blendOver(s.onSurface, 0.12, theme.pageBackground);
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
               " padding: 6px 16px; min-height: 20px; }\n"
               "QPushButton:hover { background-color: %4; }\n"
               "QPushButton:pressed { background-color: %5; }\n"
               "QPushButton:focus { border: 2px solid %6; }\n"
               "QPushButton:default { background-color: %6; color: %7; border-color: %6; }\n"
               "QPushButton:disabled { background-color: %8; color: %9; border-color: %8; }\n"
               "QLineEdit, QTextEdit, QPlainTextEdit { background-color: %10; color: %11; border: 1px solid %12;"
               " border-radius: 4px; padding: 4px 6px; selection-background-color: %6; selection-color: %7; }\n"
               "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid %6; }\n"
               "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled { color: %9; border-color: %8; }\n"
               "QToolTip { background-color: %13; color: %14; border: none; border-radius: 4px; padding: 4px 8px; }\n"
               "QMenu { background-color: %15; color: %11; border: 1px solid %16; border-radius: 4px; padding: 4px 0; }\n"
               "QMenu::item { padding: 6px 24px; }\n"
               "QMenu::item:selected { background-color: %17; }\n"
               "QMenu::item:disabled { color: %9; }\n"
               "QMenu::separator { height: 1px; background: %16; margin: 4px 0; }\n"
               "QTabBar#pageTabs::tab { background: transparent; color: %18; border: none;"
               " border-bottom: 3px solid transparent; padding: 10px 20px 8px 20px; font-weight: 500; }\n"
               "QTabBar#pageTabs::tab:selected { color: %6; border-bottom: 3px solid %6; }\n"
               "QTabBar#pageTabs::tab:hover:!selected { background-color: %19; }\n")
        .arg(css(s.secondaryContainer), css(s.onSecondaryContainer), css(s.outlineVariant),
             css(blendOver(s.onSecondaryContainer, 0.08, s.secondaryContainer)),
             css(blendOver(s.onSecondaryContainer, 0.12, s.secondaryContainer)), css(s.primary), css(s.onPrimary),
             css(disabledFill), css(disabledText))
        .arg(css(s.surfaceContainerLowest), css(s.onSurface), css(s.outline), css(s.inverseSurface),
             css(s.onInverseSurface), css(s.surfaceContainer), css(s.outlineVariant),
             css(theme.decoration.selectedTint))
        .arg(css(s.onSurfaceVariant), css(blendOver(s.onSurface, 0.08, theme.pageBackground)));
}

}  // namespace sk
