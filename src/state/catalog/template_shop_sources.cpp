/*
 * Joins the shop to the provider container: plain reads, reloads by invalidation, and a single
 * change signal for four watched providers. The signal carries no argument, so a receiver reads
 * again whatever it shows. No value is kept here; each read asks the container at the time of the
 * call.
 */
#include "state/catalog/template_shop_sources.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_catalog_providers.h"
#include "state/tutorials/guided_tutorial_providers.h"

namespace sk {

TemplateShopSources::TemplateShopSources(ProviderContainer& providers, QObject* parent)
    : QObject(parent), providers_(providers) {
    // The lambda has the signal's name, so `this->` is required: a bare changed() would name the
    // variable still being initialized.
    const auto changed = [this] { Q_EMIT this->changed(); };
    // Only these four lead to changed(). A new read method whose value must be followed needs its
    // provider in this list too.
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{
             &templateCatalogProvider, &professionalTemplateCatalogCacheInfoProvider,
             &professionalTemplateCatalogRefreshCooldownStateProvider, &formTemplatesStreamProvider})
        subscriptions_.push_back(providers_.listen(*provider, changed));
}

// Members are destroyed before the QObject base, so the subscriptions go while the object their
// callbacks capture can still emit.
TemplateShopSources::~TemplateShopSources() = default;

AsyncValue<TemplateCatalogManifest> TemplateShopSources::catalog() {
    return providers_.read(templateCatalogProvider).value();
}

AsyncValue<ProfessionalTemplateCatalogCacheInfo> TemplateShopSources::cacheInfo() {
    return providers_.read(professionalTemplateCatalogCacheInfoProvider).value();
}

AsyncValue<ProfessionalTemplateCatalogRefreshCooldownState> TemplateShopSources::cooldown() {
    return providers_.read(professionalTemplateCatalogRefreshCooldownStateProvider).value();
}

AsyncValue<std::vector<FormTemplate>> TemplateShopSources::installedTemplates() {
    return providers_.read(formTemplatesStreamProvider).value();
}

// The cooldown is not part of this: after a change to it, reloadCooldown() has to be called as
// well.
void TemplateShopSources::reloadCatalog() {
    providers_.invalidate(templateCatalogProvider);
    providers_.invalidate(professionalTemplateCatalogCacheInfoProvider);
    providers_.invalidate(shopCatalogEntriesProvider);  // the shop panel's list
}

void TemplateShopSources::reloadCooldown() { providers_.invalidate(professionalTemplateCatalogRefreshCooldownStateProvider); }

// installedTemplates() reads only the stream provider; the other one is invalidated for its own
// readers.
void TemplateShopSources::reloadTemplates() {
    providers_.invalidate(formTemplatesProvider);
    providers_.invalidate(formTemplatesStreamProvider);
}

// Drops the usage state, not the service that usage() returns, which comes from a different
// provider.
void TemplateShopSources::reloadUsage() { providers_.invalidate(usageStatsStateProvider); }

TemplateCatalogService& TemplateShopSources::catalogService() { return providers_.read(templateCatalogServiceProvider); }
UsageStatsService& TemplateShopSources::usage() { return providers_.read(usageStatsServiceProvider); }
AppSettingsStore& TemplateShopSources::settings() { return providers_.read(appSettingsBoxProvider); }
GuidedTutorialController& TemplateShopSources::tutorial() { return providers_.read(guidedTutorialControllerProvider); }

}  // namespace sk
