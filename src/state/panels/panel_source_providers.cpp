#include "state/panels/panel_source_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/stream_source.h"
#include "state/providers/service_providers.h"

#include <stdexcept>

namespace sk {

const StreamProvider<HomeDashboardState> homeDashboardStateProvider(
    "homeDashboardStateProvider", [](Ref& ref) { return listenTo(ref.watch(homeDashboardRepositoryProvider).watch()); });

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> secondaryPanelWallpaperImageBytesProvider(
    "secondaryPanelWallpaperImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        auto bytes = ref.watch(attachmentServiceProvider).readBlobBytes(sha256);
        if (bytes.isFailure()) return std::nullopt;
        return std::move(bytes.value());
    });

const FutureProvider<std::vector<ShopCatalogEntry>> templateCatalogProvider(
    "templateCatalogProvider", [](Ref&) -> std::vector<ShopCatalogEntry> {
        throw std::runtime_error("The template catalog is not available.");
    });

}  // namespace sk
