#include "app/settings_pages.h"

#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_theme_screen.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"

#include <memory>

namespace sk {

void addSettingsPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    // One picker for the pages of the run.
    auto picker = std::make_shared<DesktopFilePicker>(desktop);
    pages.add(QStringLiteral("SettingsGeneralScreen"), [&container, &router, &desktop, picker](const RoutePage&) -> QWidget* {
        StoredWallpaperBytes storedBytes = [&container](const QString& sha256) -> std::optional<QByteArray> {
            const auto& bytes = container.read(secondaryPanelWallpaperImageBytesProvider(sha256)).value();
            return bytes.hasData() ? bytes.data() : std::nullopt;
        };
        return new SettingsGeneralScreen(
            {container.read(startupPreferencesProvider),
             {container.read(secondaryPanelWallpaperProvider), std::move(storedBytes), *picker},
             desktop,
             AppNotificationService(container.read(appNotificationHostControllerProvider)),
             router});
    });
    pages.add(QStringLiteral("SettingsThemeScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return new SettingsThemeScreen(container.read(appThemeSettingsProvider),
                                       AppNotificationService(container.read(appNotificationHostControllerProvider)), router);
    });
    pages.add(QStringLiteral("SettingsLanguageScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return new SettingsLanguageScreen(container.read(localeProvider),
                                          AppNotificationService(container.read(appNotificationHostControllerProvider)), router);
    });
}

}  // namespace sk
