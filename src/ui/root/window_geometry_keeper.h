#pragma once

#include "data/repositories/app_settings_store.h"

class QWidget;

namespace sk {

// Gives the window the size and position it had when it last closed (call before showing it; a
// window with nothing stored keeps the size it has), and stores them again each time it closes.
// A failed write is logged and changes nothing else. `settings` must outlive the window.
void keepWindowGeometry(QWidget& window, AppSettingsStore& settings);

}  // namespace sk
