#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/app_theme.h"


namespace sk {

// Whether the dark theme shows: `dark` and `light` force theirs, `system` follows the desktop.
bool showsDarkTheme(AppThemeMode mode, bool desktopIsDark);

// Whether the desktop asked for dark windows, judged by the palette the platform gave the
// program. Read it before the first theme is installed: afterwards the application palette is
// the theme's.
bool desktopPrefersDark();

// Makes the theme the whole program's: the program's style over Fusion (AppStyle), the theme's
// palette on the application, and the theme kept where `installedAppTheme` and the lookups below
// (which the style draws with) find it. Main thread only, with a QApplication.
void installAppTheme(const AppTheme& theme);

// The theme installed last; none before the first.
const AppTheme* installedAppTheme();

// For custom-painted widgets: the colour scheme and decoration of the installed theme. Before the
// first theme, the scheme of the default light theme and the neutral decoration (intensity 0:
// draw no decoration).
ColorScheme installedColorScheme();
VasoDecorationTheme installedDecorationTheme();

}  // namespace sk
