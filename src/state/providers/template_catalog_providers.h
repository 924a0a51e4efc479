#pragma once

#include "application/catalog/professional_template_catalog_client.h"
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/catalog/template_catalog_service.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The Pro Shop refresh cooldown over the "app_settings" box.
extern const Provider<ProfessionalTemplateCatalogRefreshCooldownService> professionalTemplateCatalogRefreshCooldownServiceProvider;
// The cooldown state at the time it is read; invalidating it reads the stored state again.
extern const FutureProvider<ProfessionalTemplateCatalogRefreshCooldownState>
    professionalTemplateCatalogRefreshCooldownStateProvider;
// The Pro Shop client over the runtime configuration's worker address, with an HTTP client of its
// own and the package service's forms checks.
extern const Provider<ProfessionalTemplateCatalogClient> professionalTemplateCatalogClientProvider;
// The one catalog service, over the program's own assets as the starter pack.
extern const Provider<TemplateCatalogService> templateCatalogServiceProvider;
// The combined catalog; invalidating it loads the catalog again.
extern const FutureProvider<TemplateCatalogManifest> templateCatalogProvider;
// The Pro Shop's cache status.
extern const FutureProvider<ProfessionalTemplateCatalogCacheInfo> professionalTemplateCatalogCacheInfoProvider;

}  // namespace sk
