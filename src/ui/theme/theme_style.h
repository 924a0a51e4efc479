#pragma once

#include "ui/theme/app_theme.h"

#include <QPalette>

namespace sk {

// The palette every widget over the Fusion style reads its colours from: windows in the page
// background, fields on the lowest surface container, selection in the primary, tool tips in the
// inverse surface; disabled texts at 38 % of the text colour.
QPalette paletteOf(const AppTheme& theme);

}  // namespace sk
