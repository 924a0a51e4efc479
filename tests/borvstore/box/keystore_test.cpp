/*
 * Drives a keystore through single writes, batches, cancels, clears and loads from a frame index,
 * then compares what it holds and what its watches hear with expected text. Events wait in a
 * queued dispatcher until a test runs it, so a test can look at the state between a change and its
 * delivery, or add and cancel watches there. Batches go through beginTransaction, after which
 * commitTransaction or cancelTransaction acts on the oldest one still pending. To reach the
 * compact list, a frame must be committed, given its offset and length, released, and then
 * settled. The last tests use whole boxes to check how stored objects are bound to a box and key.
 */
#include "borvstore/box/keystore.h"

#include "borvstore/borv_error.h"
#include "borvstore/box/key_comparator.h"
#include "borvstore/queued_dispatcher.h"
#include "borvstore/test_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace borv {
namespace keystore_test {
namespace {

using test::RecordingListener;
using test::Student;

// The frame starts with its value in memory and no place in a file; a test that needs one sets
// offset and length itself.
FramePtr write(Key key, Value value) {
    return std::make_shared<Frame>(Frame::write(std::move(key), std::move(value)));
}
// Deleting a key the keystore does not hold has no effect: no event, no obsolete frame, and no
// transaction if the batch has nothing else.
FramePtr deletion(Key key) { return std::make_shared<Frame>(Frame::deletion(std::move(key))); }

// Commits the write, gives its value back to the file as appended at `offset` and settles it into
// the compact list: nothing but the keystore holds its frame by then.
void settleIntoTheFile(Keystore& keystore, FramePtr frame, std::int64_t offset) {
    // The braces copy the pointer, so the local one can still fill in the file position below. A
    // failed assertion here leaves this helper but not the test that called it.
    ASSERT_TRUE(keystore.beginTransaction({frame}));
    keystore.commitTransaction();
    // The position has to be known before the release, since from then on the value can be found
    // only through it.
    frame->offset = offset;
    frame->length = 100;
    // Moving the local pointer away matters: a frame that is still held elsewhere stays a frame
    // object and would not settle into the list.
    keystore.release({std::move(frame)});
    keystore.settle();
}

// A deletion's event carries the value that was removed, so deleting k after writing 2 reads "k=2
// deleted".
std::string describe(const BoxEvent& event) {
    return event.key.toString() + "=" + event.value.toString() + (event.deleted ? " deleted" : "");
}

class KeystoreTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not as listed here: the dispatcher before
    // the keystore that uses it, the listener before the watch that refers to it. Destruction runs
    // the other way, so the watch ends while its listener and keystore still exist.
    KeystoreTest() : keystore({}, events.dispatcher()), subscription(keystore.watch(listener)) {}

    // Runs the queue and empties the listener, so each call tells only what arrived since the one
    // before. Some tests call it just to discard the events of their setup.
    std::vector<std::string> delivered() {
        events.runAll();
        std::vector<std::string> texts;
        for (const BoxEvent& event : listener.events) texts.push_back(describe(event));
        listener.events.clear();
        return texts;
    }
    // Dereferences each value, so it suits tests whose values are all in memory; a frame left
    // unread in the file has none to show.
    std::vector<std::string> contents() const {
        std::vector<std::string> texts;
        for (const FramePtr& frame : keystore.frames())
            texts.push_back(frame->key.toString() + "=" + frame->value->toString());
        return texts;
    }

    test::QueuedDispatcher events;
    Keystore keystore;
    RecordingListener listener;
    Subscription subscription;
};

TEST(KeyComparator, IntegersFirstThenStringsByUtf16CodeUnits) {
    test::QueuedDispatcher events;
    Keystore keystore({}, events.dispatcher());
    // Inserted out of order, so the sequence read back comes from the keystore's sorting.
    for (Key key : {Key(10u), Key("b"), Key("B"), Key(2u), Key("a")}) keystore.insert(write(key, 0), false);
    std::vector<std::string> order;
    for (const Key& key : keystore.keys()) order.push_back(key.toString());
    EXPECT_EQ(order, (std::vector<std::string>{"2", "10", "B", "a", "b"}));

    // As strings these compare by their first unit, '1' before '9', while the integer keys above
    // order by number, 2 before 10.
    EXPECT_LT(defaultKeyComparator(Key("10"), Key("9")), 0);
    // In UTF-16 the first key begins with the surrogate D83D, which is below FFFD. Comparing the
    // UTF-8 bytes would give the opposite answer, as F0 is above EF.
    EXPECT_LT(defaultKeyComparator(Key("\xF0\x9F\x98\x80"), Key("\xEF\xBF\xBD")), 0) << "U+1F600 < U+FFFD";
    EXPECT_LT(defaultKeyComparator(Key("ab"), Key("abc")), 0);
    EXPECT_EQ(defaultKeyComparator(Key("ab"), Key("ab")), 0);
}

// The second write makes the first frame obsolete and the deletion makes the second one obsolete,
// which gives 2. The deletion of an absent key adds neither to the count nor to the events.
TEST_F(KeystoreTest, WritesAndDeletesEmitEventsAndCountObsoleteFrames) {
    keystore.insert(write("k", 1));
    keystore.insert(write("k", 2));
    keystore.insert(deletion("k"));
    keystore.insert(deletion("absent"));
    EXPECT_EQ(delivered(), (std::vector<std::string>{"k=1", "k=2", "k=2 deleted"}));
    EXPECT_EQ(keystore.deletedEntries(), 2u);
    EXPECT_EQ(keystore.length(), 0u);
}

// The second watch starts while the event is still queued and yet misses it: who hears an event is
// settled when it is emitted, not when it is delivered.
TEST_F(KeystoreTest, EventsArriveOnlyThroughTheDispatcher) {
    keystore.insert(write("k", 1));
    EXPECT_TRUE(listener.events.empty());
    RecordingListener late;
    Subscription lateWatch = keystore.watch(late);
    events.runAll();
    EXPECT_EQ(listener.events.size(), 1u);
    EXPECT_TRUE(late.events.empty()) << "no replay of events emitted before the watch";
}

TEST_F(KeystoreTest, AWatchOfOneKeyTellsIntegerAndStringKeysApart) {
    RecordingListener one;
    Subscription watch = keystore.watch(one, Key(1u));
    keystore.insert(write("1", "text"));
    keystore.insert(write(1u, "integer"));
    events.runAll();
    ASSERT_EQ(one.events.size(), 1u);
    EXPECT_EQ(one.events[0].value, Value("integer"));
}

// The event is already queued when the watch is cancelled, so the cancellation has to be looked at
// again on delivery.
TEST_F(KeystoreTest, ACancelledWatchGetsNothingMore) {
    keystore.insert(write("k", 1));
    subscription.cancel();
    EXPECT_TRUE(delivered().empty());
}

// Comparing two events therefore says nothing about whether they are deletions; the text from
// describe does show it. Values keep their type, so the integer 1 differs from the double 1.0.
TEST_F(KeystoreTest, EventEqualityIgnoresTheDeletedFlag) {
    EXPECT_EQ((BoxEvent{"k", 1, false}), (BoxEvent{"k", 1, true}));
    EXPECT_NE((BoxEvent{"k", 1, false}), (BoxEvent{"k", 1.0, false}));
}

// A batch's events go out as one delivery, in the batch's order, each to the watches of its key
// that were there when the batch was written and are still there when it is delivered; events
// emitted after it follow it.
TEST_F(KeystoreTest, ABatchDeliversItsEventsTogetherInOrderToTheWatchesOfEachKey) {
    RecordingListener ofB;
    Subscription watchOfB = keystore.watch(ofB, Key("b"));
    RecordingListener cancelled;
    Subscription cancelledWatch = keystore.watch(cancelled);
    // Gives b a value before the batch; its event is run and cleared so that the expectations
    // below see the batch alone.
    keystore.insert(write("b", 0));
    events.runAll();
    ofB.events.clear();
    cancelled.events.clear();
    listener.events.clear();

    // The frames apply one after another: the last deletion removes the b=2 written earlier in
    // this same batch, not the b=0 from before it. The absent key leaves no gap or event.
    ASSERT_TRUE(keystore.beginTransaction(
        {write("a", 1), write("b", 2), deletion("absent"), write("a", 3), deletion("b")}));
    RecordingListener late;
    Subscription lateWatch = keystore.watch(late);
    keystore.insert(write("c", 4));
    EXPECT_EQ(events.pending(), 2u) << "the batch, then the single write";
    // Cancelled after the batch was queued but before it runs, so this watch must receive none of
    // it.
    cancelledWatch.cancel();
    EXPECT_EQ(delivered(), (std::vector<std::string>{"a=1", "b=2", "a=3", "b=2 deleted", "c=4"}));
    ASSERT_EQ(ofB.events.size(), 2u);
    EXPECT_EQ(describe(ofB.events[0]), "b=2");
    EXPECT_EQ(describe(ofB.events[1]), "b=2 deleted");
    EXPECT_TRUE(cancelled.events.empty());
    ASSERT_EQ(late.events.size(), 1u) << "only what was written after its watch began";
    EXPECT_EQ(describe(late.events[0]), "c=4");
}

// A false result means no transaction was opened, so the caller has nothing to commit or cancel.
// Doing so anyway would act on some other pending batch.
TEST_F(KeystoreTest, AnEmptyBatchQueuesNothing) {
    EXPECT_FALSE(keystore.beginTransaction({}));
    EXPECT_FALSE(keystore.beginTransaction({deletion("absent")}));
    EXPECT_EQ(keystore.pendingTransactions(), 0u);
}

// What changed since a revision is told by key for the latest revisions: batches, a cancelled
// one, and nothing across a clear or further back than the keystore keeps.
TEST_F(KeystoreTest, TheKeysChangedSinceARevisionReachBackOverTheLatestRevisionsOnly) {
    // Keeps the two kinds of answer apart: an empty list means nothing changed, while no value
    // means the keystore cannot tell and the caller must look at all keys.
    const auto keysSince = [&](std::uint64_t revision) -> std::optional<std::vector<std::string>> {
        const auto keys = keystore.keysChangedSince(revision);
        if (!keys) return std::nullopt;
        std::vector<std::string> texts;
        for (const Key& key : *keys) texts.push_back(key.toString());
        return texts;
    };
    const std::uint64_t start = keystore.revision();
    EXPECT_EQ(keysSince(start), std::vector<std::string>{});
    // The two batches take revisions start + 1 and start + 2. The commit settles the first batch
    // without a new revision, and the cancel undoes the second one as start + 3. Counting from
    // start gives a and 7, then a, then a again, which is four keys with repeats kept.
    ASSERT_TRUE(keystore.beginTransaction({write("a", 1), write(7, 2)}));
    ASSERT_TRUE(keystore.beginTransaction({deletion("a")}));
    keystore.commitTransaction();
    keystore.cancelTransaction();
    EXPECT_EQ(keystore.revision(), start + 3);
    EXPECT_EQ(keysSince(start + 1), (std::vector<std::string>{"a", "a"})) << "the deletion, then its undoing";
    EXPECT_EQ(keysSince(start)->size(), 4u);
    EXPECT_EQ(keysSince(start + 4), std::nullopt) << "a revision still to come";

    // These batches stay pending, as a revision is taken when a batch begins. A hundred of them
    // push the earliest revisions out of what is kept, while the last two can still be told.
    for (int n = 0; n < 100; ++n) ASSERT_TRUE(keystore.beginTransaction({write("b", n)}));
    EXPECT_EQ(keysSince(start), std::nullopt) << "too far back";
    EXPECT_EQ(keysSince(keystore.revision() - 2), (std::vector<std::string>{"b", "b"}));

    // The clear takes a revision of its own. Asking from before it gives no answer, but asking
    // from beforeClear + 1, the state just after it, works again and finds only c.
    const std::uint64_t beforeClear = keystore.revision();
    keystore.clear();
    EXPECT_EQ(keysSince(beforeClear), std::nullopt);
    ASSERT_TRUE(keystore.beginTransaction({write("c", 1)}));
    EXPECT_EQ(keysSince(beforeClear + 1), std::vector<std::string>{"c"});
}

// The write was announced when the batch began, so the cancel has to announce a deletion carrying
// the withdrawn value.
TEST_F(KeystoreTest, CancellingAWriteOfANewKeyRemovesIt) {
    ASSERT_TRUE(keystore.beginTransaction({write("k", 1)}));
    keystore.cancelTransaction();
    EXPECT_TRUE(contents().empty());
    EXPECT_EQ(delivered(), (std::vector<std::string>{"k=1", "k=1 deleted"}));
}

// Here the undoing is told as an ordinary write of the old value, because the key never stops
// existing.
TEST_F(KeystoreTest, CancellingAWriteOverAKeyRestoresTheOldFrame) {
    keystore.insert(write("k", 1));
    keystore.beginTransaction({write("k", 2)});
    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=1"}));
    EXPECT_EQ(delivered(), (std::vector<std::string>{"k=1", "k=2", "k=1"}));
}

TEST_F(KeystoreTest, CancellingADeletionRestoresTheKey) {
    keystore.insert(write("k", 1));
    keystore.beginTransaction({deletion("k")});
    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=1"}));
}

// The first cancel withdraws "first", which lies beneath "second". The visible value does not
// change, so no event goes out, but what "second" would fall back to must become "before" instead
// of the withdrawn frame. The second cancel shows that it did.
TEST_F(KeystoreTest, OverlappingTransactionsCancelledOldestFirst) {
    keystore.insert(write("k", "before"));
    keystore.beginTransaction({write("k", "first")});
    keystore.beginTransaction({write("k", "second")});
    delivered();

    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=second"}));
    EXPECT_TRUE(delivered().empty()) << "the newer write still stands";

    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=before"}));
    EXPECT_EQ(delivered(), (std::vector<std::string>{"k=before"}));
}

// With no frame from before, the fallback passed on to the newer write is the absence of the key,
// so the second cancel removes it.
TEST_F(KeystoreTest, OverlappingTransactionsOfANewKey) {
    keystore.beginTransaction({write("k", "first")});
    keystore.beginTransaction({write("k", "second")});
    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=second"}));
    keystore.cancelTransaction();
    EXPECT_TRUE(contents().empty());
}

// The commit takes the older batch, which makes "first" the value the newer batch falls back to.
// Cancelling then must not go back beyond it to an absent key.
TEST_F(KeystoreTest, CommittingTheOlderThenCancellingTheNewerRestoresTheCommittedValue) {
    keystore.beginTransaction({write("k", "first")});
    keystore.beginTransaction({write("k", "second")});
    keystore.commitTransaction();
    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=first"}));
    EXPECT_EQ(keystore.pendingTransactions(), 0u);
}

// The second frame replaced "first", but that belongs to the same batch and must go too; undoing
// only one step would leave it behind.
TEST_F(KeystoreTest, ACancelledBatchWithTheSameKeyTwiceRestoresTheValueFromBeforeTheBatch) {
    keystore.insert(write("k", "before"));
    keystore.beginTransaction({write("k", "first"), write("k", "second")});
    keystore.cancelTransaction();
    EXPECT_EQ(contents(), (std::vector<std::string>{"k=before"}));
}

TEST_F(KeystoreTest, ClearEmitsADeletionPerEntryInKeyOrder) {
    EXPECT_EQ(keystore.clear(), 0u);
    EXPECT_TRUE(delivered().empty());
    for (Key key : {Key("c"), Key("a"), Key("b")}) keystore.insert(write(key, 1));
    // Leaves one obsolete frame for a, so the clear has something to reset. It returns 3, the live
    // entries, and not the 4 frames written.
    keystore.insert(write("a", 2));
    delivered();
    EXPECT_EQ(keystore.clear(), 3u);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"a=2 deleted", "b=1 deleted", "c=1 deleted"}));
    EXPECT_EQ(keystore.deletedEntries(), 0u);
}

// A batch, its cancel and a clear each reach the dispatcher as one delivery, every event in
// emission order to the listeners it would have reached alone; a watch cancelled while the
// delivery runs hears nothing more of it.
TEST_F(KeystoreTest, TheEventsOfABatchItsCancelOrAClearComeInOneDelivery) {
    RecordingListener onlyB;
    const Subscription watchB = keystore.watch(onlyB, Key("b"));
    keystore.insert(write("d", 4));
    delivered();
    ASSERT_TRUE(keystore.beginTransaction({write("a", 1), write("b", 2), deletion("d"), write("c", 3)}));
    EXPECT_EQ(events.pending(), 1u);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"a=1", "b=2", "d=4 deleted", "c=3"}));
    keystore.cancelTransaction();
    EXPECT_EQ(events.pending(), 1u);
    // The restored d is told first although its deletion stood third in the batch; the deletions
    // of the new keys follow.
    EXPECT_EQ(delivered(), (std::vector<std::string>{"d=4", "a=1 deleted", "b=2 deleted", "c=3 deleted"}));
    EXPECT_EQ(onlyB.events.size(), 2u);
    // Leaves exactly a, b and c live, one event each for the clear below.
    for (Key key : {Key("a"), Key("b"), Key("c")}) keystore.insert(write(key, 1));
    keystore.insert(deletion("d"));
    delivered();
    onlyB.events.clear();

    // Cancels the fixture's watch from inside the delivery. That watch was registered earlier, so
    // its listener has already heard the deletion of a when this one is called, and hears neither
    // b nor c. The watch of b goes on receiving, so the cancellation does not stop the delivery
    // for others.
    struct CancelsAtTheFirstEvent final : ChangeListener {
        Subscription* watch = nullptr;
        void onBoxEvent(const BoxEvent&) override { watch->cancel(); }
        void onWatchClosed() override {}
    } canceller;
    canceller.watch = &subscription;
    const Subscription watchAll = keystore.watch(canceller);
    EXPECT_EQ(keystore.clear(), 3u);
    EXPECT_EQ(events.pending(), 1u);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"a=1 deleted"}));
    ASSERT_EQ(onlyB.events.size(), 1u);
    EXPECT_EQ(onlyB.events[0], (BoxEvent{"b", 1, true}));
}

// A box opened from its frame index keeps the index's entries as they are; what a reader sees is
// the same as if every entry had been inserted, whatever is read, written or listed first.
TEST_F(KeystoreTest, EntriesOfAFrameIndexReadAsInsertedFramesAndPrefixesListOnlyTheirKeys) {
    IndexedFrames indexed;
    // Each offset comes from the number of entries before it: log/1 at 0, log/2 at 100, up to zeta
    // at 500. The key 9 follows at 600.
    for (const char* key : {"log/1", "log/2", "log/3", "queue/a", "queue/b", "zeta"})
        indexed.add(Key(key), static_cast<std::int64_t>(indexed.size()) * 100, 100);
    indexed.add(Key(9u), 600, 100);  // out of key order: goes in as by insert
    keystore.loadIndexed(std::move(indexed));
    EXPECT_TRUE(delivered().empty()) << "loading is told to no one";
    EXPECT_EQ(keystore.length(), 7u);
    ASSERT_TRUE(keystore.containsKey("queue/b"));
    EXPECT_FALSE(keystore.containsKey("queue/"));
    EXPECT_EQ(keystore.get("log/2")->offset, 100);
    EXPECT_TRUE(keystore.get("log/2")->unread);
    // The same pointer both times matters because a value read later is stored in the frame; a
    // fresh frame for each call would lose it.
    EXPECT_EQ(keystore.get("log/2"), keystore.get("log/2")) << "a key read twice is one frame";

    keystore.insert(write("queue/aa", 1));
    keystore.insert(deletion("log/3"));
    keystore.insert(write("log/1", 2));
    EXPECT_EQ(keystore.deletedEntries(), 2u) << "log/3 and the first log/1 are obsolete";
    const auto names = [](const std::vector<Key>& keys) {
        std::vector<std::string> texts;
        for (const Key& key : keys) texts.push_back(key.toString());
        return texts;
    };
    EXPECT_EQ(names(keystore.keysWithPrefix("queue/")), (std::vector<std::string>{"queue/a", "queue/aa", "queue/b"}));
    EXPECT_EQ(names(keystore.keysWithPrefix("log/")), (std::vector<std::string>{"log/1", "log/2"}));
    EXPECT_TRUE(keystore.keysWithPrefix("nothing").empty());
    // Six string keys are live after the changes above. The integer key 9 is the seventh entry and
    // matches no prefix, not even the empty one.
    EXPECT_EQ(names(keystore.keysWithPrefix("")).size(), 6u) << "every string key";
    std::vector<std::string> prefixed;
    for (const FramePtr& frame : keystore.framesWithPrefix("queue/"))
        prefixed.push_back(frame->key.toString() + (frame->unread ? " unread" : ""));
    EXPECT_EQ(prefixed, (std::vector<std::string>{"queue/a unread", "queue/aa", "queue/b unread"}));
    EXPECT_EQ(names(keystore.keys()),
              (std::vector<std::string>{"9", "log/1", "log/2", "queue/a", "queue/aa", "queue/b", "zeta"}));

    // One live frame without a place in the file is enough to get no list at all, since a partial
    // list would leave out keys.
    const std::optional<IndexedFrames> locations = keystore.fileLocations();
    EXPECT_FALSE(locations) << "the written frames are not in a file";
    EXPECT_EQ(keystore.clear(), 7u);
    EXPECT_EQ(delivered().size(), 10u) << "three writes, then a deletion per entry";
    EXPECT_EQ(keystore.length(), 0u);
    EXPECT_FALSE(keystore.containsKey("zeta"));
}

// Written frames whose values went back to the file settle into the compact list beside the
// index's entries: each key reads as the frame it was, in key order, while a frame held elsewhere
// or whose value is in memory stays the frame object it is.
TEST_F(KeystoreTest, ReleasedFramesSettleIntoTheCompactListAndReadAsBefore) {
    IndexedFrames indexed;
    for (const char* key : {"b", "d", "f"}) indexed.add(Key(key), static_cast<std::int64_t>(indexed.size()) * 100, 100);
    keystore.loadIndexed(std::move(indexed));
    // Puts d's value in memory, so d must keep its frame object through the settle while b and f
    // remain plain entries.
    keystore.setReadValue(keystore.get("d"), "decoded");
    std::vector<FramePtr> batch;
    for (Key key : {Key("a"), Key("c"), Key("e"), Key(7u), Key("g"), Key("h")})
        batch.push_back(write(std::move(key), std::string(80, 'x')));
    batch.back()->value = "short";  // a frame of a few bytes keeps its value
    ASSERT_TRUE(keystore.beginTransaction(batch));
    keystore.commitTransaction();
    std::int64_t offset = 300;
    // Offsets run on from the three indexed entries: a at 300, c at 400, e at 500, 7 at 600, g at
    // 700 and h at 800. They follow the batch's order, so the key order checked below cannot come
    // from them.
    for (const FramePtr& frame : batch) {
        frame->offset = offset;
        frame->length = frame == batch.back() ? 20 : 100;
        offset += 100;
    }
    // A second reference to e, kept past the settle, which must leave this frame as the object it
    // is.
    const FramePtr held = batch[2];
    // Moved rather than copied, so that the vector does not keep all the frames held and stop them
    // from settling.
    keystore.release(std::move(batch));
    keystore.settle();

    const auto located = [](const std::optional<IndexedFrames>& locations) {
        std::vector<std::string> texts;
        if (!locations) return texts;
        for (const IndexedFrames::Entry& entry : *locations)
            texts.push_back(locations->key(entry).toString() + "@" + std::to_string(entry.offset));
        return texts;
    };
    // The list joins entries of the compact list with frames still kept as objects, d, e and h, in
    // one key order with the integer first.
    EXPECT_EQ(located(keystore.fileLocations()),
              (std::vector<std::string>{"7@600", "a@300", "b@0", "c@400", "d@100", "e@500", "f@200", "g@700", "h@800"}));
    EXPECT_EQ(keystore.length(), 9u);
    // An unread entry from the index, b, is not marked released, whereas a and g are, having been
    // written here and given back. For d and h the value is in memory, so neither mark is set.
    const struct Case {
        const char* key;
        bool unread;
        bool released;
    } cases[] = {{"a", true, true}, {"b", true, false}, {"d", false, false}, {"g", true, true}, {"h", false, false}};
    for (const Case& c : cases) {
        const FramePtr frame = keystore.get(c.key);
        ASSERT_TRUE(frame) << c.key;
        EXPECT_EQ(frame->unread, c.unread) << c.key;
        EXPECT_EQ(frame->released, c.released) << c.key;
        EXPECT_EQ(frame->length, c.key == std::string("h") ? 20u : 100u) << c.key;
    }
    EXPECT_EQ(*keystore.get("d")->value, Value("decoded"));
    EXPECT_EQ(keystore.get("e"), held) << "held elsewhere, it stays that frame";
    EXPECT_EQ(keystore.get(7u)->offset, 600);
    delivered();

    keystore.insert(write("c", 1));
    keystore.insert(deletion("a"));
    keystore.insert(deletion("f"));
    EXPECT_EQ(delivered(), (std::vector<std::string>{"c=1", "a=null deleted", "f=null deleted"}))
        << "a value in the file alone is not read for an event here: this keystore has no box file";
    // c was overwritten by a value in memory with no offset, so this settle has to leave it as a
    // frame, and no list of locations can be given.
    keystore.settle();
    EXPECT_EQ(located(keystore.fileLocations()), std::vector<std::string>{}) << "c is not in a file";
    const auto names = [](const std::vector<Key>& keys) {
        std::vector<std::string> texts;
        for (const Key& key : keys) texts.push_back(key.toString());
        return texts;
    };
    EXPECT_EQ(names(keystore.keys()), (std::vector<std::string>{"7", "b", "c", "d", "e", "g", "h"}));
    EXPECT_EQ(*keystore.get("c")->value, Value(1));
    EXPECT_EQ(keystore.get("e"), held);
    EXPECT_EQ(keystore.clear(), 7u);
    EXPECT_EQ(delivered().size(), 7u);
}

// A key of the compact list is found and a key new to it is not, however the list came to hold
// its keys: loaded from a frame index, or merged in by a settle before any search of the list.
TEST(KeystoreCompactList, FindsItsKeysWhateverCameBeforeTheFirstSearch) {
    // The third case puts c between b and d, so the merge shifts an entry that was loaded. The
    // keys not found lie before, between and after the held ones, covering each place a search can
    // end.
    const struct Case {
        const char* what;
        std::vector<const char*> loaded;
        const char* settled;  // or none
        std::vector<const char*> found;
        std::vector<const char*> notFound;
    } cases[] = {
        {"loaded", {"b", "d"}, nullptr, {"b", "d"}, {"a", "c", "e"}},
        {"loaded empty, then a write settled into it", {}, "c", {"c"}, {"b", "d"}},
        {"loaded, then a write settled among its keys", {"b", "d"}, "c", {"b", "c", "d"}, {"a", "e"}},
    };
    for (const Case& c : cases) {
        test::QueuedDispatcher events;
        Keystore keystore({}, events.dispatcher());
        IndexedFrames indexed;
        for (const char* key : c.loaded) indexed.add(Key(key), static_cast<std::int64_t>(indexed.size()) * 100, 100);
        // Called even with an empty index, which is where the second case starts.
        keystore.loadIndexed(std::move(indexed));
        if (c.settled) settleIntoTheFile(keystore, write(c.settled, std::string(80, 'x')), 1000);
        for (const char* key : c.found) {
            EXPECT_TRUE(keystore.containsKey(key)) << c.what << ": " << key;
            ASSERT_TRUE(keystore.get(key)) << c.what << ": " << key;
            // Unread shows that the value was left in the file, so a settled key is not being
            // answered from its written frame.
            EXPECT_TRUE(keystore.get(key)->unread) << c.what << ": " << key;
        }
        for (const char* key : c.notFound) EXPECT_FALSE(keystore.containsKey(key)) << c.what << ": " << key;
    }
}

// Whether any live value is still in the file alone, told at each step of a box opened from its
// frame index as its frames would tell it: entries never given a frame, values read, a write in
// memory, a write given back to the file and a deletion.
TEST_F(KeystoreTest, TellsWhetherAnyLiveValueIsStillInTheFileAlone) {
    // The slow answer, got by listing all frames and looking at each, against which holdsUnread is
    // checked.
    const auto framesTell = [this] {
        const std::vector<FramePtr> frames = keystore.frames();
        return std::any_of(frames.begin(), frames.end(), [](const FramePtr& frame) { return frame->unread; });
    };
    // Each step builds on the ones before it. After d is deleted, only e, given back to the file,
    // is still unread; reading it leaves a, b and e all in memory, and the answer turns false.
    const struct Step {
        const char* what;
        std::function<void()> act;
        bool unread;
    } steps[] = {
        {"empty", [] {}, false},
        {"opened from its index",
         [this] {
             IndexedFrames indexed;
             for (const char* key : {"b", "d"}) indexed.add(Key(key), static_cast<std::int64_t>(indexed.size()) * 100, 100);
             keystore.loadIndexed(std::move(indexed));
         },
         true},
        {"one entry read", [this] { keystore.setReadValue(keystore.get("b"), "read"); }, true},
        {"a write in memory", [this] { keystore.insert(write("a", 1)); }, true},
        {"a write given back to the file, the unread entry settled back to no frame",
         [this] { settleIntoTheFile(keystore, write("e", std::string(80, 'x')), 200); }, true},
        {"the unread entry deleted", [this] { keystore.insert(deletion("d")); }, true},
        {"the write given back read again", [this] { keystore.setReadValue(keystore.get("e"), "read"); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        // Asked before framesTell, since listing the frames gives entries a frame object; the
        // first check after loading thus meets entries that have none.
        EXPECT_EQ(keystore.holdsUnread(), step.unread) << step.what;
        EXPECT_EQ(framesTell(), step.unread) << step.what;
    }
}

TEST_F(KeystoreTest, ClosingEndsEveryWatch) {
    keystore.insert(write("k", 1));
    keystore.close();
    events.runAll();
    EXPECT_EQ(listener.events.size(), 1u) << "events emitted before closing still arrive";
    EXPECT_TRUE(listener.closed);
}

// Both boxes use one dispatcher, declared first so that it outlives them.
class StoredObjectsTest : public ::testing::Test {
protected:
    test::QueuedDispatcher events;
    std::shared_ptr<test::TestBox> box = test::TestBox::create("students", events);
    std::shared_ptr<test::TestBox> other = test::TestBox::create("others", events);
};

TEST_F(StoredObjectsTest, AnObjectIsBoundToItsBoxAndKeyUntilReplaced) {
    auto ana = std::make_shared<Student>("Ana");
    box->put("s1", ana);
    EXPECT_EQ(ana->box(), box);
    EXPECT_EQ(ana->key(), Key("s1"));
    // Putting the instance again replaces its own frame. Releasing the old value after binding the
    // new one would leave the object wrongly detached.
    box->put("s1", ana);  // the same instance under the same key stays bound
    EXPECT_TRUE(ana->isInBox());
    box->put("s1", std::make_shared<Student>("Ben"));
    EXPECT_FALSE(ana->isInBox());
}

TEST_F(StoredObjectsTest, AnObjectCannotBeInTwoBoxesOrUnderTwoKeys) {
    auto ana = std::make_shared<Student>("Ana");
    box->put("s1", ana);
    // If the put does not throw, FAIL ends the test; otherwise the message is compared in full.
    try {
        other->put("s1", ana);
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.message(),
                  "The same instance of a BorvObject cannot be stored in two different boxes.");
    }
    try {
        box->put("s2", ana);
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_EQ(error.message(),
                  "The same instance of a BorvObject cannot be stored with two different keys (\"s1\" and "
                  "\"s2\").");
    }
    EXPECT_FALSE(box->keystore->containsKey("s2"));
}

TEST_F(StoredObjectsTest, AFailingCheckLeavesTheWholeBatchUnapplied) {
    auto ana = std::make_shared<Student>("Ana");
    box->put("s1", ana);
    events.runAll();
    RecordingListener listener;
    Subscription watch = box->keystore->watch(listener);

    // The frame for s0 is valid and comes first, yet must not be applied: the whole batch is
    // checked before any of it changes the keystore, so there is no half-applied state to undo and
    // no event to take back.
    EXPECT_THROW(box->keystore->beginTransaction({write("s0", 0), write("s2", ana)}), BorvError);
    EXPECT_FALSE(box->keystore->containsKey("s0"));
    EXPECT_EQ(box->keystore->pendingTransactions(), 0u);
    events.runAll();
    EXPECT_TRUE(listener.events.empty());
}

// The check has to track the bindings the batch would make, not just the current ones. In the
// first batch ana is in no box beforehand, and the conflict arises only from the frame before. In
// the second ana is bound to s1 at the start, and the deletion ahead of the write makes s2
// allowed.
TEST_F(StoredObjectsTest, TheBatchCheckFollowsTheBatchInOrder) {
    auto ana = std::make_shared<Student>("Ana");
    EXPECT_THROW(box->keystore->beginTransaction({write("s1", ana), write("s2", ana)}), BorvError)
        << "bound to s1 by the first frame";
    EXPECT_FALSE(box->keystore->containsKey("s1"));

    box->put("s1", ana);
    EXPECT_TRUE(box->keystore->beginTransaction({deletion("s1"), write("s2", ana)}))
        << "the deletion releases the object first";
    EXPECT_EQ(ana->key(), Key("s2"));
}

// Beginning the batch already detaches the replaced object, without waiting for the commit. The
// cancel therefore has to restore the binding as well as the frame, and release the object that
// was withdrawn.
TEST_F(StoredObjectsTest, CancellingRebindsTheRestoredObject) {
    auto ana = std::make_shared<Student>("Ana");
    box->put("s1", ana);
    auto ben = std::make_shared<Student>("Ben");
    box->keystore->beginTransaction({write("s1", ben)});
    EXPECT_FALSE(ana->isInBox());
    box->keystore->cancelTransaction();
    EXPECT_EQ(ana->key(), Key("s1"));
    EXPECT_FALSE(ben->isInBox());
}

// The caller may still hold the object after the clear; it then belongs to no box, and code that
// requires a box gets an error.
TEST_F(StoredObjectsTest, ClearDetachesEveryObject) {
    auto ana = std::make_shared<Student>("Ana");
    box->put("s1", ana);
    box->keystore->clear();
    EXPECT_FALSE(ana->isInBox());
    EXPECT_THROW(ana->requireInitialized(), BorvError);
}

}  // namespace
}  // namespace keystore_test
}  // namespace borv
