#pragma once

#include "ui/theme/app_theme.h"

#include <QPalette>
#include <QString>

namespace sk {

// The palette every widget over the Fusion style reads its colours from: windows in the page
// background, fields on the lowest surface container, selection in the primary, tool tips in the
// inverse surface; disabled texts at 38 % of the text colour.
QPalette paletteOf(const AppTheme& theme);

// The one application style sheet of the theme: the shapes Fusion does not draw the way the
// program looks (rounded buttons and fields with the scheme's outline and focus colours, menus,
// tool tips, and the tabs of a page, a QTabBar named "pageTabs", underlined in the primary colour). Only widgets whose whole look it sets are styled, so that Fusion still draws the
// rest from the palette.
QString styleSheetOf(const AppTheme& theme);

}  // namespace sk
