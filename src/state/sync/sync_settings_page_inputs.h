#pragma once

#include "state/sync/sync_settings_page_controller.h"

#include <functional>

namespace sk {

class ProviderContainer;

// The sync settings page's inputs over the program's providers: the auth account, the automatic
// sync controller, the server's status and the local sync switch. Nothing of local sync is made
// here. The container must outlive what this gives.
SyncSettingsPageInputs syncSettingsPageInputs(ProviderContainer& container, std::function<bool()> malayTexts);

}  // namespace sk
