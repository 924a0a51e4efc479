#pragma once

#include "application/account/quennet_account_website.h"
#include "application/account/url_launcher.h"
#include "state/account/account_general_controller.h"
#include "state/providers/kit/provider_container.h"

#include <vector>

namespace sk {

// How the account screens open the account website: `openInBrowser` with the runtime
// configuration's origin (no origin: nothing opens).
QuennetAccountWebsiteOpener accountWebsiteOpener(ProviderContainer& container, UrlLauncher openInBrowser);

// The account page's seams over the provider container: the account service, the data
// management service's wipe with the example class put back, the profile photo notifier, the
// sync queue and the providers each action reads again (the wipe refreshes everything a deletion
// of all data changes). `container` must outlive every action.
AccountGeneralSeams accountGeneralSeams(ProviderContainer& container, UrlLauncher openInBrowser);

// Shows the followed account and stored photo on the controller, now and at each change, for as
// long as the subscriptions live.
std::vector<ProviderSubscription> followAccountGeneral(ProviderContainer& container,
                                                       AccountGeneralController& controller);

}  // namespace sk
