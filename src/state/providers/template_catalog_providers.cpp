/*
 * Builds the template catalog's objects on demand from what other providers hold. The catalog
 * service takes the refresh cooldown service and the Pro Shop client by watching their providers,
 * and the two future providers at the end ask that one service for the combined catalog and the
 * cache status. Where a service works over parts made just for it, a holder struct on the heap
 * keeps them together, and readers get a pointer to the service that keeps the whole holder alive.
 */
#include "state/providers/template_catalog_providers.h"

#include "application/catalog/asset_bundle.h"
#include "application/catalog/template_catalog_runtime_parser.h"
#include "application/config/runtime_app_config.h"
#include "application/connections/http_client.h"
#include "data/data_layer.h"
#include "state/providers/package_providers.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

#include <memory>
#include <stdexcept>

namespace sk {
namespace {

// The client with the HTTP client it alone uses.
struct ProfessionalCatalogClientHolder {
    // Declared before the client because members are destroyed in reverse order: the client goes
    // first, and its HTTP client is still there while it does.
    HttpClient http;
    std::unique_ptr<ProfessionalTemplateCatalogClient> client;
};

// The service with the starter pack's sources and the archive operations it is built over.
struct TemplateCatalogServiceHolder {
    // The order matters here too. The service is handed the assets, the starter parser and the
    // operations, so it stands last and is destroyed before them.
    ResourceAssetBundle assets;
    std::unique_ptr<TemplateCatalogRuntimeParser> starter;
    std::unique_ptr<SectionArchiveTemplateCatalogOperations> operations;
    std::unique_ptr<TemplateCatalogService> service;
};

}  // namespace

const Provider<ProfessionalTemplateCatalogRefreshCooldownService> professionalTemplateCatalogRefreshCooldownServiceProvider =
    serviceProvider<ProfessionalTemplateCatalogRefreshCooldownService>(
        "professionalTemplateCatalogRefreshCooldownServiceProvider", [](Ref& ref) {
            return std::make_shared<ProfessionalTemplateCatalogRefreshCooldownService>(ref.watch(appSettingsBoxProvider),
                                                                                      ref.watch(clockProvider));
        });

const FutureProvider<ProfessionalTemplateCatalogRefreshCooldownState> professionalTemplateCatalogRefreshCooldownStateProvider(
    "professionalTemplateCatalogRefreshCooldownStateProvider", [](Ref& ref) -> ProfessionalTemplateCatalogRefreshCooldownState {
        // A failed load is thrown with its message, so `value()` is reached only on a successful
        // result.
        const auto loaded = ref.watch(professionalTemplateCatalogRefreshCooldownServiceProvider).loadState();
        if (loaded.isFailure()) throw std::runtime_error(loaded.error().message.toStdString());
        return loaded.value();
    });

const Provider<ProfessionalTemplateCatalogClient> professionalTemplateCatalogClientProvider =
    serviceProvider<ProfessionalTemplateCatalogClient>("professionalTemplateCatalogClientProvider", [](Ref& ref) {
        auto holder = std::make_shared<ProfessionalCatalogClientHolder>();
        SectionArchiveService& archives = ref.watch(sectionArchiveServiceProvider);
        // The archive check keeps a reference to the package service, so that service has to
        // outlive this client. `holder->http` can be handed over now because the holder stays at
        // its heap address.
        holder->client = std::make_unique<ProfessionalTemplateCatalogClient>(ProfessionalTemplateCatalogClientParts{
            ref.watch(appSettingsBoxProvider),
            [&archives](QByteArray bytes, QString fileName) {
                return archives.validateArchive(std::move(bytes), std::move(fileName), {}, ArchivePackageKind::forms);
            },
            holder->http, ref.watch(timerSourceProvider), ref.watch(clockProvider),
            ref.watch(dataLayerProvider).appDataDirectory(), ref.watch(runtimeAppConfigProvider).professionalShopWorkerUrl});
        // Shares ownership of the holder while pointing at the client inside it. A pointer owning
        // the client alone would let the HTTP client go while the client still needs it.
        return std::shared_ptr<ProfessionalTemplateCatalogClient>(holder, holder->client.get());
    });

const Provider<TemplateCatalogService> templateCatalogServiceProvider =
    serviceProvider<TemplateCatalogService>("templateCatalogServiceProvider", [](Ref& ref) {
        auto holder = std::make_shared<TemplateCatalogServiceHolder>();
        holder->starter = std::make_unique<TemplateCatalogRuntimeParser>(holder->assets, &ref.watch(appSettingsBoxProvider),
                                                                         ref.watch(clockProvider));
        holder->operations = std::make_unique<SectionArchiveTemplateCatalogOperations>(ref.watch(sectionArchiveServiceProvider));
        // Comes after the parser and the operations are made, as both are dereferenced here.
        holder->service = std::make_unique<TemplateCatalogService>(TemplateCatalogServiceParts{
            *holder->operations, ref.watch(professionalTemplateCatalogRefreshCooldownServiceProvider),
            ref.watch(formTemplateRepositoryProvider), &ref.watch(usageStatsServiceProvider), holder->assets,
            *holder->starter, ref.watch(professionalTemplateCatalogClientProvider)});
        return std::shared_ptr<TemplateCatalogService>(holder, holder->service.get());
    });

// The body is no coroutine itself: it starts `loadCatalog` and hands its task on, so `ref` is used
// only before the body returns.
const FutureProvider<TemplateCatalogManifest> templateCatalogProvider(
    "templateCatalogProvider",
    [](Ref& ref) -> QCoro::Task<TemplateCatalogManifest> { return ref.watch(templateCatalogServiceProvider).loadCatalog(); });

const FutureProvider<ProfessionalTemplateCatalogCacheInfo> professionalTemplateCatalogCacheInfoProvider(
    "professionalTemplateCatalogCacheInfoProvider", [](Ref& ref) -> ProfessionalTemplateCatalogCacheInfo {
        return ref.watch(templateCatalogServiceProvider).loadProfessionalCacheInfo();
    });

}  // namespace sk
