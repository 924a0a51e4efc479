/*
 * Registers the makers of three pages, each under its own name. A maker runs when its page is
 * wanted, so the providers are read then and not at registration. The makers keep references to
 * the container, the router and the desktop.
 */
#include "app/app_info_pages.h"

#include "features/settings/legal_document_screen.h"
#include "features/settings/settings_app_info_screen.h"
#include "features/settings/settings_licenses_screen.h"
#include "state/providers/package_info_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/startup/license_registry.h"
#include "state/update/app_update_sources.h"

#include <QFile>

namespace sk {

void addAppInfoPages(PageFactory& pages, ProviderContainer& container, AppRouter& router, DesktopSeam& desktop) {
    pages.add(QStringLiteral("SettingsAppInfoScreen"), [&container, &router, &desktop](const RoutePage&) -> QWidget* {
        // One reading, taken as the page is made: while the package info has no data, the page
        // gets nullopt in its place.
        const AsyncValue<PackageInfo>& info = container.read(packageInfoProvider).value();
        return new SettingsAppInfoScreen({info.hasData() ? std::optional(info.data()) : std::nullopt,
                                          std::make_unique<AppUpdateSources>(container), desktop,
                                          AppNotificationService(container.read(appNotificationHostControllerProvider)),
                                          router});
    });
    pages.add(QStringLiteral("SettingsLicensesScreen"), [&container, &router](const RoutePage&) -> QWidget* {
        return new SettingsLicensesScreen(container.read(licenseRegistryProvider), router);
    });
    pages.add(QStringLiteral("LegalDocumentScreen"), [&container, &router, &desktop](const RoutePage& page) -> QWidget* {
        // The document is one of the program's own resources, named by the route.
        const QString asset = page.arguments.value(QStringLiteral("documentAsset"));
        // The name is captured by value, since the loader is handed to the screen and runs after
        // `page` may be gone.
        auto load = [asset]() -> std::optional<QByteArray> {
            QFile document(QStringLiteral(":/") + asset);
            // An empty name would point at the resource root, so it counts as missing, just like a
            // resource that cannot be opened.
            if (asset.isEmpty() || !document.open(QIODevice::ReadOnly)) return std::nullopt;
            return document.readAll();
        };
        return new LegalDocumentScreen(
            {std::move(load), desktop, AppNotificationService(container.read(appNotificationHostControllerProvider)),
             router});
    });
}

}  // namespace sk
