#include "app/shell_frame.h"

#include "state/providers/personal_surface_providers.h"
#include "state/records/record_folder_notifier.h"
#include "state/shell/online_sync_badge.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/shell/shell_screen.h"

namespace sk {

RouterView::ShellFrame makeShellFrame(ProviderContainer& container, AppRouter& router) {
    return [&container, &router](ShellBranchesView* branches) -> QWidget* {
        ShellServices services{
            .router = router,
            .actions = container.read(shellAppBarActionsRegistryProvider),
            .folder = container.read(recordFolderProvider),
            .syncInputs = container.read(onlineSyncBadgeInputsProvider),
            .notifications = container.read(appNotificationHostControllerProvider),
            .titles = {},
        };
        return new ShellScreen(std::move(services), ShellCollaborators{}, branches);
    };
}

}  // namespace sk
