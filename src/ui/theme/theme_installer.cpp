/*
 * Keeps one installed theme for the program and hands it to the code that paints. installAppTheme
 * stores a copy and then sets the application palette. The lookups read that copy and fall back to
 * defaults while none is stored.
 */
#include "ui/theme/theme_installer.h"

#include "ui/theme/app_style.h"
#include "ui/theme/theme_style.h"

#include <QApplication>

#include <memory>

namespace sk {
namespace {

std::unique_ptr<AppTheme>& installed() {
    static std::unique_ptr<AppTheme> theme;
    return theme;
}

}  // namespace

bool showsDarkTheme(AppThemeMode mode, bool desktopIsDark) {
    switch (mode) {
        case AppThemeMode::light: return false;
        case AppThemeMode::dark: return true;
        case AppThemeMode::system: return desktopIsDark;
    }
    return false;
}

bool desktopPrefersDark() {
    const QPalette palette = QGuiApplication::palette();
    // A window lightness of 30 under a text lightness of 220 counts as dark; equal values count as
    // light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void installAppTheme(const AppTheme& theme) {
    if (!qobject_cast<AppStyle*>(QApplication::style())) QApplication::setStyle(new AppStyle);
    // Stored before setPalette, because the palette change makes widgets such as TutorialDrawer
    // read installedColorScheme again. The previous theme is freed here, so a pointer from
    // installedAppTheme must not be kept across this call.
    installed() = std::make_unique<AppTheme>(theme);
    // Every widget repaints in the new palette; the style reads the installed theme as it draws.
    QApplication::setPalette(paletteOf(theme));
}

const AppTheme* installedAppTheme() { return installed().get(); }

ColorScheme installedColorScheme() {
    if (const AppTheme* theme = installedAppTheme()) return theme->colors;
    static const ColorScheme fallback = AppTheme::light(AppThemeSettings{}).colors;
    return fallback;
}

VasoDecorationTheme installedDecorationTheme() {
    if (const AppTheme* theme = installedAppTheme()) return theme->decoration;
    return VasoDecorationTheme::neutral();
}

}  // namespace sk
