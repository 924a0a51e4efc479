/*
 * Builds the shell screen around the router's branch view. The returned function reads the shell's
 * services from the container, adds callbacks for the parts the shell opens on demand (side
 * panels, guides, the logo editor) and ties the helper objects to the shell's lifetime. Titles run
 * in a loop: the shell asks for a path's title, the resolver looks up the entities behind it, and
 * a change in them queues a title refresh on the shell.
 */
#include "app/shell_frame.h"

#include "state/panels/panel_sources.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/shell/app_bar_entity_lookup.h"
#include "state/shell/online_sync_badge.h"
#include "state/shell/school_logo_picture.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/startup/first_frame_probe.h"
#include "state/tutorials/tutorial_drawer_language.h"
#include "ui/dialogs/school_logo_edit_dialog.h"
#include "ui/panels/secondary_panel_factory.h"
#include "ui/router/nav_destination.h"
#include "ui/shell/app_bar_title.h"
#include "ui/shell/shell_screen.h"
#include "ui/tutorials/tutorial_drawer_overlay.h"
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <QPointer>
#include <QWidget>

namespace sk {

namespace {

// Nothing is read from the container here. Each callback reads what it needs when the shell calls
// it, through references that must still be valid then.
ShellCollaborators shellCollaborators(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    return ShellCollaborators{
        .makeSecondaryPanel =
            [&container, &router](int branch, std::function<void()> onNavigate, QWidget* parent) {
                // The panel is given a way to make its sources instead of finished ones, and each
                // call of it yields a new PanelSources owned by the caller.
                const SecondaryPanelContext context{
                    [&container] { return std::make_unique<PanelSources>(container); }, router, std::move(onNavigate)};
                // The branch is a position in kNavDestinations, so both must keep the same order.
                // The cast turns a negative branch into a huge index, so -1 is out of range for
                // at() just as a number past the end is.
                return createSecondaryPanel(kNavDestinations.at(static_cast<std::size_t>(branch)), context, parent);
            },
        .hasTutorials = [](const QString& path) { return tutorialDrawerConfigForRoute(path).has_value(); },
        .openTutorials =
            [&container](const QString& path, QWidget* anchor) {
                // A path without a guide opens nothing. The drawer goes over the anchor's whole
                // top-level window, so the anchor must not be null.
                if (auto config = tutorialDrawerConfigForRoute(path)) {
                    openTutorialDrawer(container.read(tutorialDrawerLanguageProvider), std::move(*config),
                                       *anchor->window());
                }
            },
        .openSchoolLogo =
            [&container, &desktop](QWidget* parent) {
                // The notifier is passed as a function and looked up at each use, while the
                // attachment service and the clock are read once, when the dialog opens.
                const SchoolLogoDialogSources sources{
                    [&container]() -> SchoolLogoNotifier& { return container.read(schoolLogoNotifierProvider); },
                    container.read(attachmentServiceProvider), container.read(clockProvider)};
                openSchoolLogoDialog(sources, {desktop}, parent);
            },
    };
}

}  // namespace

RouterView::ShellFrame makeShellFrame(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    return [&container, &router, &desktop](ShellBranchesView* branches) -> QWidget* {
        // The rail's logo follows the stored one for as long as the shell shows.
        auto* schoolLogo = new SchoolLogoPictureFeed(container);
        // Shared because the title callback keeps it alive after this function returns.
        auto entities = std::make_shared<ContainerAppBarEntities>(container);
        ShellServices services{
            .router = router,
            .actions = container.read(shellAppBarActionsRegistryProvider),
            .folder = container.read(recordFolderProvider),
            .syncInputs = container.read(onlineSyncBadgeInputsProvider),
            .schoolLogo = schoolLogo->picture(),
            .notifications = container.read(appNotificationHostControllerProvider),
            .titles =
                [entities](QString path) {
                    // Lookups made for the previous title are dropped before the new path is
                    // resolved, so those of a page already left do not pile up.
                    entities->forgetLookups();
                    return resolveAppBarTitle(std::move(path), *entities);
                },
        };
        auto* shell = new ShellScreen(std::move(services), shellCollaborators(container, router, desktop), branches);
        // The feed has to exist before the shell, whose services need its picture, so it gets its
        // parent only now. From here on Qt deletes it together with the shell.
        schoolLogo->setParent(shell);
        // The title follows its entity: a class renamed or given students is named anew.
        entities->setOnChange([shell = QPointer<ShellScreen>(shell)] {
            // The refresh is queued, so it runs from the event loop after the change has been
            // handled and not in the middle of it. The QPointer turns null once the shell is gone,
            // and a change arriving later does nothing.
            if (shell) QMetaObject::invokeMethod(shell, &ShellScreen::refreshTitle, Qt::QueuedConnection);
        });
        new FirstFrameProbe(*shell, QStringLiteral("First shell frame shown"));
        return shell;
    };
}

}  // namespace sk
