/*
 * Runs the shop catalog providers against a test backend that serves a manifest and one form
 * package. The fixture replaces the inherited container with one whose config points at that
 * backend, and publishOne() must put the files there before a catalog provider is read. The test
 * then follows the entry from the merged catalog to the shop panel, and checks the cache info and
 * the refresh cooldown.
 */
#include "state/providers/template_catalog_providers.h"

#include "application/catalog/template_catalog_json.h"
#include "application/export/scripted_export_platform.h"
#include "application/config/runtime_app_config.h"
#include "domain/common/digest.h"
#include "domain/entities/custom_header_settings_json.h"
#include "state/panels/panel_source_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/package_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_catalog_providers_test {
namespace {

// Runs the event loop until the task is finished and hands back its result, so a test can use a
// coroutine like a plain call. The optional holds the place until then, which spares T a default
// constructor. The reference to it stays valid because waitFor returns only once the coroutine is
// done.
template <class T>
T settled(QCoro::Task<T> task) {
    std::optional<T> value;
    QCoro::waitFor([](std::optional<T>& into, QCoro::Task<T> waited) -> QCoro::Task<> {
        into = co_await std::move(waited);
    }(value, std::move(task)));
    return *value;
}

// The provider graph with the Pro Shop worker on a local test backend.
class TemplateCatalogProvidersTest : public test::ProviderGraphFixture {
protected:
    // The backend has to be running before its base URL goes into the config. The new container
    // keeps the fixture's data layer, clock and ids, and adds scripted export dialogs and timers
    // driven by hand.
    TemplateCatalogProvidersTest() {
        EXPECT_TRUE(backend.start());
        auto config = std::make_shared<RuntimeAppConfig>();
        config->professionalShopWorkerUrl = backend.catalog().baseUrl();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            timerSourceProvider.overrideWith(timers), exportSaveDialogProvider.overrideWith(dialog),
            exportShareSheetProvider.overrideWith(shareSheet),
            runtimeAppConfigProvider.overrideWith(std::shared_ptr<const RuntimeAppConfig>(config))});
    }

    // Serves one professional entry whose package holds one form.
    void publishOne() {
        FormTemplate form;
        form.id = QStringLiteral("pro-form");
        form.title = QStringLiteral("Attendance");
        form.customHeaderSettings = sanitizeCustomHeaderSettings({});
        form.customFooterSettings = sanitizeCustomFooterSettings({});
        form.createdAt = clock.now();
        form.updatedAt = clock.now();
        // A real archive is built by the container's own service, so the served package has the
        // format the app itself writes.
        const QByteArray bytes = container->read(sectionArchiveServiceProvider).buildFormsArchive({form}).value().bytes;
        TemplateCatalogEntry entry;
        entry.id = QStringLiteral("pro-a");
        entry.title = QStringLiteral("Attendance");
        entry.code = QStringLiteral("ATT");
        entry.description = QStringLiteral("Daily attendance.");
        entry.assetPath = QStringLiteral("packs/a.kfrm");
        entry.packTier = TemplateCatalogPackTier::professional;
        entry.category = QStringLiteral("General");
        entry.iconName = QStringLiteral("A");
        entry.authorName = QStringLiteral("Quennet");
        entry.createdAt = clock.now();
        entry.publishedAt = clock.now();
        // Taken from the very bytes that are served below; changing the package without this line
        // would leave the manifest with a digest that no longer matches.
        entry.archiveSha256 = sha256Hex(bytes);
        entry.primaryTemplateId = form.id;
        TemplateCatalogManifest manifest;
        manifest.generatedAt = clock.now();
        manifest.entries << entry;
        // The file is stored under the entry's asset path, which is how the manifest and the
        // package are tied together.
        backend.catalog().setFile(entry.assetPath, bytes);
        backend.catalog().setFile(QStringLiteral("manifest.json"), dumpJson(templateCatalogManifestToJson(manifest)).toUtf8());
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
    testbackend::TestBackend backend;
    test::ManualTimerSource timers{clock};
};

TEST_F(TemplateCatalogProvidersTest, TheShopPanelListsTheProShopFromTheConfiguredWorker) {
    publishOne();
    const auto catalog = settled(settledValue(*container, templateCatalogProvider));
    ASSERT_TRUE(catalog.hasData());
    ASSERT_FALSE(catalog.data().entries.isEmpty());
    // The professional entry is looked for at the end, so entries from elsewhere in the catalog
    // may come before it.
    EXPECT_EQ(catalog.data().entries.last().id, QStringLiteral("pro-a"));

    const auto shop = settled(settledValue(*container, shopCatalogEntriesProvider));
    ASSERT_TRUE(shop.hasData());
    ASSERT_FALSE(shop.data().empty());
    // Comparing the whole entry also shows that its last field is the form's id, taken from
    // primaryTemplateId, and not the catalog id pro-a.
    EXPECT_EQ(shop.data().back(),
              (ShopCatalogEntry{"pro-a", "Attendance", QString("ATT"), std::nullopt, kProfessionalPackTier, "pro-form"}));

    const auto info = settled(settledValue(*container, professionalTemplateCatalogCacheInfoProvider));
    ASSERT_TRUE(info.hasData());
    // Counts the professional entries alone: one was published, however many the merged catalog
    // holds.
    EXPECT_EQ(info.data().entryCount, 1);
    const auto cooldown = settled(settledValue(*container, professionalTemplateCatalogRefreshCooldownStateProvider));
    ASSERT_TRUE(cooldown.hasData());
    // Loading the catalog for the first time must not start a cooldown.
    EXPECT_EQ(cooldown.data(), ProfessionalTemplateCatalogRefreshCooldownState::empty());
}

}  // namespace
}  // namespace template_catalog_providers_test
}  // namespace sk
