#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/router/app_router.h"
#include "ui/router/router_view.h"

namespace sk {

// The shell screen around the sections' navigators, given what it follows from the container.
// The secondary panels, the guides and the logo editor are not wired in yet: the panel is
// empty, no route offers a Tutorial button and the logo button opens nothing. `container` and
// `router` must outlive the frame.
RouterView::ShellFrame makeShellFrame(ProviderContainer& container, AppRouter& router);

}  // namespace sk
