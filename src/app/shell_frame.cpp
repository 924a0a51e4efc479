#include "app/shell_frame.h"

#include "state/providers/personal_surface_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/shell/online_sync_badge.h"
#include "state/shell/school_logo_picture.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/startup/first_frame_probe.h"
#include "state/tutorials/tutorial_drawer_language.h"
#include "ui/dialogs/school_logo_edit_dialog.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/router/nav_destination.h"
#include "ui/shell/shell_screen.h"
#include "ui/tutorials/tutorial_drawer_overlay.h"
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <QWidget>

namespace sk {

namespace {

ShellCollaborators shellCollaborators(ProviderContainer& container, AppRouter& router) {
    return ShellCollaborators{
        .makeSecondaryPanel =
            [&container, &router](int branch, std::function<void()> onNavigate, QWidget* parent) {
                return createSecondaryPanel(kNavDestinations.at(static_cast<std::size_t>(branch)),
                                            {container, router, std::move(onNavigate)}, parent);
            },
        .hasTutorials = [](const QString& path) { return tutorialDrawerConfigForRoute(path).has_value(); },
        .openTutorials =
            [&container](const QString& path, QWidget* anchor) {
                if (auto config = tutorialDrawerConfigForRoute(path)) {
                    openTutorialDrawer(container.read(tutorialDrawerLanguageProvider), std::move(*config),
                                       *anchor->window());
                }
            },
        .openSchoolLogo = [&container](QWidget* parent) { openSchoolLogoDialog(container, parent); },
    };
}

}  // namespace

RouterView::ShellFrame makeShellFrame(ProviderContainer& container, AppRouter& router) {
    return [&container, &router](ShellBranchesView* branches) -> QWidget* {
        // The rail's logo follows the stored one for as long as the shell shows.
        auto* schoolLogo = new SchoolLogoPictureFeed(container);
        ShellServices services{
            .router = router,
            .actions = container.read(shellAppBarActionsRegistryProvider),
            .folder = container.read(recordFolderProvider),
            .syncInputs = container.read(onlineSyncBadgeInputsProvider),
            .schoolLogo = schoolLogo->picture(),
            .notifications = container.read(appNotificationHostControllerProvider),
            .titles = {},
        };
        auto* shell = new ShellScreen(std::move(services), shellCollaborators(container, router), branches);
        schoolLogo->setParent(shell);
        new FirstFrameProbe(*shell, QStringLiteral("First shell frame shown"));
        return shell;
    };
}

}  // namespace sk
