#pragma once

#include "data/repositories/app_settings_store.h"

#include <QRect>

class QWidget;

namespace sk {

// Gives the window the size and position it had when it last closed, and stores them again each
// time it closes (call before showing it). A failed write is logged and changes nothing else.
// Either way the window fits the screen it opens on: a window with nothing stored keeps its size
// up to the screen's free area and opens in its middle, so a small screen gets the narrow
// layouts; a stored size or place that no longer fits (a smaller screen, a lower resolution) is
// cut down and moved inside. A maximised window is left to the window system. `settings` must
// outlive the window.
void keepWindowGeometry(QWidget& window, AppSettingsStore& settings);

// `window` no larger than `available` and inside it: centred when `centre`, else moved in only
// as far as it stands out.
QRect fittedWindowGeometry(QRect window, const QRect& available, bool centre);

}  // namespace sk
