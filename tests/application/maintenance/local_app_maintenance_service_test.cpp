/*
 * Checks what LocalAppMaintenanceService clears from settings, folders and image caches, and how
 * it counts and reports that. Table rows arrange a device, run one operation and compare the
 * number of settings, the number of files and the issues. Separate tests look at the store and the
 * disk afterwards, to show what must survive, such as link targets and other programs' files. The
 * last tests need no device and check how a result joins its issues into a summary and merges with
 * another.
 */
#include "application/maintenance/local_app_maintenance_service.h"

#include "application/account/account_service.h"
#include "application/data_layer_fixture.h"
#include "application/settings/app_theme_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace local_app_maintenance_service_test {
namespace {

std::string joined(const QStringList& list) { return list.join(" | ").toStdString(); }

// Records each call even when it refuses, so a test can tell a refused clear from one that was
// never tried. Both calls succeed unless a flag is set.
class RecordedImageCaches final : public ToolkitImageCaches {
public:
    bool clearDecodedImages() override {
        calls << QStringLiteral("decoded");
        return !decodedRefused;
    }
    bool releaseLiveImages() override {
        calls << QStringLiteral("live");
        return !liveRefused;
    }

    bool decodedRefused = false;
    bool liveRefused = false;
    QStringList calls;
};

// Creates the parent folders first, because opening a file does not. An ASSERT here leaves only
// this helper: the test is marked as failed but runs on. The file is closed, and so flushed, when
// the helper returns.
void writeFile(const QString& path, const QByteArray& bytes = "bytes") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The service over the program's stored data in a temporary folder, whose system temporary folder
// holds the program's own folder beside other programs' files.
class LocalAppMaintenanceServiceTest : public test::DataLayerFixture {
protected:
    // Creates the system temporary folder, within which the tests place the program's folder and
    // another program's file.
    LocalAppMaintenanceServiceTest() { QDir().mkpath(platform.temporary); }

    QString programTemporary() const { return directories.getAppTemporaryDirectory(); }
    QString catalogFolder() const {
        return layer->appDataDirectory() + "/" + LocalAppMaintenanceService::kProfessionalCatalogFolder;
    }
    void store(const QString& key, const QString& text = QStringLiteral("{}")) {
        ASSERT_TRUE(layer->appSettings().write(key, SettingValue::ofText(text)).isSuccess());
    }
    // An empty value counts as not stored, so store() needs a text that is not empty; its default
    // is "{}".
    bool stored(const QString& key) { return !layer->appSettings().read(key).value().isEmpty(); }

    // Stands above service because the service's initialiser uses it.
    RecordedImageCaches imageCaches;
    // The two folders are handed over as functions, so their paths are worked out when the service
    // calls them and not when it is built.
    LocalAppMaintenanceService service{LocalAppMaintenanceServiceParts{
        layer->appSettings(), layer->homeDashboard(), layer->usageStats(),
        [this] { return directories.getAppTemporaryDirectory(); },
        [this] { return layer->appDataDirectory(); }, imageCaches}};
};

// Declared ahead because the two types need each other: a row's arrange takes the test, and the
// test takes a row as its parameter.
class LocalAppMaintenanceCaseTest;

// One row: arrange prepares the device, run performs the operation, and expected holds the
// settings count, the file count and the issues, in that order.
struct MaintenanceCase {
    const char* name;
    std::function<void(LocalAppMaintenanceCaseTest&)> arrange;
    std::function<LocalMaintenanceResult(LocalAppMaintenanceService&)> run;
    LocalMaintenanceResult expected;
};

// Set-ups are lambdas outside the class and cannot reach protected members, so the ones they use
// are made public here.
class LocalAppMaintenanceCaseTest : public LocalAppMaintenanceServiceTest,
                                    public ::testing::WithParamInterface<MaintenanceCase> {
public:
    // The test body's own members, for the rows' set-ups.
    using LocalAppMaintenanceServiceTest::catalogFolder;
    using LocalAppMaintenanceServiceTest::imageCaches;
    using LocalAppMaintenanceServiceTest::programTemporary;
    using LocalAppMaintenanceServiceTest::store;
};

const auto clearCache = [](LocalAppMaintenanceService& s) { return s.clearCache(); };
const auto resetPreferences = [](LocalAppMaintenanceService& s) { return s.resetProfilePreferences(); };
const auto cleanupAfterDeleteAll = [](LocalAppMaintenanceService& s) { return s.cleanupAfterDeleteAllData(); };
const auto resetToFirstLaunch = [](LocalAppMaintenanceService& s) { return s.resetToFirstLaunchState(); };
const auto nothing = [](LocalAppMaintenanceCaseTest&) {};

// Compares the fields one by one, so that a failure shows which count or message differs.
TEST_P(LocalAppMaintenanceCaseTest, CountsWhatItClearedAndSaysWhatFailed) {
    const MaintenanceCase& row = GetParam();
    row.arrange(*this);
    const LocalMaintenanceResult result = row.run(service);

    EXPECT_EQ(result.clearedSettingsCount, row.expected.clearedSettingsCount);
    EXPECT_EQ(result.removedFileCount, row.expected.removedFileCount);
    EXPECT_EQ(joined(result.issues), joined(row.expected.issues));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, LocalAppMaintenanceCaseTest,
    ::testing::Values(
        MaintenanceCase{"AnEmptyDeviceHasNothingToClear", nothing, clearCache, {0, 0, {}}},
        MaintenanceCase{"CacheKeysTheProShopFolderAndTheProgramsTemporaryEntriesAreCounted",
                        [](LocalAppMaintenanceCaseTest& test) {
                            // Three stored catalog keys give the settings count of 3.
                            test.store("template_catalog.cached_manifest_v3");
                            test.store("template_catalog.professional_manifest_v1");
                            test.store("template_catalog.professional_cache_info_v1");
                            // The catalog folder counts one more than the files in it, so these
                            // two archives give 3. The export and the backup in the temporary
                            // folder add 2, which makes the expected 5.
                            writeFile(test.catalogFolder() + "/archives/a.kfrm");
                            writeFile(test.catalogFolder() + "/archives/b.kfrm");
                            writeFile(test.programTemporary() + "/export.pdf");
                            writeFile(test.programTemporary() + "/backup/records/r1.krcd");
                        },
                        clearCache, {3, 5, {}}},
        MaintenanceCase{"ImageCachesThatRefuseAreTwoIssues",
                        [](LocalAppMaintenanceCaseTest& test) {
                            // Both caches refuse, and both must be reported: the second is still
                            // tried after the first has failed, and neither changes the counts.
                            test.imageCaches.decodedRefused = test.imageCaches.liveRefused = true;
                        },
                        clearCache,
                        {0, 0, {"Cached images could not be cleared.", "Live image cache could not be cleared."}}},
        MaintenanceCase{"AFreshDeviceCountsOnlyTheDashboard", nothing, resetPreferences, {1, 0, {}}},
        MaintenanceCase{"BothThemeKeysCountTwo",
                        [](LocalAppMaintenanceCaseTest& test) {
                            // Two theme keys plus the dashboard, which counts 1 even when nothing
                            // was stored for it, give 3.
                            test.store(kAppThemeSettingsKey);
                            test.store(kThemeModeKey, "dark");
                        },
                        resetPreferences, {3, 0, {}}},
        MaintenanceCase{"EveryPreferenceIsCounted",
                        [](LocalAppMaintenanceCaseTest& test) {
                            // Five stored keys and the dashboard give 6.
                            test.store(kAppThemeSettingsKey);
                            test.store(kThemeModeKey, "dark");
                            test.store("app_locale", "ms");
                            test.store("startup_preferences");
                            test.store("forms_shop_last_pack", "starter");
                        },
                        resetPreferences, {6, 0, {}}},
        MaintenanceCase{"AfterDeletingAllDataTheStatisticsGoToo", nothing, cleanupAfterDeleteAll, {2, 0, {}}},
        MaintenanceCase{"ADeviceWithoutADeviceIdHasNothingToForget", nothing, resetToFirstLaunch, {0, 0, {}}},
        MaintenanceCase{"TheDeviceIdIsForgotten",
                        [](LocalAppMaintenanceCaseTest& test) {
                            // Without this key the same operation counts 0, so a setting that is
                            // absent is not counted here.
                            test.store(kDeviceIdSetting, "device-1");
                        },
                        resetToFirstLaunch, {1, 0, {}}}),
    [](const ::testing::TestParamInfo<MaintenanceCase>& row) { return std::string(row.param.name); });

// Links must be removed as links and not followed, or clearing the cache would delete the user's
// documents. The count of 3 is the share folder with its report, the link to a file and the link
// to a folder.
TEST_F(LocalAppMaintenanceServiceTest, ClearingTheCacheEmptiesOnlyTheProgramsOwnTemporaryFolder) {
    const QString others = platform.temporary + "/other-program/session.tmp";
    writeFile(others);
    const QString outside = home.path().c_str() + QStringLiteral("/documents/marks.xlsx");
    writeFile(outside);
    writeFile(home.path().c_str() + QStringLiteral("/documents/photos/p1.jpg"));
    writeFile(programTemporary() + "/share/report.pdf");
    ASSERT_TRUE(QFile::link(outside, programTemporary() + "/marks-link.xlsx"));
    ASSERT_TRUE(QFile::link(home.path().c_str() + QStringLiteral("/documents/photos"), programTemporary() + "/photos-link"));

    const LocalMaintenanceResult result = service.clearCache();

    EXPECT_EQ(result, (LocalMaintenanceResult{0, 3, {}}));
    // Hidden and System are included so that hidden files and broken links left behind would also
    // be noticed.
    EXPECT_TRUE(QDir(programTemporary()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_TRUE(QFile::exists(others)) << "another program's file in the system temporary folder";
    EXPECT_TRUE(QFile::exists(outside)) << "a link's target";
    EXPECT_TRUE(QFile::exists(home.path().c_str() + QStringLiteral("/documents/photos/p1.jpg")))
        << "what a link to a folder points at";
    EXPECT_EQ(imageCaches.calls, (QStringList{"decoded", "live"}));
}

// One key gives the count of 1, and one archive counts 2 because the folder adds one to its files.
// The parent folder template_catalog stays, and so does the language setting, which is no cache.
TEST_F(LocalAppMaintenanceServiceTest, ClearingTheCacheTakesTheCatalogKeysAndFolderButNothingElse) {
    store("template_catalog.cached_manifest_v3");
    store("app_locale", "ms");
    writeFile(catalogFolder() + "/archives/a.kfrm");

    EXPECT_EQ(service.clearCache(), (LocalMaintenanceResult{1, 2, {}}));
    EXPECT_FALSE(stored("template_catalog.cached_manifest_v3"));
    EXPECT_TRUE(stored("app_locale"));
    EXPECT_FALSE(QDir(catalogFolder()).exists());
    EXPECT_TRUE(QDir(layer->appDataDirectory() + "/template_catalog").exists());
}

// Each removal is tried although the ones before it failed, so five issues come back in the order
// of the steps. The summary shows the first two and counts the other 5 - 2 = 3.
TEST_F(LocalAppMaintenanceServiceTest, SettingsThatCannotBeRemovedAreIssuesAndTheRestStillRuns) {
    store(kAppThemeSettingsKey);
    store("app_locale", "ms");
    store("startup_preferences");
    store("forms_shop_last_pack", "starter");
    store("home_dashboard_state");
    // Comes after the store() calls, which would otherwise fail as well.
    refuseEveryWriteTo("app_settings");
    const LocalMaintenanceResult result = service.resetProfilePreferences();
    acceptWrites();

    EXPECT_EQ(result.clearedSettingsCount, 1) << "the shop's pack counts before its removal fails";
    EXPECT_EQ(joined(result.issues), joined({"Theme settings could not be cleared.",
                                             "Language settings could not be cleared.",
                                             "Startup preferences could not be cleared.",
                                             "Setting \"forms_shop_last_pack\" could not be cleared.",
                                             "Home dashboard settings could not be cleared."}));
    EXPECT_EQ(result.summarizeIssues().toStdString(),
              "Theme settings could not be cleared. Language settings could not be cleared. 3 more issue(s).");
}

// Looks at the keys themselves, since the counts alone do not prove a removal. The device id is no
// preference and must survive; only the reset to first launch forgets it.
TEST_F(LocalAppMaintenanceServiceTest, ResettingThePreferencesRemovesTheirKeys) {
    store(kAppThemeSettingsKey);
    store(kThemeModeKey, "dark");
    store("app_locale", "ms");
    store("startup_preferences");
    store("forms_shop_last_pack", "starter");
    store("home_dashboard_state");
    store("account.device_id", "device-1");

    ASSERT_FALSE(service.resetProfilePreferences().hasIssues());
    for (const char* key : {"app_theme_settings", "theme_mode", "app_locale", "startup_preferences",
                            "forms_shop_last_pack", "home_dashboard_state"})
        EXPECT_FALSE(stored(key)) << key;
    EXPECT_TRUE(stored("account.device_id"));
}

struct SummaryCase {
    QStringList issues;
    const char* summary;
};

class LocalMaintenanceSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// An empty list gives an empty summary and no issues. Up to two issues are shown in full, joined
// by a space; with three, the text is "A. B. 1 more issue(s)."
TEST_P(LocalMaintenanceSummaryTest, ShowsTwoIssuesAndCountsTheRest) {
    const LocalMaintenanceResult result{0, 0, GetParam().issues};
    EXPECT_EQ(result.hasIssues(), !GetParam().issues.isEmpty());
    EXPECT_EQ(result.summarizeIssues().toStdString(), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(Issues, LocalMaintenanceSummaryTest,
                         ::testing::Values(SummaryCase{{}, ""}, SummaryCase{{"A."}, "A."},
                                           SummaryCase{{"A.", "B."}, "A. B."},
                                           SummaryCase{{"A.", "B.", "C."}, "A. B. 1 more issue(s)."},
                                           SummaryCase{{"A.", "B.", "C.", "D.", "E."}, "A. B. 3 more issue(s)."}));

// The counts add up to 2 + 1 = 3 and 1 + 4 = 5. The order of the operands matters for the issues:
// those of the object merged into come first. Both inputs are const, so the sum is a new result.
TEST(LocalMaintenanceResultTest, MergingAddsTheCountsAndKeepsTheIssuesInOrder) {
    const LocalMaintenanceResult first{2, 1, {"A."}};
    const LocalMaintenanceResult second{1, 4, {"B.", "C."}};
    EXPECT_EQ(first.merge(second), (LocalMaintenanceResult{3, 5, {"A.", "B.", "C."}}));
}

}  // namespace
}  // namespace local_app_maintenance_service_test
}  // namespace sk
