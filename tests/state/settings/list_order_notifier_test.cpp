/*
 * Checks the user-made orders of several lists, each kept under its own key. Setting, syncing or
 * clearing an order changes the state at once, while the store and the sync queue follow when the
 * writes are drained. Each list is stored separately, but the queue carries a single document with
 * all orders, so one entry replaces the last. Most tests drain first to get the initial load out
 * of the way.
 */
#include "state/settings/list_order_notifier.h"

#include "state/providers/settings_providers.h"
#include "state/settings/settings_notifier_fixture.h"
#include "support/log_capture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace list_order_notifier_test {
namespace {

class ListOrderNotifierTest : public test::SettingsNotifierFixture {
protected:
    ListOrderNotifier& notifier() { return container->read(listOrderProvider); }
    void drain() { SettingsNotifierFixture::drain(notifier().writes()); }
    // Reads the box directly, past the notifier, and gives nullopt when no order is stored.
    std::optional<QString> stored(const QString& key) { return layer->listOrdersBox().read(key).value().text(); }
};

TEST_F(ListOrderNotifierTest, TheStoredOrdersReplaceTheEmptyStateOnceLoaded) {
    // Saved before the provider is first read; until the drain, the state is still expected to be
    // empty.
    ListOrderStorage(layer->listOrdersBox()).save(kClassesListKey, {"c2", "c1"});
    test::LogCapture logs;
    EXPECT_EQ(notifier().state(), ListOrderState{});
    drain();
    EXPECT_EQ(notifier().state().getOrder(kClassesListKey), (QStringList{"c2", "c1"}));
    // A list without a stored order gives an empty list, not an error.
    EXPECT_EQ(notifier().state().getOrder(kGroupsListKey), QStringList());
    EXPECT_EQ(logs.withPrefix("Loaded all list orders").size(), 1);
}

TEST_F(ListOrderNotifierTest, SetOrderChangesTheStateAtOnceThenStoresAndQueuesTheWholeDocument) {
    drain();
    notifier().setOrder(kFormsLibraryListKey, {"f2", "f1"});
    notifier().setOrder(kGroupsListKey, {"g1"});
    EXPECT_EQ(notifier().state().getOrder(kFormsLibraryListKey), (QStringList{"f2", "f1"}));
    // The state has already changed at this point, but nothing has been written yet.
    EXPECT_FALSE(stored(kFormsLibraryListKey)) << "the write waits for the event loop";
    drain();
    EXPECT_EQ(stored(kFormsLibraryListKey), R"(["f2","f1"])");
    const auto queued = pending();
    // Two changes to different lists end in one entry whose payload names both.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].entityId, "singleton");
    EXPECT_EQ(queued[0].entityKind, "list_orders");
    EXPECT_EQ(queued[0].payload.dump(),
              R"({"updatedAt":"2025-03-04T14:05:00.000Z","orders":{"forms_library":["f2","f1"],"groups_list":["g1"]}})");
}

TEST_F(ListOrderNotifierTest, AnEqualOrderNotifiesNobodyButStillStoresAndQueues) {
    drain();
    notifier().setOrder(kClassesListKey, {"c1", "c2"});
    drain();
    (void)container->read(deltaSyncMutationQueueServiceProvider).removeAcknowledged({pending()[0].clientMutationId});
    // The store and the queue are emptied behind the notifier's back, so whatever is found there
    // afterwards must come from the sync call.
    ASSERT_TRUE(layer->listOrdersBox().remove(kClassesListKey).isSuccess());
    QSignalSpy changed(&notifier(), &ListOrderNotifier::changed);
    // The order equals the current state, so no signal is due, yet the stored value is restored
    // and a new mutation queued.
    notifier().syncWithItems(kClassesListKey, {"c1", "c2"});
    drain();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(stored(kClassesListKey), R"(["c1","c2"])");
    ASSERT_EQ(pending().size(), 1u);
}

// Known ids keep their stored order, gone ids are dropped, and new ones follow at the end in the
// order shown. For a stored b, a and a shown n2, a, b, n1 the result is b, a, n2, n1. Showing
// nothing empties the order, and a repeated id is taken once.
TEST_F(ListOrderNotifierTest, SyncWithItemsDropsGoneIdsAndAppendsNewOnesInTheirOrder) {
    drain();
    const struct {
        const char* name;
        QStringList storedOrder;
        QStringList currentIds;
        QStringList expected;
    } cases[] = {
        {"no stored order", {}, {"b", "a"}, {"b", "a"}},
        {"same ids", {"b", "a"}, {"a", "b"}, {"b", "a"}},
        {"gone ids", {"c", "b", "a"}, {"a", "c"}, {"c", "a"}},
        {"new ids", {"b", "a"}, {"n2", "a", "b", "n1"}, {"b", "a", "n2", "n1"}},
        {"nothing shown", {"b", "a"}, {}, {}},
        {"repeated current id", {}, {"a", "a", "b"}, {"a", "b"}},
    };
    for (const auto& c : cases) {
        // Sets the starting order anew, so that no row depends on the result of the one before.
        notifier().setOrder(kRecordsSavedListKey, c.storedOrder);
        notifier().syncWithItems(kRecordsSavedListKey, c.currentIds);
        EXPECT_EQ(notifier().state().getOrder(kRecordsSavedListKey), c.expected) << c.name;
    }
}

TEST_F(ListOrderNotifierTest, ClearOrderForgetsTheListAndQueuesTheOrdersThatRemain) {
    drain();
    notifier().setOrder(kClassesListKey, {"c1"});
    notifier().setOrder(kGroupsListKey, {"g1"});
    notifier().clearOrder(kClassesListKey);
    // Clearing a list that was never ordered must do no harm to the others.
    notifier().clearOrder("never_ordered");
    drain();
    EXPECT_EQ(notifier().state().getOrder(kClassesListKey), QStringList());
    // The stored value is removed, not replaced by an empty list.
    EXPECT_FALSE(stored(kClassesListKey));
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].payload["orders"].dump(), R"({"groups_list":["g1"]})");
}

// Four changes to one list are made before any write runs. If the writes overtook each other, the
// clearing or an older order could win over c3.
TEST_F(ListOrderNotifierTest, TheWritesLandInTheOrderOfTheChanges) {
    drain();
    notifier().setOrder(kClassesListKey, {"c1", "c2"});
    notifier().setOrder(kClassesListKey, {"c2", "c1"});
    notifier().clearOrder(kClassesListKey);
    notifier().setOrder(kClassesListKey, {"c3"});
    drain();
    EXPECT_EQ(stored(kClassesListKey), R"(["c3"])");
    EXPECT_EQ(pending().back().payload["orders"].dump(), R"({"classes_list":["c3"]})");
}

TEST_F(ListOrderNotifierTest, TheOrderOfOneListIsReadThroughItsFamilyMember) {
    drain();
    notifier().setOrder(kGroupsListKey, {"g2", "g1"});
    // The family provider takes the list key and gives only that list's order, empty for a list
    // never ordered.
    EXPECT_EQ(container->read(listOrderForProvider(kGroupsListKey)), (QStringList{"g2", "g1"}));
    EXPECT_EQ(container->read(listOrderForProvider(kFormsLibraryListKey)), QStringList());
}

}  // namespace
}  // namespace list_order_notifier_test
}  // namespace sk
