#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"

namespace sk {

class DesktopSeam;

// The account section's own pages: the general page with sign-in and sign-out, the usage page
// with its full timeline over the local usage statistics, and the achievements. The arguments
// must outlive the factory's pages.
void addAccountPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
