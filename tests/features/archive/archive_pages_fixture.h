#pragma once

#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"
#include "support/manual_timer_source.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QCoreApplication>

namespace sk::test {

// The archive tools' pages over the program's provider graph: the list frame's and list's seams
// over its notifiers, a router over the program's routes, manual timers and animations, and a
// desktop that answers ahead.
class ArchivePagesFixture : public ProviderGraphFixture {
protected:
    ModularViewSeams viewSeams() {
        return {container->read(pageViewSettingsNotifierProvider), container->read(listEditModeProvider),
                container->read(bulkSelectionProvider),           container->read(listOrderProvider),
                container->read(itemOverridesProvider),           desktop};
    }
    ModularListSeams listSeams() {
        return {container->read(listEditModeProvider), container->read(bulkSelectionProvider),
                container->read(appNotificationHostControllerProvider), router, timers, animation.seams()};
    }
    void settle() {
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        QCoreApplication::processEvents();
    }

    RecordingDesktop desktop;
    ManualTimerSource timers{clock};
    ManualAnimation animation;
    AppRouter router{appRouteTable(), {}};
};

}  // namespace sk::test
