/*
 * Checks the assets built into the program through ResourceAssetBundle: one test lists and loads a
 * configuration file by its path, the other feeds the same bundle to TemplateCatalogRuntimeParser
 * and compares the manifest with the bundle's own path list.
 */
#include "application/await_task.h"
#include "application/catalog/asset_bundle.h"
#include "application/catalog/template_catalog_runtime_parser.h"
#include "core/time/clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace program_assets_test {
namespace {

const QString kWorkerConfig = QStringLiteral("assets/templates/professional_shop_runtime_config.json");

TEST(ProgramAssetsTest, TheProgramsResourcesAreListedAndLoadedByTheirAssetPaths) {
    const ResourceAssetBundle assets;
    EXPECT_TRUE(assets.assetPaths().contains(kWorkerConfig));
    const std::optional<QByteArray> config = assets.load(kWorkerConfig);
    ASSERT_TRUE(config.has_value());
    EXPECT_TRUE(config->contains("\"professionalShopWorkerUrl\""));
    EXPECT_EQ(assets.load(QStringLiteral("assets/templates/none.kfrm")), std::nullopt);
    // A path outside the assets tree must come back as nullopt, the same answer as for an asset
    // that does not exist.
    EXPECT_EQ(assets.load(QStringLiteral("qt-project.org/qmime/freedesktop.org.xml")), std::nullopt);
}

// Every starter package the build puts among the resources reads into a basic entry.
TEST(ProgramAssetsTest, TheBuiltInStarterPackagesReadIntoBasicEntries) {
    const ResourceAssetBundle assets;
    const QStringList paths = assets.assetPaths();
    const auto starters = std::count_if(paths.begin(), paths.end(), TemplateCatalogRuntimeParser::isCatalogAssetPath);
    // With no packages there is nothing to read, so the test reports itself skipped rather than
    // passing on an empty manifest.
    if (starters == 0) GTEST_SKIP() << "The build carries no starter package under assets/templates/ yet.";
    const SystemClock clock;
    const TemplateCatalogRuntimeParser parser(assets, nullptr, clock);
    const auto manifest = test::awaitTask(parser.loadCatalog());
    ASSERT_TRUE(manifest.isSuccess()) << manifest.error().message.toStdString();
    // One entry is expected per counted path, so a package that is dropped or read twice breaks
    // the equality.
    EXPECT_EQ(manifest.value().entries.size(), starters);
    for (const TemplateCatalogEntry& entry : manifest.value().entries)
        EXPECT_EQ(entry.packTier, TemplateCatalogPackTier::basic) << entry.assetPath.toStdString();
}

}  // namespace
}  // namespace program_assets_test
}  // namespace sk
