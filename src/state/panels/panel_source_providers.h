#pragma once

#include "domain/entities/app_state/home_dashboard_state.h"
#include "state/panels/shop_catalog_entry.h"
#include "state/providers/home_dashboard_providers.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"
#include "state/providers/transit_providers.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace sk {

// What the secondary panels follow besides the data providers of the screens.

// The transit tables the panels follow (transitTablesIncludingArchivedStreamProvider) are the
// transit providers'.
// The home dashboard the panels follow (homeDashboardStateProvider; the home panel only asks
// whether it has loaded) is the home dashboard providers'.
// Keyed by the custom wallpaper's SHA-256: the picture's bytes; none when the blob cannot be read.
extern const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> secondaryPanelWallpaperImageBytesProvider;
// The template catalog's entries as the shop panel lists them (the catalog service's combined
// catalog, loaded once until invalidated).
extern const FutureProvider<std::vector<ShopCatalogEntry>> shopCatalogEntriesProvider;

}  // namespace sk
