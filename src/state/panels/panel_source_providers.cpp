/*
 * Defines two asynchronous sources for the panels: the bytes of a wallpaper picture, looked up by
 * hash, and the shop's list of catalog entries, converted from the catalog manifest.
 */
#include "state/panels/panel_source_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/stream_source.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_catalog_providers.h"

namespace sk {

// An empty hash gives no picture without asking the attachment service.
const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> secondaryPanelWallpaperImageBytesProvider(
    "secondaryPanelWallpaperImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        // Read, not watched: the wallpaper's bytes never change under their hash.
        if (sha256.isEmpty()) return std::nullopt;
        return storedPictureBytes(ref.read(attachmentServiceProvider), sha256);
    });

const FutureProvider<std::vector<ShopCatalogEntry>> shopCatalogEntriesProvider(
    "shopCatalogEntriesProvider", [](Ref& ref) -> QCoro::Task<std::vector<ShopCatalogEntry>> {
        // The service is watched here, in the plain outer function, so `ref` is not needed once
        // the coroutine has been suspended.
        TemplateCatalogService& catalog = ref.watch(templateCatalogServiceProvider);
        // The service comes in as a parameter, not a capture: the lambda object is a temporary
        // that is gone when the coroutine resumes, while parameters live in the coroutine's own
        // frame.
        return [](TemplateCatalogService& service) -> QCoro::Task<std::vector<ShopCatalogEntry>> {
            QCoro::Task<TemplateCatalogManifest> loading = service.loadCatalog();
            const TemplateCatalogManifest manifest = co_await std::move(loading);
            std::vector<ShopCatalogEntry> entries;
            entries.reserve(std::size_t(manifest.entries.size()));
            // Entries keep the manifest's order, and the pack tier is turned into its name.
            for (const TemplateCatalogEntry& entry : manifest.entries)
                entries.push_back({entry.id, entry.title, entry.code, entry.colorValue,
                                   templateCatalogPackTierName(entry.packTier), entry.primaryTemplateId});
            co_return entries;
        }(catalog);
    });

}  // namespace sk
