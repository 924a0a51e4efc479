#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"

namespace sk {

class DesktopSeam;

// The sync settings page, its controller over the account, automatic online sync, the server's
// status and the local sync switch. Both arguments must outlive the factory's pages.
// While Local Sync is switched on the page has its Local Sync section, which asks its questions
// through `desktop`.
void addSyncSettingsPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
