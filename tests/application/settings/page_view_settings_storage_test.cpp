/*
 * Checks how the search text, sort option and grid choice of each screen are stored as one JSON
 * object per screen. Loading has two levels of tolerance: a bad property inside an object falls
 * back on its own, while text that is not a JSON object is logged and gives the default of that
 * screen. Saving a single screen logs a failure, and saveAll and clearAll work on the whole box
 * and return a result.
 */
#include "application/settings/page_view_settings_storage.h"

#include "data/settings_store_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace page_view_settings_storage_test {
namespace {

class PageViewSettingsStorageTest : public test::SettingsStoreFixture {
protected:
    PageViewSettingsStorageTest() : SettingsStoreFixture("page_view_settings") {}

    PageViewSettingsStorage storage() { return PageViewSettingsStorage(*settings); }
};

TEST_F(PageViewSettingsStorageTest, NothingStoredGivesEachScreenItsDefault) {
    EXPECT_EQ(storage().load(PageViewContext::historyForms).sortOption, PageSortOption::dateDesc);
    EXPECT_EQ(storage().load(PageViewContext::historyClasses).sortOption, PageSortOption::dateDesc);
    EXPECT_EQ(storage().load(PageViewContext::formsHome), PageViewSettings{});

    // Even with an empty box the map has entries for the two history screens, whose default sort
    // is dateDesc. An empty store therefore does not mean an empty map.
    const auto all = storage().loadAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all.contains(PageViewContext::historyForms));
    EXPECT_TRUE(all.contains(PageViewContext::historyClasses));
}

TEST_F(PageViewSettingsStorageTest, SavedSettingsAreKeptAsJsonUnderTheScreensKey) {
    auto pages = storage();
    pages.save(PageViewContext::recordsSaved, {"Amanah", PageSortOption::dateAsc, true});
    // The settings key is the prefix page_view_settings_ followed by the name of the screen, and
    // enum values are stored by name, so renaming either would orphan saved data.
    EXPECT_EQ(storedText("page_view_settings_recordsSaved"),
              R"({"searchQuery":"Amanah","sortOption":"dateAsc","isGridView":true})");
    EXPECT_EQ(pages.load(PageViewContext::recordsSaved), (PageViewSettings{"Amanah", PageSortOption::dateAsc, true}));
    // Two history defaults plus the one saved screen.
    EXPECT_EQ(pages.loadAll().size(), 3u);
}

TEST_F(PageViewSettingsStorageTest, StoredValuesAreReadLeniently) {
    // Each property falls back alone: the unknown sort "byColour" becomes nameAsc, yet the search
    // text "a" and the grid flag beside it are kept. Missing properties and ones of the wrong
    // type, such as a number for the search text, get the plain default without making the object
    // unreadable.
    const struct {
        const char* stored;
        PageViewSettings expected;
    } cases[] = {
        {R"({"searchQuery":"a","sortOption":"byColour","isGridView":true})", {"a", PageSortOption::nameAsc, true}},
        {R"({"sortOption":"nameDesc"})", {"", PageSortOption::nameDesc, false}},
        {R"({"searchQuery":5,"isGridView":"yes"})", {"", PageSortOption::nameAsc, false}},
    };
    for (const auto& readCase : cases) {
        storeText("page_view_settings_groupsHome", readCase.stored);
        EXPECT_EQ(storage().load(PageViewContext::groupsHome), readCase.expected) << readCase.stored;
    }
}

TEST_F(PageViewSettingsStorageTest, UnreadableSettingsAreLoggedAndGiveTheDefault) {
    // The second text is valid JSON but an array, which counts as unreadable just like broken
    // JSON. A history screen is used so that the fallback has to be the default of that screen.
    for (const char* stored : {"{not json", R"(["nameAsc"])"}) {
        storeText("page_view_settings_historyForms", stored);
        test::LogCapture logs;
        EXPECT_EQ(storage().load(PageViewContext::historyForms), PageViewSettings::defaultFor(PageViewContext::historyForms));
        ASSERT_EQ(logs.records().size(), 1) << stored;
        EXPECT_EQ(logs.records()[0].component, "PageViewSettings");
        EXPECT_EQ(logs.records()[0].level, LogLevel::severe);
        EXPECT_TRUE(logs.records()[0].message.startsWith("Failed to load page view settings: ")) << stored;
    }
}

TEST_F(PageViewSettingsStorageTest, SaveAllReplacesEveryStoredSettingAndAnEmptyMapLeavesTheBoxEmpty) {
    auto pages = storage();
    pages.save(PageViewContext::formsHome, {"x", PageSortOption::nameDesc, false});
    pages.save(PageViewContext::classesHome, {"y", PageSortOption::nameDesc, false});
    ASSERT_TRUE(pages.saveAll({{PageViewContext::classesHome, {"z", PageSortOption::dateAsc, true}}}).isSuccess());
    // The stored keys are checked directly because loadAll also reports defaults. The formsHome
    // entry is missing from the new map, so its key must be gone.
    EXPECT_EQ(settings->keys().value(), QStringList{"page_view_settings_classesHome"});
    EXPECT_EQ(pages.load(PageViewContext::classesHome).searchQuery, "z");

    ASSERT_TRUE(pages.saveAll({}).isSuccess());
    EXPECT_EQ(settingsBox->length(), 0u);
    // Something has to be stored again first, or clearAll would have nothing to remove and the
    // check would prove nothing.
    pages.save(PageViewContext::formsHome, {"x", PageSortOption::nameDesc, false});
    ASSERT_TRUE(pages.clearAll().isSuccess());
    EXPECT_EQ(settingsBox->length(), 0u);
}

TEST_F(PageViewSettingsStorageTest, AFailedSaveIsLoggedAndGoesNoFurther) {
    restartWithAFailingSettingsWrite();
    test::LogCapture logs;
    storage().save(PageViewContext::formsHome, {"x", PageSortOption::nameDesc, false});
    const auto failures = logs.withPrefix("Failed to save page view settings: ");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].component, "PageViewSettings");
    // After the failed save the screen reads as its default, so nothing of the attempted settings
    // was kept.
    EXPECT_EQ(storage().load(PageViewContext::formsHome), PageViewSettings{});
}

}  // namespace
}  // namespace page_view_settings_storage_test
}  // namespace sk
