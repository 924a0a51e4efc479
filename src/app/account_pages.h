#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"

namespace sk {

// The account section's own pages over the local usage statistics: the usage page with its full
// timeline, and the achievements. Both arguments must outlive the factory's pages.
void addAccountPages(PageFactory& pages, ProviderContainer& container, AppRouter& router);

}  // namespace sk
