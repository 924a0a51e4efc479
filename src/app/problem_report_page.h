#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"

namespace sk {

class DesktopSeam;

// The problem report page over the hosted backend's report service, the account and the report
// history, picking evidence images and opening support's addresses through the desktop seam. The
// arguments must outlive the factory's pages.
void addProblemReportPage(PageFactory& pages, ProviderContainer& container, AppRouter& router,
                          DesktopSeam& desktop);

}  // namespace sk
