/*
 * Clears device-local data through small helpers that each answer a LocalMaintenanceResult, which
 * the public operations join with merge. Settings go one of two ways: deleteBoxKeys removes keys
 * one by one and reports each failure apart, while clearSettingsStore hands a group to a clearing
 * function and succeeds or fails as a whole. The folder helpers use the error_code forms of the
 * filesystem calls, so a failed file operation becomes an issue instead of an exception. An issue
 * in one step does not hold back the next.
 */
#include "application/maintenance/local_app_maintenance_service.h"

#include "application/account/account_service.h"
#include "application/catalog/professional_template_catalog_client.h"
#include "application/catalog/template_catalog_runtime_parser.h"
#include "application/settings/app_locale.h"
#include "application/settings/app_theme_settings.h"
#include "application/settings/startup_preferences.h"

#include <filesystem>
#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

fs::path pathOf(const QString& path) { return fs::path(path.toStdString()); }

LocalMaintenanceResult issue(const QString& sentence) { return {0, 0, {sentence}}; }

}  // namespace

LocalAppMaintenanceService::LocalAppMaintenanceService(LocalAppMaintenanceServiceParts parts)
    : parts_(std::move(parts)) {}

LocalMaintenanceResult LocalAppMaintenanceService::clearCache() {
    // The chain runs from top to bottom: since C++17 the object a member is called on is evaluated
    // before the call's arguments, so the keys go first and the pictures last.
    return deleteBoxKeys({TemplateCatalogRuntimeParser::kCachedManifestKey,
                          ProfessionalTemplateCatalogClient::kManifestKey,
                          ProfessionalTemplateCatalogClient::kCacheInfoKey})
        .merge(clearProfessionalCatalogFolder())
        .merge(clearTemporaryDirectory())
        .merge(clearImageCaches());
}

LocalMaintenanceResult LocalAppMaintenanceService::resetProfilePreferences() {
    AppSettingsStore& settings = parts_.settings;
    // The listed keys only serve the count; the callback does the removal. With one of the two
    // theme keys stored, success adds 1 to the settings count.
    LocalMaintenanceResult result =
        clearSettingsStore({kAppThemeSettingsKey, kThemeModeKey},
                           [&settings] { return clearStoredAppThemeSettings(settings).isSuccess(); },
                           QStringLiteral("Theme settings could not be cleared."));
    result = result.merge(clearSettingsStore({kAppLocaleKey}, [&settings] { return clearStoredAppLocale(settings).isSuccess(); },
                                             QStringLiteral("Language settings could not be cleared.")));
    result = result.merge(
        clearSettingsStore({kStartupPreferencesKey},
                           [&settings] { return clearStoredStartupPreferences(settings).isSuccess(); },
                           QStringLiteral("Startup preferences could not be cleared.")));
    result = result.merge(deleteBoxKeys({kFormsShopLastPackKey}));
    if (parts_.homeDashboard.clear().isSuccess())
        return result.merge({1, 0, {}});
    return result.merge(issue(QStringLiteral("Home dashboard settings could not be cleared.")));
}

LocalMaintenanceResult LocalAppMaintenanceService::cleanupAfterDeleteAllData() {
    const LocalMaintenanceResult result = resetProfilePreferences().merge(clearCache());
    if (parts_.usageStats.clear().isSuccess()) return result.merge({1, 0, {}});
    return result.merge(issue(QStringLiteral("Usage statistics could not be cleared.")));
}

LocalMaintenanceResult LocalAppMaintenanceService::resetToFirstLaunchState() {
    // cleanupAfterDeleteAllData does not include this step; a caller that wants the device id gone
    // as well calls both.
    return deleteBoxKeys({kDeviceIdSetting});
}

LocalMaintenanceResult LocalAppMaintenanceService::deleteBoxKeys(const QStringList& keys) {
    LocalMaintenanceResult result;
    for (const QString& key : keys) {
        const auto value = parts_.settings.read(key);
        if (value.isSuccess() && !value.value().isEmpty()) ++result.clearedSettingsCount;
        // A failed read skips the removal, while an absent key is still removed, uncounted. A key
        // that was read but could not be removed shows up in both the count and the issues.
        if (value.isFailure() || parts_.settings.remove(key).isFailure())
            result.issues << QStringLiteral("Setting \"%1\" could not be cleared.").arg(key);
    }
    return result;
}

std::optional<int> LocalAppMaintenanceService::countPresent(const QStringList& keys) const {
    int present = 0;
    for (const QString& key : keys) {
        const auto value = parts_.settings.read(key);
        if (value.isFailure()) return std::nullopt;
        if (!value.value().isEmpty()) ++present;
    }
    return present;
}

LocalMaintenanceResult LocalAppMaintenanceService::clearSettingsStore(const QStringList& keys,
                                                                      const std::function<bool()>& clear,
                                                                      const QString& failure) {
    const std::optional<int> present = countPresent(keys);
    // The count has to come first, as nothing would be left to count after clear. When a key
    // cannot be read, clear is not called at all.
    if (!present || !clear()) return issue(failure);
    return {*present, 0, {}};
}

LocalMaintenanceResult LocalAppMaintenanceService::clearProfessionalCatalogFolder() {
    const LocalMaintenanceResult failed = issue(QStringLiteral("Pro Shop cache files could not be cleared."));
    const QString dataDirectory = parts_.appDataDirectory();
    if (dataDirectory.isEmpty()) return failed;
    const fs::path folder = pathOf(dataDirectory) / pathOf(kProfessionalCatalogFolder);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    // Tested before the error, because symlink_status can set the error code for a missing path
    // too; the other way round, a cache folder that was never made would be reported as a failure.
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return failed;
    int entries = 0;
    // Counted ahead of the removal because the number remove_all returns would include the folder
    // itself. One subfolder holding two files counts 3; a link to a directory counts 1 and is not
    // entered.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++entries;
    if (error) return failed;
    fs::remove_all(folder, error);
    if (error) return failed;
    return {0, entries, {}};
}

LocalMaintenanceResult LocalAppMaintenanceService::clearTemporaryDirectory() {
    const QString temporary = parts_.temporaryDirectory();
    if (temporary.isEmpty()) return {};
    const fs::path folder = pathOf(temporary);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (status.type() == fs::file_type::not_found) return {};
    const LocalMaintenanceResult failed = issue(QStringLiteral("Temporary files could not be cleared."));
    // symlink_status does not follow links, so a link standing in the temporary folder's place is
    // refused here instead of having its target emptied.
    if (error || status.type() != fs::file_type::directory) return failed;
    LocalMaintenanceResult result;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // remove_all takes a link away and never what it points at.
        std::error_code removal;
        // The separate error code keeps one stuck item from ending the loop. A subfolder with ten
        // files counts as one removal, and the temporary folder itself stays.
        fs::remove_all(it->path(), removal);
        if (removal)
            result.issues << QStringLiteral("Temporary item \"%1\" could not be removed.")
                                 .arg(QString::fromStdString(it->path().string()));
        else
            ++result.removedFileCount;
    }
    if (error) return failed;
    return result;
}

LocalMaintenanceResult LocalAppMaintenanceService::clearImageCaches() {
    LocalMaintenanceResult result;
    // The second call is made even when the first fails. The counts stay zero, since pictures in
    // memory are neither settings nor files.
    if (!parts_.imageCaches.clearDecodedImages()) result.issues << QStringLiteral("Cached images could not be cleared.");
    if (!parts_.imageCaches.releaseLiveImages()) result.issues << QStringLiteral("Live image cache could not be cleared.");
    return result;
}

}  // namespace sk
