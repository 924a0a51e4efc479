#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// The screens of the routes that exist so far, each given what it needs from the container: the
// start-up gate (with onboarding), the classes screen, the class create screen, the class page, the
// groups screens, the records browser and the fallback page. Every other route shows its
// placeholder. `container`, `router` and `desktop` (what the screens ask of the desktop: files, the
// clipboard, their dialogs) must outlive the factory's pages.
PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

// Hands a failed location to the navigation error log.
AppRouter::FailureLog navigationFailureLog(ProviderContainer& container);

}  // namespace sk
