/*
 * Checks the storage of user-arranged lists, where each list key holds a JSON array of ids.
 * Loading never hands a parse problem to the caller: an unreadable entry is logged with its key
 * and reads as no order. Single saves log their failures too, whereas saveAll and clearAll return
 * a result that the caller can test.
 */
#include "application/settings/list_order_storage.h"

#include "data/settings_store_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace list_order_storage_test {
namespace {

class ListOrderStorageTest : public test::SettingsStoreFixture {
protected:
    ListOrderStorageTest() : SettingsStoreFixture("list_orders") {}

    ListOrderStorage storage() { return ListOrderStorage(*settings); }
};

// The list key is used unchanged as the settings key, dots included. A key that was never saved
// reads as an empty list.
TEST_F(ListOrderStorageTest, AnOrderIsKeptAsAJsonArrayUnderItsListKey) {
    auto orders = storage();
    orders.save("classes.home", {"c3", "c1", "c2"});
    EXPECT_EQ(storedText("classes.home"), R"(["c3","c1","c2"])");
    EXPECT_EQ(orders.load("classes.home"), (QStringList{"c3", "c1", "c2"}));
    EXPECT_EQ(orders.load("never.saved"), QStringList());
}

// Groups is saved first but comes second, so the result follows key order, not the order of
// saving. An empty order is left out, making it look the same as one never saved.
TEST_F(ListOrderStorageTest, LoadAllGivesTheNonEmptyOrdersInKeyOrder) {
    auto orders = storage();
    orders.save("groups", {"g1"});
    orders.save("forms", {"f2", "f1"});
    orders.save("empty", {});
    EXPECT_EQ(orders.loadAll(), (ListOrders{{"forms", {"f2", "f1"}}, {"groups", {"g1"}}}));
}

TEST_F(ListOrderStorageTest, AnUnreadableOrderIsLoggedWithItsKeyAndReadsAsNone) {
    // Three ways to be unreadable: broken JSON, JSON that is not an array, and an array with an
    // element that is not text. The last one loses "f1" as well, since no partial order is
    // returned.
    const struct {
        const char* stored;
    } cases[] = {{"[broken"}, {R"({"a":1})"}, {R"(["f1",2])"}};
    for (const auto& readCase : cases) {
        storeText("forms", readCase.stored);
        // A new capture for every case keeps the count at one message per load.
        test::LogCapture logs;
        EXPECT_EQ(storage().load("forms"), QStringList()) << readCase.stored;
        const auto failures = logs.withPrefix("Failed to load list order for forms: ");
        ASSERT_EQ(failures.size(), 1) << readCase.stored;
        EXPECT_EQ(failures[0].component, "ListOrder");
        EXPECT_EQ(failures[0].level, LogLevel::severe);
    }
    // The last bad text is still stored under forms, so loadAll must skip it rather than return an
    // empty entry.
    EXPECT_TRUE(storage().loadAll().empty());
}

TEST_F(ListOrderStorageTest, SaveAllReplacesEveryOrder) {
    auto orders = storage();
    orders.save("forms", {"f1"});
    // The forms order saved above is not in the new map and must be gone afterwards; saveAll
    // replaces, it does not merge.
    ASSERT_TRUE(orders.saveAll({{"groups", {"g2", "g1"}}}).isSuccess());
    EXPECT_EQ(orders.loadAll(), (ListOrders{{"groups", {"g2", "g1"}}}));
    ASSERT_TRUE(orders.clearAll().isSuccess());
    EXPECT_EQ(settingsBox->length(), 0u);
}

TEST_F(ListOrderStorageTest, AFailedSaveIsLoggedWithItsKey) {
    restartWithAFailingSettingsWrite();
    test::LogCapture logs;
    storage().save("forms", {"f1"});
    ASSERT_EQ(logs.withPrefix("Failed to save list order for forms: ").size(), 1);
    EXPECT_EQ(storage().load("forms"), QStringList());
}

}  // namespace
}  // namespace list_order_storage_test
}  // namespace sk
