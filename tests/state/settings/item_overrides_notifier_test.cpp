/*
 * Checks the renames, avatar codes and soft deletions that users lay over items. A change shows in
 * the state at once, while loading, storing and queueing for sync finish only when the tests drain
 * the notifier's writes. The queue holds one entry for the whole document, replaced by each later
 * change.
 */
#include "state/settings/item_overrides_notifier.h"

#include "state/providers/settings_providers.h"
#include "state/settings/settings_notifier_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace item_overrides_notifier_test {
namespace {

// Keeps the order of the entries, which shows in the dumped payload.
OrderedMap<QString> textsOf(std::initializer_list<std::pair<QString, QString>> entries) {
    OrderedMap<QString> map;
    for (const auto& [key, value] : entries) map.insert(key, value);
    return map;
}

class ItemOverridesNotifierTest : public test::SettingsNotifierFixture {
protected:
    ItemOverridesNotifier& notifier() { return container->read(itemOverridesProvider); }
    // Hides the fixture's drain, hence the qualified call, and waits for this notifier's writes.
    void drain() { SettingsNotifierFixture::drain(notifier().writes()); }
    ItemOverridesStorage storage() { return ItemOverridesStorage(layer->itemOverridesBox()); }
};

TEST_F(ItemOverridesNotifierTest, TheStoredOverridesReplaceTheEmptyStateOnceLoaded) {
    // Saved before the provider is first read, so that the initial load finds it.
    storage().saveAll({textsOf({{"c1", "Class A"}}), {}, {"c2"}});
    test::LogCapture logs;
    EXPECT_EQ(notifier().state(), ItemOverrides{});
    drain();
    EXPECT_EQ(notifier().state(), (ItemOverrides{textsOf({{"c1", "Class A"}}), {}, {"c2"}}));
    EXPECT_EQ(logs.withPrefix("Loaded item overrides").size(), 1);
}

TEST_F(ItemOverridesNotifierTest, ABatchMergesOverTheCurrentOverridesAndIsStoredAndQueued) {
    // Lets the initial load finish first, so it cannot interfere with the state the test builds.
    drain();
    // The avatar codes come first here, although the renames come first in ItemOverrides. The
    // second batch renames c1 again; c2, the avatar and the deletion from the first batch must all
    // survive it.
    notifier().applyBatch(textsOf({{"c1", "fox"}}), textsOf({{"c1", "Old"}, {"c2", "Two"}}), QStringList{"c3"});
    notifier().applyBatch({}, textsOf({{"c1", "New"}}));
    const ItemOverrides expected{textsOf({{"c1", "New"}, {"c2", "Two"}}), textsOf({{"c1", "fox"}}), {"c3"}};
    EXPECT_EQ(notifier().state(), expected);
    drain();
    EXPECT_EQ(storage().loadAll(), expected);
    const auto queued = pending();
    // Two batches leave one queued entry, holding the merged result.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].entityKind, "item_overrides");
    EXPECT_EQ(queued[0].payload.dump(),
              R"({"updatedAt":"2025-03-04T14:05:00.000Z","renames":{"c1":"New","c2":"Two"},)"
              R"("avatarCodes":{"c1":"fox"},"softDeleted":["c3"]})");
}

TEST_F(ItemOverridesNotifierTest, ClearingOneItemRemovesEachOfItsOverridesAndClearingAnUnknownOneStillQueues) {
    drain();
    notifier().applyBatch(textsOf({{"c1", "fox"}}), textsOf({{"c1", "One"}, {"c2", "Two"}}), QStringList{"c1"});
    notifier().clearOverrides("c1");
    EXPECT_EQ(notifier().state(), (ItemOverrides{textsOf({{"c2", "Two"}}), {}, {}}));
    drain();
    // Kept to show below that even a clearing without effect queues a new mutation.
    const QString first = pending()[0].clientMutationId;
    notifier().clearOverrides("never-overridden");
    drain();
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_NE(pending()[0].clientMutationId, first) << "a new upsert replaced the earlier one";
    notifier().clearAll();
    drain();
    EXPECT_EQ(storage().loadAll(), ItemOverrides{});
    // An empty map is still sent as "{}", so clearing is stated in the payload rather than left
    // out.
    EXPECT_EQ(pending()[0].payload["renames"].dump(), "{}");
}

}  // namespace
}  // namespace item_overrides_notifier_test
}  // namespace sk
