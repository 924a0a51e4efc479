#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/page_factory.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// The archive tools' pages: each section's import, bulk export and archived items. All three
// arguments must outlive the factory's pages.
void addArchivePages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
