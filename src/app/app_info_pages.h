#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// The app information page with its update card, and the pages below it: the open-source
// licences and the two legal documents. All three arguments must outlive the factory's pages.
void addAppInfoPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
