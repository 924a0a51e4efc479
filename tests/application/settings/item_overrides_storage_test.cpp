/*
 * Checks that item overrides are stored as three separate JSON texts: renames, avatar codes and
 * soft-deleted ids. Because the parts are read independently, one unreadable part costs only
 * itself, while saving goes part by part and stops at the first failure. Neither loading nor
 * saving returns an error, so the tests look for failures in the captured log.
 */
#include "application/settings/item_overrides_storage.h"

#include "data/settings_store_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace item_overrides_storage_test {
namespace {

class ItemOverridesStorageTest : public test::SettingsStoreFixture {
protected:
    ItemOverridesStorageTest() : SettingsStoreFixture("item_overrides") {}

    // Each call builds a new object over the same settings, so what a later call loads has to come
    // from the store.
    ItemOverridesStorage storage() { return ItemOverridesStorage(*settings); }

    // Keys and ids are deliberately out of alphabetical order (f2 before f1, g9 before g3), so
    // sorting them on the way in or out would fail the round trip.
    static ItemOverrides sample() {
        ItemOverrides overrides;
        overrides.renames.insert("f2", "Kehadiran Harian");
        overrides.renames.insert("f1", "Markah");
        overrides.avatarCodes.insert("c1", "fox");
        overrides.softDeleted = {"g9", "g3"};
        return overrides;
    }
};

TEST_F(ItemOverridesStorageTest, TheThreePartsAreKeptUnderTheirKeysAndReadBack) {
    auto overrides = storage();
    overrides.saveAll(sample());
    EXPECT_EQ(storedText("renames"), R"({"f2":"Kehadiran Harian","f1":"Markah"})");
    EXPECT_EQ(storedText("avatar_codes"), R"({"c1":"fox"})");
    EXPECT_EQ(storedText("soft_deleted"), R"(["g9","g3"])");
    EXPECT_EQ(overrides.loadAll(), sample());
}

TEST_F(ItemOverridesStorageTest, NothingStoredIsNoOverride) { EXPECT_EQ(storage().loadAll(), ItemOverrides{}); }

TEST_F(ItemOverridesStorageTest, AnUnreadablePartIsLoggedByItsKeyAndTheOthersStillRead) {
    storage().saveAll(sample());
    // A number where a name is expected makes the whole renames part unreadable. The repeated g1
    // in the next value is merely collapsed, which is why a single log record is expected.
    storeText("renames", R"({"f1":3})");
    storeText("soft_deleted", R"(["g1","g1","g2"])");
    test::LogCapture logs;
    const ItemOverrides loaded = storage().loadAll();
    EXPECT_TRUE(loaded.renames.isEmpty());
    EXPECT_EQ(loaded.avatarCodes, sample().avatarCodes);
    EXPECT_EQ(loaded.softDeleted, (QStringList{"g1", "g2"}));
    ASSERT_EQ(logs.records().size(), 1);
    EXPECT_EQ(logs.records()[0].component, "ItemOverrides");
    EXPECT_EQ(logs.records()[0].level, LogLevel::severe);
    EXPECT_TRUE(logs.records()[0].message.startsWith("Failed to load item overrides (renames): "));
}

TEST_F(ItemOverridesStorageTest, AFailedWriteIsLoggedAndThePartsAfterItAreNotTried) {
    restartWithAFailingSettingsWrite();
    test::LogCapture logs;
    storage().saveAll(sample());
    // One message for three parts shows that saving stopped after the first failed write.
    ASSERT_EQ(logs.withPrefix("Failed to save item overrides: ").size(), 1);
    EXPECT_EQ(settingsBox->length(), 0u);

    storage().saveAll(sample());
    // Clearing must succeed after the failing restart and leave the box empty, whatever the save
    // before it stored.
    ASSERT_TRUE(storage().clearAll().isSuccess());
    EXPECT_EQ(settingsBox->length(), 0u);
}

}  // namespace
}  // namespace item_overrides_storage_test
}  // namespace sk
