/*
 * Registers the builder of the sync settings page. Each page gets its own controller over the sync
 * inputs and, if Local Sync is enabled, a section with a second controller of its own. Both
 * controllers are handed over by unique pointer, so they live and die with the widgets that
 * receive them.
 */
#include "app/sync_settings_page.h"

#include "features/sync/local_sync_section_view.h"
#include "features/sync/settings_sync_screen.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/localsync/local_sync_screen_services.h"
#include "state/providers/automatic_sync_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "state/providers/personal_surface_providers.h"
#include "state/sync/sync_settings_page_inputs.h"
#include "ui/texts/app_texts.h"

#include <memory>

namespace sk {

namespace {

LocalSyncSectionView* makeLocalSyncSection(ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    const Clock& clock = container.read(clockProvider);
    auto controller = std::make_unique<LocalSyncScreenController>(LocalSyncScreenSeams{
        makeLocalSyncScreenServices(container), clock, container.read(timerSourceProvider),
        QueuedPostFrameScheduler::instance(), AppNotificationService(container.read(appNotificationHostControllerProvider)),
        [&desktop](const LocalSyncQuestion& question) {
            // The modal run holds the caller until the dialog is answered. Only an accepted dialog
            // gives true, so closing it without a choice counts as declining.
            QuestionDialog dialog({question.title, question.body, question.declineLabel, question.acceptLabel, {}});
            return desktop.runModal(dialog) == QDialog::Accepted;
        },
        [] { return AppTexts::isMalay(); }, localSyncDeviceId(container), true});
    return new LocalSyncSectionView(
        {std::move(controller), clock, {}, [&router] { router.go(QStringLiteral("/account/general")); }});
}

}  // namespace

void addSyncSettingsPage(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("SettingsSyncScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        auto controller = std::make_unique<SyncSettingsPageController>(
            syncSettingsPageInputs(container, [] { return AppTexts::isMalay(); }),
            AppNotificationService(container.read(appNotificationHostControllerProvider)));
        // The switch is read once, while the page is being made. A null section stands for Local
        // Sync being off, and then none of its services are created.
        LocalSyncSectionView* localSync =
            container.read(localSyncEnabledProvider) ? makeLocalSyncSection(container, router, desktop) : nullptr;
        return new SettingsSyncScreen(std::move(controller), router, localSync);
    });
}

}  // namespace sk
