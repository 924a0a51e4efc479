#pragma once

#include "state/providers/kit/provider_container.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

// What every list screen's frame and list join; the arguments must outlive the screen.
ModularViewSeams listViewSeams(ProviderContainer& container, DesktopSeam& desktop);
ModularListSeams listSeams(ProviderContainer& container, AppRouter& router);

}  // namespace sk
