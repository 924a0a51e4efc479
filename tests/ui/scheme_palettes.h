#pragma once

#include "application/settings/app_theme_settings.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_style.h"

#include <QPalette>

namespace sk::test {

// The palette of the program's default theme, light or dark, set on a test's window so that the
// views show as in the program without installing the theme on the whole application.
inline QPalette schemePalette(bool dark) {
    const AppThemeSettings settings;
    return paletteOf(dark ? AppTheme::dark(settings) : AppTheme::light(settings));
}

}  // namespace sk::test
