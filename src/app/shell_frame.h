#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/router_view.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// The shell screen around the sections' navigators, given what it follows from the container.
// Its secondary panels, guides and school logo editor. `container`, `router` and `desktop` must
// outlive the frame.
RouterView::ShellFrame makeShellFrame(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop);

}  // namespace sk
