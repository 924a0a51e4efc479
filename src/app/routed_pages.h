#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"

namespace sk {

// The screens of the routes that exist so far, each given what it needs from the container: the
// start-up gate (with onboarding) and the fallback page. Every other route shows its
// placeholder. `container` and `router` must outlive the factory's pages.
PageFactory makeRoutedPages(ProviderContainer& container, AppRouter& router);

// Hands a failed location to the navigation error log.
AppRouter::FailureLog navigationFailureLog(ProviderContainer& container);

}  // namespace sk
