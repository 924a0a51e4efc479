#pragma once

#include "application/maintenance/local_maintenance_result.h"
#include "application/maintenance/toolkit_image_caches.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/settings_document_repository.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sk {

// What local maintenance clears; everything must outlive the service.
struct LocalAppMaintenanceServiceParts {
    AppSettingsStore& settings;  // "app_settings"
    HomeDashboardRepository& homeDashboard;
    UsageStatsRepository& usageStats;
    // The program's own per-user temporary folder (never the system's, which other programs and
    // users share); empty when there is none.
    std::function<QString()> temporaryDirectory;
    // The application data directory; empty when it cannot be found.
    std::function<QString()> appDataDirectory;
    ToolkitImageCaches& imageCaches;
};

// Clears what the program keeps on the device besides the teacher's data: settings keys, the Pro
// Shop's cache folder, the program's temporary folder and the toolkit's pictures in memory. Every
// operation runs to its end whatever fails on the way, never fails itself, and answers what it
// cleared with one sentence per failure. Keeps no state between calls. Main thread only; nothing
// guards against two calls at once (the screens run them behind a blocking progress indicator).
class LocalAppMaintenanceService {
public:
    static inline const QString kFormsShopLastPackKey = QStringLiteral("forms_shop_last_pack");
    // The Pro Shop's downloaded packages and what it knows of them, under the data directory.
    static inline const QString kProfessionalCatalogFolder = QStringLiteral("template_catalog/professional");

    explicit LocalAppMaintenanceService(LocalAppMaintenanceServiceParts parts);

    // The template catalog's cached manifests and cache information, the Pro Shop's cache folder
    // (each entry in it counted), the direct entries of the temporary folder (links removed, never
    // followed), then the toolkit's decoded and live pictures.
    LocalMaintenanceResult clearCache();
    // Theme, language and start-up preferences, the shop's last chosen pack, and the home
    // dashboard (counted once whether it was stored or not).
    LocalMaintenanceResult resetProfilePreferences();
    // resetProfilePreferences, clearCache, then the usage statistics.
    LocalMaintenanceResult cleanupAfterDeleteAllData();
    // Forgets the device id, so that a new one is made when one is next needed.
    LocalMaintenanceResult resetToFirstLaunchState();

private:
    // Each present key counts before its removal is tried; a key that cannot be read or removed
    // is the issue "Setting "<key>" could not be cleared.".
    LocalMaintenanceResult deleteBoxKeys(const QStringList& keys);
    // How many of the keys hold a value; none when one cannot be read.
    std::optional<int> countPresent(const QStringList& keys) const;
    // The keys counted, then removed by `clear`; `issue` when either fails.
    LocalMaintenanceResult clearSettingsStore(const QStringList& keys,
                                              const std::function<bool()>& clear, const QString& issue);
    LocalMaintenanceResult clearProfessionalCatalogFolder();
    LocalMaintenanceResult clearTemporaryDirectory();
    LocalMaintenanceResult clearImageCaches();

    LocalAppMaintenanceServiceParts parts_;
};

}  // namespace sk
