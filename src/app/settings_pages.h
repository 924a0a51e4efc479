#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// The settings pages: general (with the panel wallpaper), theme and language, each given its
// holders, the stored wallpaper's bytes, the file picker and the router. All three arguments must
// outlive the factory's pages.
void addSettingsPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
