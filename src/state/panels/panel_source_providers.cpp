#include "state/panels/panel_source_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/stream_source.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/service_providers.h"

#include <stdexcept>

namespace sk {

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> secondaryPanelWallpaperImageBytesProvider(
    "secondaryPanelWallpaperImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        // Read, not watched: the wallpaper's bytes never change under their hash.
        if (sha256.isEmpty()) return std::nullopt;
        return storedPictureBytes(ref.read(attachmentServiceProvider), sha256);
    });

const FutureProvider<std::vector<ShopCatalogEntry>> templateCatalogProvider(
    "templateCatalogProvider", [](Ref&) -> std::vector<ShopCatalogEntry> {
        throw std::runtime_error("The template catalog is not available.");
    });

}  // namespace sk
