/*
 * Drives TemplateCatalogService over an in-memory asset bundle holding one starter package, a test
 * backend that plays the Pro Shop, and a clock the tests move by hand. A test publishes Pro
 * entries or changes assets first, then loads, refreshes or installs through helpers that wait for
 * the asynchronous task. The service is built on first use and kept for the rest of the test, so
 * settings that shape its construction must be made before that. Results are checked in the
 * returned outcome and in the template store, and for refreshes also in the stored cooldown state
 * and the number of manifest requests.
 */
#include "application/catalog/template_catalog_service.h"

#include "application/catalog/memory_asset_bundle.h"
#include "application/catalog/professional_catalog_fixture.h"
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/catalog/template_catalog_runtime_parser.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace template_catalog_service_test {
namespace {

class TemplateCatalogServiceTest : public test::ProfessionalCatalogFixture {
public:
    // Runs before the test body, so a catalog has one starter entry unless the test takes this
    // asset away again.
    TemplateCatalogServiceTest() {
        assets.put(QStringLiteral("assets/templates/reading.kfrm"),
                   packageOf(QStringLiteral("starter-reading"), QStringLiteral("Reading Log")));
    }

    // Builds the service on the first call and hands back the same one afterwards. Changing
    // withUsage after that call has no effect.
    TemplateCatalogService& catalog() {
        if (!catalogService)
            catalogService = std::make_unique<TemplateCatalogService>(TemplateCatalogServiceParts{
                operations, cooldown, layer->formTemplates(), withUsage ? usage.get() : nullptr, assets, starter,
                catalogClient()});
        return *catalogService;
    }
    // Gives the message of either outcome, so that a finished refresh and one turned away by the
    // cooldown can be compared in the same way.
    QString refreshMessage(bool bypass = false) {
        const auto refreshed = test::awaitTask(catalog().refreshCatalog(bypass));
        return refreshed.isSuccess() ? refreshed.value().message : refreshed.error().message;
    }
    Result<TemplateCatalogInstallOutcome, TemplateCatalogInstallFailure> install(const TemplateCatalogEntry& entry) {
        return test::awaitTask(catalog().installTemplate(entry));
    }
    // Loads the joined catalog and picks the first basic entry. It returns a value, so it can't
    // use a fatal assertion: it records a failure and hands back an empty entry, and the calling
    // test runs on.
    TemplateCatalogEntry starterEntry() {
        const TemplateCatalogManifest manifest = test::awaitTask(catalog().loadCatalog());
        for (const TemplateCatalogEntry& entry : manifest.entries)
            if (entry.packTier == TemplateCatalogPackTier::basic) return entry;
        ADD_FAILURE() << "no starter entry";
        return {};
    }
    // Archived templates are counted too, so an install can't go unnoticed by landing in the
    // archive.
    std::size_t templateCount() { return layer->formTemplates().getAllIncludingArchived().value().size(); }

    // Members are built in this order and destroyed in reverse. The parser takes assets, so assets
    // comes first, and catalogService comes last so that it goes before the parts it was given.
    test::MemoryAssetBundle assets;
    TemplateCatalogRuntimeParser starter{assets, nullptr, clock};
    ProfessionalTemplateCatalogRefreshCooldownService cooldown{layer->appSettings(), clock};
    SectionArchiveTemplateCatalogOperations operations{service};
    bool withUsage = true;
    std::unique_ptr<TemplateCatalogService> catalogService;
};

TEST_F(TemplateCatalogServiceTest, TheCatalogJoinsBothPacksWithTheLargerVersion) {
    publish({published(QStringLiteral("pro-a"), QStringLiteral("Attendance"))}, 7);
    const TemplateCatalogManifest manifest = test::awaitTask(catalog().loadCatalog());
    EXPECT_EQ(manifest.catalogVersion, 7);
    EXPECT_EQ(manifest.generatedAt, clock.now()) << "the starter pack is built now, after the Pro Shop's time";
    ASSERT_EQ(manifest.entries.size(), 2);
    // The starter entry comes ahead of the published one. The test of damaged packages relies on
    // this order when it takes entry 1.
    EXPECT_EQ(manifest.entries[0].packTier, TemplateCatalogPackTier::basic);
    EXPECT_EQ(manifest.entries[1].id, QStringLiteral("pro-a"));
}

TEST_F(TemplateCatalogServiceTest, AStarterPackThatCannotBeBuiltLeavesTheProShopAlone) {
    // Putting no bytes under the path makes the starter unreadable. This has to come before the
    // first load.
    assets.put(QStringLiteral("assets/templates/reading.kfrm"), std::nullopt);
    publish({published(QStringLiteral("pro-a"), QStringLiteral("Attendance"))}, 7);
    const TemplateCatalogManifest manifest = test::awaitTask(catalog().loadCatalog());
    ASSERT_EQ(manifest.entries.size(), 1);
    EXPECT_EQ(manifest.entries[0].id, QStringLiteral("pro-a"));
}

TEST_F(TemplateCatalogServiceTest, RefreshesCountTowardsTheCooldownUnlessBypassed) {
    publish({});
    EXPECT_EQ(refreshMessage(true), QStringLiteral("Pro Shop is up-to-date!"));
    // The bypassed refresh left no cooldown state in the settings, so it doesn't use up one of the
    // refreshes that follow.
    EXPECT_TRUE(layer->appSettings().read(ProfessionalTemplateCatalogRefreshCooldownService::kStateKey).value().isEmpty());
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop is up-to-date!"));
    publish({published(QStringLiteral("pro-a"), QStringLiteral("Attendance"))});
    // This is the third refresh without bypass, after the two above, and it starts the one-minute
    // wait.
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refreshed: 1 added. Refresh will be available again in 1 minute."));

    // Taken before the refused refresh, to show that a refresh during the cooldown doesn't request
    // the manifest.
    const int requests = backend.catalog().requestCount(QStringLiteral("manifest.json"));
    // 20 of the 60 seconds pass, which leaves the 40 named in the message.
    clock.advanceMilliseconds(20'000);
    EXPECT_EQ(refreshMessage(), QStringLiteral("Pro Shop refresh is cooling down. Try again in 40 seconds."));
    EXPECT_EQ(backend.catalog().requestCount(QStringLiteral("manifest.json")), requests);
    EXPECT_EQ(refreshMessage(true), QStringLiteral("Pro Shop is up-to-date!")) << "bypassing ignores the cooldown";
}

TEST_F(TemplateCatalogServiceTest, AStarterInstalledTwiceMakesTwoTemplatesAndReportsTheNewer) {
    const TemplateCatalogEntry entry = starterEntry();
    const auto first = install(entry);
    ASSERT_TRUE(first.isSuccess()) << first.error().message.toStdString();
    // Gives the two installs different creation times. Without it the last check couldn't tell
    // which template the second outcome names.
    clock.advanceMilliseconds(1'000);
    const auto second = install(entry);
    ASSERT_TRUE(second.isSuccess()) << second.error().message.toStdString();
    EXPECT_EQ(templateCount(), 2u);
    ASSERT_TRUE(second.value().installedTemplateId.has_value());
    EXPECT_NE(second.value().installedTemplateId, first.value().installedTemplateId);
    const auto newer = layer->formTemplates().getById(*second.value().installedTemplateId);
    ASSERT_TRUE(newer.isSuccess());
    EXPECT_EQ(newer.value().createdAt, clock.now());
}

TEST_F(TemplateCatalogServiceTest, InstallingWithoutUsageStatisticsSucceedsTheSameWay) {
    // Must come before starterEntry(), which already builds the service through catalog().
    withUsage = false;
    const auto installed = install(starterEntry());
    ASSERT_TRUE(installed.isSuccess()) << installed.error().message.toStdString();
    EXPECT_EQ(templateCount(), 1u);
}

TEST_F(TemplateCatalogServiceTest, AProEntryWhosePackageIsGoneOrDamagedCannotBeInstalled) {
    const auto a = published(QStringLiteral("pro-a"), QStringLiteral("Attendance"));
    publish({a});
    const TemplateCatalogManifest manifest = test::awaitTask(catalog().loadCatalog());
    // value(1) gives an empty entry when the list is too short, and the id check below then stops
    // the test instead of an out-of-range access.
    const TemplateCatalogEntry entry = manifest.entries.value(1);
    ASSERT_EQ(entry.id, QStringLiteral("pro-a"));
    // Shows that the entry installs while its package is intact, so the failures below come from
    // the file alone.
    EXPECT_TRUE(install(entry).isSuccess());

    QFile stored(storedPackage(a.second));
    // First the file is present but cut to 10 bytes, then it is gone. Both must give the same
    // failure, which tells the user to refresh.
    ASSERT_TRUE(stored.resize(10));
    const TemplateCatalogInstallFailure expected{
        TemplateCatalogInstallError::invalidArchive,
        QStringLiteral("This Pro template is no longer cached on this device. Refresh the Pro Shop and try again.")};
    EXPECT_EQ(test::errorOf(install(entry)), expected);
    ASSERT_TRUE(QFile::remove(storedPackage(a.second)));
    EXPECT_EQ(test::errorOf(install(entry)), expected);
}

TEST_F(TemplateCatalogServiceTest, AMissingStarterAssetOrABadPackageSaysWhy) {
    TemplateCatalogEntry entry = starterEntry();
    // The rest of the entry stays as loaded, so the path is the one thing that can make the
    // install fail.
    entry.assetPath = QStringLiteral("assets/templates/gone.kfrm");
    EXPECT_EQ(test::errorOf(install(entry)),
              (TemplateCatalogInstallFailure{TemplateCatalogInstallError::invalidArchive,
                                             QStringLiteral("The starter template asset is missing from this build.")}));
    // This asset exists but is no archive. The error code is the same as for the missing one, and
    // the wording is left open as long as there is some.
    assets.put(QStringLiteral("assets/templates/broken.kfrm"), QByteArray("not a zip"));
    entry.assetPath = QStringLiteral("assets/templates/broken.kfrm");
    const auto broken = install(entry);
    ASSERT_TRUE(broken.isFailure());
    EXPECT_EQ(broken.error().error, TemplateCatalogInstallError::invalidArchive);
    EXPECT_FALSE(broken.error().message.isEmpty());
    EXPECT_EQ(templateCount(), 0u);
}

}  // namespace
}  // namespace template_catalog_service_test
}  // namespace sk
