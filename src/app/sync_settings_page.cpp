#include "app/sync_settings_page.h"

#include "features/sync/settings_sync_screen.h"
#include "state/providers/personal_surface_providers.h"
#include "state/sync/sync_settings_page_inputs.h"
#include "ui/texts/app_texts.h"

#include <memory>

namespace sk {

void addSyncSettingsPage(PageFactory& pages, ProviderContainer& container, AppRouter& router) {
    pages.add(QStringLiteral("SettingsSyncScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        auto controller = std::make_unique<SyncSettingsPageController>(
            syncSettingsPageInputs(container, [] { return AppTexts::isMalay(); }),
            AppNotificationService(container.read(appNotificationHostControllerProvider)));
        return new SettingsSyncScreen(std::move(controller), router);
    });
}

}  // namespace sk
