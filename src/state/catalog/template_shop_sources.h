#pragma once

#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/catalog/professional_template_catalog_values.h"
#include "application/catalog/template_catalog_entry.h"
#include "domain/entities/form_template.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"

#include <QObject>

#include <vector>

namespace sk {

class AppSettingsStore;
class GuidedTutorialController;
class TemplateCatalogService;
class UsageStatsService;

// What the template shop reads of the program: the catalog, the Pro Shop's cache status, the
// stored refresh cooldown and the installed templates (neither deleted nor archived), each as it
// stands, with the ways to load them afresh; and the services its actions use. Made by the
// program's wiring (or a test) over the provider container, so that the shop never sees the
// container. Main thread only; `providers` must outlive the sources.
class TemplateShopSources final : public QObject {
    Q_OBJECT
public:
    explicit TemplateShopSources(ProviderContainer& providers, QObject* parent = nullptr);
    ~TemplateShopSources() override;

    AsyncValue<TemplateCatalogManifest> catalog();
    AsyncValue<ProfessionalTemplateCatalogCacheInfo> cacheInfo();
    AsyncValue<ProfessionalTemplateCatalogRefreshCooldownState> cooldown();
    AsyncValue<std::vector<FormTemplate>> installedTemplates();

    // The catalog, its cache status and the shop panel's list load again.
    void reloadCatalog();
    void reloadCooldown();
    // The forms library and the installed templates read again after an install.
    void reloadTemplates();
    void reloadUsage();

    TemplateCatalogService& catalogService();
    UsageStatsService& usage();
    AppSettingsStore& settings();
    GuidedTutorialController& tutorial();

signals:
    // After each new value of any source.
    void changed();

private:
    ProviderContainer& providers_;
    std::vector<ProviderSubscription> subscriptions_;
};

}  // namespace sk
