/*
 * Registers the builders of five settings pages with the page factory under their screen names:
 * general, theme, language, data management and cloud backups. A builder reads its providers when
 * it is called, not at registration, so a page starts from the values held at that moment. The
 * data page is the most connected one: its actions reach the services through a set of callbacks,
 * and the providers those callbacks invalidate include the one that feeds its storage figures.
 */
#include "app/settings_pages.h"

#include "application/account/account_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "features/settings/settings_cloud_backups_screen.h"
#include "features/settings/settings_data_actions.h"
#include "features/settings/settings_data_screen.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_theme_screen.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/account_providers.h"
#include "state/providers/backup_providers.h"
#include "state/providers/data_figure_providers.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/template_catalog_providers.h"

#include <memory>

namespace sk {
namespace {

// An account value without data, for example one not loaded yet, counts as signed out, and so does
// an account without a user id. The hasData check has to stay first, since data() is read on the
// strength of it.
bool someoneSignedIn(ProviderContainer& container) {
    const AsyncValue<AuthAccount>& account = container.read(authAccountProvider).value();
    return account.hasData() && account.data().userId.has_value();
}

// The data management page's actions over the program's services.
std::shared_ptr<SettingsDataActions> settingsDataActions(ProviderContainer& container, AppRouter& router,
                                                         DesktopSeam& desktop) {
    // The services named directly are read now, while the callbacks look theirs up when they run.
    // Since the callbacks hold the container and the router by reference, they can outlive this
    // call but not those two.
    return std::make_shared<SettingsDataActions>(SettingsDataSeams{
        .data = container.read(dataManagementServiceProvider),
        .maintenance = container.read(localAppMaintenanceServiceProvider),
        .archives = container.read(sectionArchiveServiceProvider),
        .onboarding = container.read(onboardingStateProvider),
        .notifications = AppNotificationService(container.read(appNotificationHostControllerProvider)),
        .desktop = desktop,
        .go = [&router](const QString& location) { router.go(location); },
        .refreshAfterDataChange = [&container](ArchivePackageKind kind) { refreshAfterDataChange(container, kind); },
        .restoreExampleClass = [&container] { return restoreBundledExampleClass(container); },
        .signOut = [&container] { return container.read(accountServiceProvider).signOut(); },
        .signedIn = [&container] { return someoneSignedIn(container); },
        .hasUnsyncedChanges =
            [&container] {
                // The sign-in check comes first, so the pending queue is not loaded while nobody
                // is signed in. Changes still queued at that time are therefore not reported as
                // unsynced.
                return someoneSignedIn(container) &&
                       !container.read(deltaSyncMutationQueueServiceProvider).loadPending().empty();
            },
        .backupSaved = [&container] { container.invalidate(backupInfoProvider); },
        .cacheCleared =
            [&container] {
                // Clearing the cache outdates both the measured storage and the template catalog,
                // so both are dropped together. The data page listens to the storage provider and
                // takes its new figures from there.
                container.invalidate(storageInfoProvider);
                container.invalidate(templateCatalogProvider);
            },
        // The account follows the sign-out by itself.
        .sessionReset = [&container] { container.invalidate(cloudBackupsProvider); },
    });
}

}  // namespace

void addSettingsPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    // One picker for the pages of the run.
    auto picker = std::make_shared<DesktopFilePicker>(desktop);
    // The builder holds the picker by shared pointer, so the picker outlives this function and
    // serves each general page this builder makes.
    pages.add(QStringLiteral("SettingsGeneralScreen"), [&container, &router, &desktop, picker](const RoutePage&) -> QWidget* {
        // Reads what is held at the moment and does not wait: bytes still loading give no value,
        // just like a picture that is not there. The caller has to accept an empty answer for a
        // valid hash.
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
    // The notification service is built anew for each page over the one host controller read from
    // the container, so the pages' messages end up in the same host.
    pages.add(QStringLiteral("SettingsThemeScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return new SettingsThemeScreen(container.read(appThemeSettingsProvider),
                                       AppNotificationService(container.read(appNotificationHostControllerProvider)), router);
    });
    pages.add(QStringLiteral("SettingsLanguageScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return new SettingsLanguageScreen(container.read(localeProvider),
                                          AppNotificationService(container.read(appNotificationHostControllerProvider)), router);
    });
    // The order of steps matters: start the measuring, make the page, subscribe to the figures,
    // then show the state of the moment.
    pages.add(QStringLiteral("SettingsDataScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        // The storage walk starts first and runs on a worker while the page is made.
        container.read(storageInfoProvider);
        auto* screen = new SettingsDataScreen(settingsDataActions(container, router, desktop), router);
        // The callback holds the bare screen pointer, so the subscription must not outlive the
        // screen. Handing it to the screen's keep() ties the two together; held anywhere else, it
        // could call into a deleted page.
        screen->keep(std::make_shared<ProviderSubscription>(container.listen(storageInfoProvider, [screen, &container] {
            screen->showStorage(container.read(storageInfoProvider).value());
        })));
        // The profile package figures are measured while the page is open.
        screen->keep(std::make_shared<ProviderSubscription>(container.listen(appProfilePackageStatsProvider, [] {})));
        // The subscription is there for later changes, so the present state is shown by hand once.
        // Without this call, figures that were already measured would not appear until something
        // changed them.
        screen->showStorage(container.read(storageInfoProvider).value());
        return screen;
    });
    pages.add(QStringLiteral("SettingsCloudBackupsScreen"), [&router](const RoutePage&) -> QWidget* {
        return new SettingsCloudBackupsScreen(router);
    });
}

}  // namespace sk
