/*
 * Gathers from the container what list pages need, once for the view and once for the list. Both
 * read the same edit mode and bulk selection providers, so a page's two halves work on shared
 * state.
 */
#include "app/list_page_seams.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"

namespace sk {

ModularViewSeams listViewSeams(ProviderContainer& container, DesktopSeam& desktop) {
    return {container.read(pageViewSettingsNotifierProvider), container.read(listEditModeProvider),
            container.read(bulkSelectionProvider),          container.read(listOrderProvider),
            container.read(itemOverridesProvider),          desktop};
}

// The values are matched by position, so their order must follow ModularListSeams.
ModularListSeams listSeams(ProviderContainer& container, AppRouter& router) {
    return {container.read(listEditModeProvider), container.read(bulkSelectionProvider),
            container.read(appNotificationHostControllerProvider), router, container.read(timerSourceProvider)};
}

}  // namespace sk
