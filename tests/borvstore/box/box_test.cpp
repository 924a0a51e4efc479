/*
 * Checks one box from its first write to its recovery after a restart, against real files in the
 * fixture's folder. A write appends a frame to the .borv file and updates the keystore, events
 * wait in the dispatcher until runAll, and values loaded at open stay unread until something
 * decodes them from the file. A large group of tests takes those unread values to other threads
 * and hands the results back through adoptValue. The rest covers when a rewrite through .borvc
 * happens and what is left when the file system refuses a step. Called without a name, open()
 * works on "notes".
 */
#include "borvstore/box/box.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/backend/vm/storage_backend_vm.h"
#include "borvstore/box/compaction_strategy.h"
#include "borvstore/io/io_error.h"
#include "borvstore/faulty_file_system.h"
#include "borvstore/store_fixture.h"
#include "borvstore/test_box.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace borv {
namespace box_test {
namespace {

using test::framesIn;
using test::RecordingListener;

class BoxTest : public test::StoreFixture {
protected:
    // The box of five values after a restart, with "b" read since: the other four are unread.
    std::shared_ptr<Box<Value>> reopenedWithFourUnread() {
        auto box = open();
        // EXPECT is used here because the ASSERT macros return without a value and so compile only
        // in functions returning void.
        EXPECT_TRUE(box->putAll({{"a", "alpha"}, {"b", "beta"}, {"c", 3.5}, {"d", "delta"}, {"e", "echo"}}));
        // The test's own pointer goes first, so that it does not keep the old box object alive
        // across the restart.
        box.reset();
        reopen();
        box = open();
        EXPECT_EQ(box->read("b"), Value("beta"));
        return box;
    }
};

// A value of about 20 KB: 61 of them obsolete hold more than a rewrite must win back.
Value bulky(int number) { return Value(std::to_string(number) + std::string(20'000, '.')); }

std::vector<std::string> keysOf(const Box<Value>& box) {
    std::vector<std::string> keys;
    for (const Key& key : box.keys()) keys.push_back(key.toString());
    return keys;
}

std::vector<std::string> keysOf(const UnreadValues& unread) {
    std::vector<std::string> keys;
    // An entry does not hand out its key by itself; the UnreadValues it came from has to be asked,
    // so entries must not be mixed between two of them.
    for (const UnreadValues::Entry& entry : unread.entries()) keys.push_back(unread.key(entry).asString());
    return keys;
}

TEST_F(BoxTest, ContentsSurviveARestart) {
    auto box = open("Notes");
    ASSERT_TRUE(box->putAll({{"a", 1}, {"b", "two"}, {7u, 3.5}}));
    ASSERT_TRUE(box->put("a", 10));
    ASSERT_TRUE(box->deleteKey("b"));
    box.reset();
    reopen();

    box = open("notes");
    // Keys come back in key order and not in write order: integers sort before strings, so 7 leads
    // although it was written last in the batch.
    EXPECT_EQ(keysOf(*box), (std::vector<std::string>{"7", "a"}));
    EXPECT_EQ(box->read("a"), Value(10));
    EXPECT_EQ(box->read(7u), Value(3.5));
    EXPECT_FALSE(box->containsKey("b"));
}

TEST_F(BoxTest, ValuesAtTheLimitsOfTheEncodingSurviveARestart) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // The empty list is the first level and the loop wraps it 511 times, which gives 512 levels,
    // the deepest value the box accepts. One more level is the refused case in the next test.
    Value nested = List{ElementType::Any, {}};
    for (std::size_t depth = 1; depth < 512; ++depth) nested = Value(List{ElementType::Any, {nested}});
    const std::vector<std::pair<Key, Value>> entries = {
        {"max", max},
        {"min", min},
        {"list", List{ElementType::Any, {max, min}}},
        {"integers", List{ElementType::Integer, {max, min}}},
        {"empty bytes", Bytes{}},
        {"empty text", ""},
        {"512 levels", nested},
    };
    auto box = open();
    for (const auto& [key, value] : entries) ASSERT_TRUE(box->put(key, value)) << key.toString();
    box.reset();
    reopen();

    box = open();
    for (const auto& [key, value] : entries) EXPECT_EQ(box->read(key), value) << key.toString();
    // A value that could be written but not decoded would show up as a skipped frame, so the test
    // also checks that neither the file of skipped frames nor a log line about them appeared.
    EXPECT_FALSE(std::filesystem::exists(file("notes.skipped")));
    EXPECT_FALSE(log.containsText("Skipped"));
}

TEST_F(BoxTest, AValueThatCouldNotBeReadBackIsRefusedAndNothingIsWritten) {
    Value tooDeep = List{ElementType::Any, {}};
    // One wrap more than in the test above: the empty list and 512 lists around it make 513
    // levels.
    for (std::size_t depth = 1; depth < 513; ++depth) tooDeep = Value(List{ElementType::Any, {tooDeep}});
    struct Case {
        const char* name;
        Value value;
        const char* message;
    };
    // Each value fails for its own reason. In "caf\xC3" the byte at index 3 opens a two-byte
    // sequence that never continues. The date is given in microseconds and still fits in 64 bits,
    // but its 9,000,000,000,000,000 ms lie past the 8,640,000,000,000,000 ms where the range of
    // dates ends.
    const std::vector<Case> cases = {
        {"513 levels", tooDeep, "A value nests deeper than 512 levels."},
        {"text that is not UTF-8", std::string("caf\xC3"), "Cannot write text that is not UTF-8 (byte 3)."},
        {"a date past the year 275760", Value(std::make_shared<DateTime>(std::int64_t{9'000'000'000'000'000'000}, true)),
         "Cannot write a DateTime outside the valid range: 9000000000000000 ms."},
    };
    auto box = open();
    ASSERT_TRUE(box->put("kept", 1));
    const auto size = std::filesystem::file_size(file("notes.borv"));
    for (const Case& c : cases) {
        // The sound entry stands before the bad one on purpose: the batch has to be encoded as a
        // whole before anything is stored, or "new" would be left behind in the keystore or the
        // file.
        const Status status = box->putAll({{"new", 2}, {"bad", c.value}});
        EXPECT_EQ(status.toString(), std::string("BorvError: ") + c.message) << c.name;
        EXPECT_FALSE(box->containsKey("new")) << c.name;
    }
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), size);
    EXPECT_EQ(box->read("kept"), Value(1));
}

TEST_F(BoxTest, AValueLoadedAtOpenIsDecodedFromTheFileOnItsFirstReadAndKept) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", "first"}, {"b", "second"}, {"c", "third"}}));
    box.reset();
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    box = open();
    // Opening reads the keys but leaves the values in the file, so each frame starts out unread
    // and takes its value on the first read.
    for (const FramePtr& frame : box->frames()) EXPECT_TRUE(frame->unread) << frame->key.toString();
    EXPECT_EQ(box->read("a"), Value("first"));
    EXPECT_FALSE(box->frames().front()->unread);

    // From here on any read of the box file fails, which separates values held in memory from
    // those that still need the file. "a" was read above and still answers; "b" was not and
    // throws.
    faulty->failReadsOf = "notes.borv";
    EXPECT_EQ(box->read("a"), Value("first")) << "a value once read stays in memory";
    EXPECT_THROW((void)box->read("b"), IoError);
    EXPECT_THROW((void)box->read("b"), IoError) << "a failed read leaves the value unread";
    EXPECT_EQ(box->length(), 3u);
    EXPECT_TRUE(box->containsKey("b")) << "keys never need the file";

    faulty->failReadsOf.clear();
    // Once reads work again the same frame decodes normally, which would be impossible if the
    // failed attempts had marked it as read or dropped it.
    EXPECT_EQ(box->read("b"), Value("second"));
}

TEST_F(BoxTest, UnreadValuesFollowTheirFramesThroughACompaction) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"kept", "kept value"}, {"late", "late value"}}));
    box.reset();
    reopen();
    box = open();
    // Read before the file grows and is rewritten: the file as it was then is what a read sees
    // until it changes.
    EXPECT_EQ(box->read("late"), Value("late value"));
    // The sixty-first obsolete frame compacts the file while the other value is still unread.
    for (int round = 0; round < 70; ++round) ASSERT_TRUE(box->put("often", bulky(round)));
    // Round 0 adds the key, so round 61 makes the sixty-first obsolete frame. The rewrite keeps
    // three live frames and the eight later rounds add one each, which gives eleven, well under
    // the limit of 20.
    EXPECT_LT(framesIn(file("notes.borv")).size(), 20u);
    // The rewrite copies the frame without decoding it and must also move its offset, because the
    // next line reads the value from its new place.
    EXPECT_TRUE(box->frames().front()->unread);
    EXPECT_EQ(box->read("kept"), Value("kept value")) << "read from the rewritten file";
    EXPECT_EQ(box->read("often"), bulky(69));
}

// What another thread decodes from the unread values is what the first reads would have given;
// the box takes back only values of frames still live and unread, also after a compaction that
// moved the frames while they were decoded.
TEST_F(BoxTest, UnreadValuesDecodedOnAnotherThreadAreTakenBackWhileTheirFramesLive) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", "alpha"}, {"b", "beta"}, {"c", 3.5}, {"d", "delta"}}));
    box.reset();
    reopen();
    box = open();
    EXPECT_EQ(box->read("d"), Value("delta"));
    // The list is taken before the changes below. It has to stay decodable although "b" is then
    // replaced and the file is rewritten underneath it.
    UnreadValues unread = box->unreadValues();
    ASSERT_EQ(unread.entries().size(), 3u) << "a value already read is not listed";

    ASSERT_TRUE(box->put("b", "replaced"));
    for (int round = 0; round < 70; ++round) ASSERT_TRUE(box->put("often", bulky(round)));
    ASSERT_LT(framesIn(file("notes.borv")).size(), 20u) << "the file was compacted";

    std::vector<Value> decoded;
    std::thread worker([&] {
        for (const UnreadValues::Entry& entry : unread.entries()) decoded.push_back(unread.decode(entry));
    });
    worker.join();
    ASSERT_EQ(decoded.size(), 3u);
    // The worker sees the file as it was when the list was taken, so entry 1 still yields "beta"
    // and not "replaced".
    EXPECT_EQ(decoded[0], Value("alpha"));
    EXPECT_EQ(decoded[1], Value("beta"));
    EXPECT_EQ(decoded[2], Value(3.5));

    // Decoding alone changes nothing in the box; adoptValue puts the value into the frame and
    // clears its unread mark. It answers false when the frame is no longer live or already has a
    // value, so a late result never overwrites a newer one.
    EXPECT_TRUE(box->adoptValue(unread.entries()[0].frame, decoded[0]));
    EXPECT_FALSE(box->adoptValue(unread.entries()[1].frame, decoded[1])) << "b was replaced";
    EXPECT_FALSE(unread.entries()[0].frame->unread);
    EXPECT_FALSE(box->adoptValue(unread.entries()[0].frame, Value("other"))) << "a was read meanwhile";
    EXPECT_EQ(box->read("a"), Value("alpha"));
    EXPECT_EQ(box->read("b"), Value("replaced"));
    EXPECT_EQ(box->read("c"), Value(3.5)) << "a value not taken back reads as before";
    // None are left: "a" was adopted, "c" and "d" were read, and "b" and "often" were written in
    // this session and so have their values in memory.
    EXPECT_TRUE(box->unreadValues().entries().empty());
}

// The unread values dealt into shares are the same frames in turn, each share decoding on its own.
TEST_F(BoxTest, UnreadValuesDealtIntoSharesTakeTheFramesInTurn) {
    auto box = reopenedWithFourUnread();
    const struct {
        std::size_t shares;
        std::vector<std::vector<std::string>> keys;
    } cases[] = {
        {0, {{"a", "c", "d", "e"}}},
        {1, {{"a", "c", "d", "e"}}},
        {2, {{"a", "d"}, {"c", "e"}}},
        {3, {{"a", "e"}, {"c"}, {"d"}}},
        {6, {{"a"}, {"c"}, {"d"}, {"e"}}},
    };
    for (const auto& c : cases) {
        std::vector<UnreadValues> dealt = box->unreadValuesDealt(c.shares);
        ASSERT_EQ(dealt.size(), c.keys.size()) << c.shares;
        for (std::size_t share = 0; share < dealt.size(); ++share) EXPECT_EQ(keysOf(dealt[share]), c.keys[share]) << c.shares;
    }
    std::vector<UnreadValues> dealt = box->unreadValuesDealt(2);
    // The shares read through one reader, each on a thread of its own at the same time, and the
    // one left when the other is gone still reads.
    std::vector<Value> first;
    std::vector<Value> second;
    std::thread worker([&] {
        for (const UnreadValues::Entry& entry : dealt[1].entries()) second.push_back(dealt[1].decode(entry));
    });
    first.push_back(dealt[0].decode(dealt[0].entries()[0]));
    worker.join();
    // Dropping one share must not close the reader the other still uses, so the last decode comes
    // after the erase.
    dealt.erase(dealt.begin() + 1);
    first.push_back(dealt[0].decode(dealt[0].entries()[1]));
    EXPECT_EQ(first, (std::vector<Value>{Value("alpha"), Value("delta")}));
    EXPECT_EQ(second, (std::vector<Value>{Value(3.5), Value("echo")}));
    // The shares' results were not handed back, so these four reads decode from the file
    // themselves and only then is nothing left to deal.
    EXPECT_EQ(box->read("e"), Value("echo"));
    EXPECT_EQ(box->read("a"), Value("alpha"));
    EXPECT_EQ(box->read("c"), Value(3.5));
    EXPECT_EQ(box->read("d"), Value("delta"));
    EXPECT_TRUE(box->unreadValuesDealt(4).empty()) << "every value is in memory";
}

// Several threads may decode the same unread values at once, through one reader: from a mapping of
// the box file, and from a file system that cannot map it, where each read goes through a buffer.
TEST_F(BoxTest, UnreadValuesDecodedOnSeveralThreadsAtOnceAreWhatOneThreadDecodes) {
    std::vector<std::pair<Key, Value>> written;
    // Counting from 100 gives each key three digits, so key order equals write order and results
    // can be compared with the written list by position. Each third value is about 20 KB, which
    // mixes large and small reads.
    for (int number = 0; number < 40; ++number)
        written.emplace_back(Key("k" + std::to_string(100 + number)),
                             number % 3 == 0 ? bulky(number) : Value("small " + std::to_string(number)));
    auto box = open();
    ASSERT_TRUE(box->putAll(written));
    box.reset();
    for (const bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "read through a buffer");
        if (mapped) reopen();
        else reopen(std::make_shared<test::FaultyFileSystem>());
        box = open();
        UnreadValues unread = box->unreadValues();
        ASSERT_EQ(unread.entries().size(), written.size());
        // All four result lists exist before the first thread starts. Each thread keeps a
        // reference to its own, so the outer vector must not grow while they run.
        std::vector<std::vector<Value>> decoded(4);
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (std::vector<Value>& ofThread : decoded) {
            threads.emplace_back([&unread, &ofThread, &failed] {
                try {
                    for (int round = 0; round < 5; ++round) {
                        ofThread.clear();
                        for (const UnreadValues::Entry& entry : unread.entries()) ofThread.push_back(unread.decode(entry));
                    }
                } catch (...) {
                    ++failed;
                }
            });
        }
        // The joins come before the assertions: a failed ASSERT returns at once, and destroying a
        // thread that is still joinable would terminate the process.
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(failed.load(), 0);
        for (const std::vector<Value>& ofThread : decoded) {
            ASSERT_EQ(ofThread.size(), written.size());
            for (std::size_t at = 0; at < written.size(); ++at) EXPECT_EQ(ofThread[at], written[at].second) << at;
        }
        box.reset();
    }
}

// The unread values cut into runs are the same frames in key order, a run after another, dealt
// without frame objects: each entry is told by the frame the box lists at its place, and by no
// other. Each run tells the revision its frames were live at, which spares the box looking a frame
// up when it takes a value back at that revision, and only then.
TEST_F(BoxTest, UnreadValuesInRunsTakeTheFramesInKeyOrderAndTellTheRevisionTheyWereLiveAt) {
    auto box = reopenedWithFourUnread();
    const struct {
        std::size_t runLength;
        std::vector<std::vector<std::string>> keys;
    } cases[] = {
        {0, {{"a"}, {"c"}, {"d"}, {"e"}}},
        {1, {{"a"}, {"c"}, {"d"}, {"e"}}},
        {2, {{"a", "c"}, {"d", "e"}}},
        {3, {{"a", "c", "d"}, {"e"}}},
        {9, {{"a", "c", "d", "e"}}},
    };
    for (const auto& c : cases) {
        std::vector<UnreadValues> runs = box->unreadValuesInRuns(c.runLength);
        ASSERT_EQ(runs.size(), c.keys.size()) << c.runLength;
        for (std::size_t run = 0; run < runs.size(); ++run) {
            EXPECT_EQ(keysOf(runs[run]), c.keys[run]) << c.runLength;
            EXPECT_EQ(runs[run].revision(), box->revision()) << c.runLength;
        }
    }

    std::vector<UnreadValues> runs = box->unreadValuesInRuns(2);
    // This is the revision at which the dealt frames were known to be live. It goes back to
    // adoptValue with each value, and the box trusts it only while its own revision is still the
    // same.
    const std::uint64_t dealtAt = runs[0].revision();
    // The entries carry no frames: each one is told by the frame the box lists at its place.
    const std::vector<FramePtr> frames = box->frames();
    ASSERT_EQ(frames.size(), 5u) << "a, b (read before), c, d, e";
    const struct {
        std::size_t run, entry, frame;
    } places[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}};
    for (const auto& place : places) {
        const UnreadValues::Entry& entry = runs[place.run].entries()[place.entry];
        EXPECT_EQ(entry.frame, nullptr);
        for (std::size_t frame = 0; frame < frames.size(); ++frame)
            EXPECT_EQ(runs[place.run].isOf(entry, *frames[frame]), frame == place.frame) << place.run << place.entry << frame;
    }
    // Nothing has been written since the runs were dealt, so this value is taken back at the
    // unchanged revision. The put on the next line moves the box on, and the two later calls pass
    // a revision that is out of date.
    EXPECT_TRUE(box->adoptValue(frames[0], Value("alpha"), dealtAt));
    ASSERT_TRUE(box->put("c", "replaced"));
    EXPECT_FALSE(runs[0].isOf(runs[0].entries()[1], *box->frames()[2])) << "c's new frame is elsewhere in the file";
    // The saved list keeps the old frame of "c" alive, but the box no longer lists it. With an
    // outdated revision the box has to look the frame up again, and that is how it tells this
    // replaced frame from the one for "d".
    EXPECT_FALSE(box->adoptValue(frames[2], Value(3.5), dealtAt)) << "c was replaced since";
    EXPECT_TRUE(box->adoptValue(frames[3], Value("delta"), dealtAt)) << "d is still live";
    EXPECT_EQ(box->read("a"), Value("alpha"));
    EXPECT_EQ(box->read("c"), Value("replaced"));
    EXPECT_EQ(box->read("d"), Value("delta"));
    EXPECT_EQ(box->read("e"), Value("echo"));
    EXPECT_TRUE(box->unreadValuesInRuns(2).empty()) << "every value is in memory";
}

// Integer and string keys alike come back from the runs' one block of keys, each entry told by
// its own frame alone; a value written since the box opened is not among them.
TEST_F(BoxTest, UnreadValuesInRunsKeepIntegerAndStringKeysAndLeaveOutValuesWrittenSince) {
    auto box = open();
    // Both kinds of key are mixed, with one string of 49 characters among them, so entries of
    // quite different key lengths lie side by side. In key order 7 precedes 300 because integers
    // compare as numbers.
    ASSERT_TRUE(box->putAll({{Key(7u), "seven"}, {Key(300u), "three hundred"}, {"kilo", "k"}, {"long key " + std::string(40, 'x'), "l"}}));
    box.reset();
    reopen();
    box = open();
    ASSERT_TRUE(box->put("later", std::string(200, 'w')));
    std::vector<UnreadValues> runs = box->unreadValuesInRuns(3);
    // Four unread values in runs of three make a run of three and a run of one.
    ASSERT_EQ(runs.size(), 2u);
    const std::vector<Key> keys{Key(7u), Key(300u), Key("kilo"), Key("long key " + std::string(40, 'x'))};
    const std::vector<FramePtr> frames = box->frames();
    ASSERT_EQ(frames.size(), 5u) << "the four, and the value written since";
    std::vector<Key> dealt;
    std::vector<Value> decoded;
    for (UnreadValues& run : runs) {
        for (const UnreadValues::Entry& entry : run.entries()) {
            dealt.push_back(run.key(entry));
            decoded.push_back(run.decode(entry));
            // Each entry is compared with all five frames, including the one for "later", which
            // sorts between two of the dealt keys but must match no entry.
            for (const FramePtr& frame : frames)
                EXPECT_EQ(run.isOf(entry, *frame), frame->key == run.key(entry)) << frame->key.toString();
        }
    }
    EXPECT_EQ(dealt, keys);
    EXPECT_EQ(decoded, (std::vector<Value>{Value("seven"), Value("three hundred"), Value("k"), Value("l")}));
}

TEST_F(BoxTest, AValueWhoseBytesChangedOnDiskFailsItsReadInsteadOfReadingOthers) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", "alpha"}, {"b", "beta"}}));
    box.reset();
    reopen();
    box = open();
    std::vector<std::uint8_t> bytes = test::readBytes(file("notes.borv"));
    // One bit inside the last frame, the one for "b", is flipped while the file keeps its length.
    // A check of offsets and sizes would not notice, so the read has to compare the frame's
    // content before it trusts it.
    bytes[static_cast<std::size_t>(box->frames().back()->offset) + 8] ^= 0x01;
    test::writeBytes(file("notes.borv"), bytes);
    try {
        (void)box->read("b");
        ADD_FAILURE() << "the frame's bytes no longer match";
    } catch (const BorvError& error) {
        EXPECT_NE(std::string(error.what()).find("is no longer in the box file"), std::string::npos) << error.what();
    }
    EXPECT_EQ(box->read("a"), Value("alpha"));
}

TEST_F(BoxTest, AWriteIsReadableAtOnceAndItsEventComesThroughTheDispatcher) {
    auto box = open();
    RecordingListener listener;
    Subscription watch = box->watch(listener);
    ASSERT_TRUE(box->put("k", "v"));
    EXPECT_EQ(box->read("k"), Value("v"));
    // The put is visible to reads straight away, but its event is still queued. Listeners run when
    // the dispatcher does, not inside the write.
    EXPECT_TRUE(listener.events.empty());
    events.runAll();
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0], (BoxEvent{"k", "v", false}));
}

TEST_F(BoxTest, EmptyWritesAndDeletesOfAbsentKeysWriteAndEmitNothing) {
    auto box = open();
    RecordingListener listener;
    Subscription watch = box->watch(listener);
    EXPECT_TRUE(box->putAll({}));
    EXPECT_TRUE(box->deleteKey("absent"));
    EXPECT_TRUE(box->deleteAll({"x", "y"}));
    events.runAll();
    EXPECT_TRUE(listener.events.empty());
    // The file stays at zero bytes: deleting an absent key must not append a deletion frame, or
    // such calls would make the file grow for nothing.
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), 0u);
}

TEST_F(BoxTest, AClosedBoxRefusesEverythingButClose) {
    auto box = open();
    box->close();
    // Reads have no status to return and so throw, while writes and clear report the closed box in
    // their result. Closing a second time does nothing and raises no error.
    EXPECT_THROW(box->read("k"), BorvError);
    EXPECT_THROW(box->length(), BorvError);
    const Status put = box->put("k", 1);
    EXPECT_EQ(put.kind(), Status::Kind::store);
    EXPECT_EQ(put.toString(), "BorvError: Box has already been closed.");
    EXPECT_EQ(box->clear().status().message(), "Box has already been closed.");
    box->close();
    EXPECT_FALSE(std::filesystem::exists(file("notes.lock")));
}

TEST_F(BoxTest, ClearEmptiesTheKeystoreAndTheFile) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"c", 3}, {"a", 1}, {"b", 2}}));
    RecordingListener listener;
    Subscription watch = box->watch(listener);

    const auto removed = box->clear();
    ASSERT_TRUE(removed.isOk());
    EXPECT_EQ(*removed, 3u);
    EXPECT_EQ(box->length(), 0u);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), 0u);
    events.runAll();
    ASSERT_EQ(listener.events.size(), 3u);
    // The events follow key order, so "a" comes first although "c" was written first, and each
    // carries the value that was removed.
    EXPECT_EQ(listener.events[0], (BoxEvent{"a", 1, true}));
    EXPECT_TRUE(listener.events[2].deleted);

    ASSERT_TRUE(box->put("z", 26));
    // After a clear the next append must start at offset 0 again; an offset kept from before would
    // point past the frame in the emptied file.
    EXPECT_EQ(box->frames().front()->offset, 0);
}

// A write's event carries the value written, a deletion's the value it removed; a watch of one
// key hears only that key.
TEST_F(BoxTest, ChangeEventsCarryTheWrittenOrRemovedValue) {
    auto box = open();
    RecordingListener all;
    RecordingListener onlyA;
    Subscription watchAll = box->watch(all);
    Subscription watchA = box->watch(onlyA, Key("a"));

    ASSERT_TRUE(box->put("a", 1));
    ASSERT_TRUE(box->put("a", 2));
    ASSERT_TRUE(box->put("b", 3));
    ASSERT_TRUE(box->deleteKey("a"));
    // Deleting a missing key adds no event, which is why the five calls make four events in all
    // and three for "a".
    ASSERT_TRUE(box->deleteKey("missing"));
    events.runAll();
    ASSERT_EQ(all.events.size(), 4u);
    EXPECT_EQ(all.events[0], (BoxEvent{"a", 1, false}));
    EXPECT_EQ(all.events[1], (BoxEvent{"a", 2, false}));
    EXPECT_EQ(all.events[2], (BoxEvent{"b", 3, false}));
    EXPECT_EQ(all.events[3], (BoxEvent{"a", 2, true}));
    ASSERT_EQ(onlyA.events.size(), 3u);
    EXPECT_EQ(onlyA.events[2], (BoxEvent{"a", 2, true}));
}

TEST_F(BoxTest, AFailedClearOfTheFileStillLeavesTheBoxEmptyAndReportsTheFailure) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    ASSERT_TRUE(box->put("k", 1));
    // The truncate fails, but the keystore is emptied all the same. The file then still holds the
    // old frames, so callers learn from the status that the clear did not reach the disk.
    faulty->failTruncateOf = "notes.borv";
    const auto removed = box->clear();
    EXPECT_EQ(removed.status().kind(), Status::Kind::io);
    EXPECT_EQ(box->length(), 0u);
}

TEST(CompactionRule, CompactsPastSixtyObsoleteFramesFifteenPercentAndTheLeastGain) {
    // A file of 64 times the least gain keeps size out of the decision, so the cases using it test
    // the two frame counts alone.
    constexpr std::uint64_t large = 64 * kLeastCompactionGain;
    // At the mean frame size the obsolete share of the file is 61/161 of its bytes. Adding 60
    // before dividing by 61 rounds up, which gives the smallest file that reaches the gain; one
    // byte less falls short.
    constexpr std::uint64_t justEnough = (kLeastCompactionGain * 161 + 60) / 61;
    struct Case {
        std::size_t live, deleted;
        std::uint64_t fileBytes;
        bool compacts;
    } cases[] = {{100, 60, large, false},  {100, 61, large, true},  {406, 61, large, true},
                 {407, 61, large, false},  {500, 75, large, false}, {500, 76, large, true},
                 {0, 61, large, true},     {0, 60, large, false},
                 // 61 of 161 frames of a file of this size hold the least gain at the mean frame size
                 {100, 61, justEnough - 1, false}, {100, 61, justEnough, true},
                 {0, 61, kLeastCompactionGain - 1, false}, {0, 61, kLeastCompactionGain, true}};
    for (const Case& c : cases)
        EXPECT_EQ(defaultCompactionStrategy(c.live, c.deleted, c.fileBytes), c.compacts)
            << c.live << " live, " << c.deleted << " obsolete, " << c.fileBytes << " bytes";
}

// Puts `live` entries, then overwrites one of them `overwrites` times, one write each, every value
// of about 20 KB (or small numbers).
void fill(Box<Value>& box, int live, int overwrites, bool smallValues = false) {
    const auto valueOf = [&](int number) { return smallValues ? Value(number) : bulky(number); };
    std::vector<std::pair<Key, Value>> entries;
    for (int i = 0; i < live; ++i) entries.emplace_back("key" + std::to_string(i), valueOf(i));
    // A failed ASSERT in here returns from fill alone, and the calling test carries on with what
    // was written up to then.
    ASSERT_TRUE(box.putAll(std::move(entries)));
    // Each put leaves one obsolete frame behind, so the overwrites equal the obsolete count until
    // a rewrite. The last value is number -(overwrites - 1): 61 overwrites end with bulky(-60).
    for (int i = 0; i < overwrites; ++i) ASSERT_TRUE(box.put("key0", valueOf(-i)));
}

TEST_F(BoxTest, TheWriteThatMakesTheSixtyFirstObsoleteFrameCompactsToTheLiveFrames) {
    struct Case {
        int live, overwrites;
        std::size_t framesAfter;
    } cases[] = {{100, 60, 160}, {100, 61, 100}, {500, 75, 575}, {500, 76, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.live) + " live, " + std::to_string(c.overwrites) + " overwrites");
        const std::string name = "box" + std::to_string(c.live) + "x" + std::to_string(c.overwrites);
        auto box = open(name);
        fill(*box, c.live, c.overwrites);
        const auto frames = framesIn(file(name + ".borv"));
        EXPECT_EQ(frames.size(), c.framesAfter);
        EXPECT_EQ(box->deletedEntries(), c.framesAfter - c.live);
        // Every live frame's offset names its place in the rewritten file.
        std::int64_t offset = 0;
        std::map<std::string, std::int64_t> offsets;
        for (const Frame& frame : frames) {
            offsets[frame.key.asString()] = offset;
            offset += *frame.length;
        }
        for (const FramePtr& live : box->frames()) EXPECT_EQ(live->offset, offsets[live->key.asString()]);
        EXPECT_EQ(box->read("key0"), bulky(-(c.overwrites - 1)));
    }
}

TEST_F(BoxTest, ABoxOfSmallValuesCompactsOnlyOnceItsObsoleteFramesHoldTheLeastGain) {
    auto box = open();
    fill(*box, 100, 61, true);
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 161u) << "61 small obsolete frames win back too little";
    std::uintmax_t sizeBeforeTheRewrite = 0;
    // The bound on writes turns a rewrite that never comes into a failed check instead of an
    // endless loop.
    for (int write = 0; box->deletedEntries() > 0 && write < 100'000; ++write) {
        sizeBeforeTheRewrite = std::filesystem::file_size(file("notes.borv"));
        ASSERT_TRUE(box->put("key0", std::string(100, '.') + std::to_string(write)));
    }
    EXPECT_EQ(box->deletedEntries(), 0u) << "compacted in the end";
    // The size is taken just before the write that sets off the rewrite. It is already past the
    // least gain by then, because the obsolete frames alone must hold that much and the live
    // frames come on top.
    EXPECT_GE(sizeBeforeTheRewrite, kLeastCompactionGain);
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 100u);
}

TEST_F(BoxTest, AFailedAppendIsCutBackAndRolledBack) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    ASSERT_TRUE(box->put("k", "before"));
    const auto sizeBefore = std::filesystem::file_size(file("notes.borv"));
    RecordingListener listener;
    Subscription watch = box->watch(listener);

    // The batch both replaces "k" and adds "new", so the rollback has to restore one key and
    // remove the other. The 500 characters make the append clearly longer than what was there, so
    // a partial write would show in the file size.
    faulty->failNextWriteTo = "notes.borv";
    const Status failed = box->putAll({{"k", "lost"}, {"new", std::string(500, 'x')}});
    EXPECT_EQ(failed.kind(), Status::Kind::io);
    EXPECT_NE(failed.message().find("notes.borv"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), sizeBefore);
    EXPECT_EQ(box->read("k"), Value("before"));
    EXPECT_FALSE(box->containsKey("new"));
    events.runAll();
    // The keystore applies the batch and announces it before the append is known to have worked.
    // Listeners therefore hear two writes and then two events undoing them: "k" back to "before",
    // and "new" as deleted.
    ASSERT_EQ(listener.events.size(), 4u) << "two writes, then their compensations";
    EXPECT_EQ(listener.events[2], (BoxEvent{"k", "before", false}));
    EXPECT_TRUE(listener.events[3].deleted);

    ASSERT_TRUE(box->put("after", 1));
    // The append offset is rolled back together with the file. "after" sorts before "k", so it is
    // the front frame, and it must start exactly where the file ended before the failure.
    EXPECT_EQ(box->frames().front()->offset, static_cast<std::int64_t>(sizeBefore));
    box.reset();
    reopen();
    box = open();
    EXPECT_EQ(keysOf(*box), (std::vector<std::string>{"after", "k"}));
    EXPECT_TRUE(log.lines.empty()) << "nothing to recover";
}

// A text encoded on another thread is appended as a put of the same text: the same bytes in the
// file, the same value and event at once, the same after a restart; a failed append of it is cut
// back and rolled back as any other.
TEST_F(BoxTest, AnEncodedTextIsAppendedAsAPutOfTheSameText) {
    // The three texts cover a character of several bytes, a frame much larger than usual and an
    // empty string. The empty one comes last, so it is also the value that the failed append below
    // must restore.
    const std::string texts[] = {"Kehadiran \xe2\x9c\x93", std::string(200'000, 'x'), ""};
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto put = open("put");
    auto encoded = open("encoded");
    RecordingListener listener;
    Subscription watch = encoded->watch(listener, Key("k"));
    for (const std::string& text : texts) {
        // The optional gives the thread somewhere to put its result, as the write is built there
        // and moved into the box here. The join at the end of the statement guarantees that it is
        // filled before it is used.
        std::optional<EncodedWrite> write;
        std::thread([&] { write = EncodedWrite::ofText("k", text); }).join();
        ASSERT_TRUE(put->put("k", text));
        ASSERT_TRUE(encoded->putEncoded(std::move(*write)));
        EXPECT_EQ(encoded->read("k"), Value(text));
    }
    // Comparing whole files proves that both ways produce the same frames, not merely values that
    // read alike.
    EXPECT_EQ(test::readBytes(file("encoded.borv")), test::readBytes(file("put.borv")));
    events.runAll();
    ASSERT_EQ(listener.events.size(), std::size(texts));
    EXPECT_EQ(listener.events[1], (BoxEvent{"k", texts[1], false}));

    const auto sizeBefore = std::filesystem::file_size(file("encoded.borv"));
    faulty->failNextWriteTo = "encoded.borv";
    EXPECT_EQ(encoded->putEncoded(EncodedWrite::ofText("k", "lost")).kind(), Status::Kind::io);
    EXPECT_EQ(std::filesystem::file_size(file("encoded.borv")), sizeBefore);
    EXPECT_EQ(encoded->read("k"), Value(texts[2]));
    // 0xE9 opens a three-byte sequence that never continues, so this is not UTF-8. It is refused
    // while encoding, by an exception and not a status, before any box is involved.
    EXPECT_THROW(EncodedWrite::ofText("k", "caf\xe9"), BorvError);

    put.reset();
    encoded.reset();
    reopen();
    EXPECT_EQ(open("encoded")->read("k"), Value(texts[2]));
    EXPECT_TRUE(log.lines.empty()) << "nothing to recover";
}

// Disk space set aside on another thread for an append, through a reader of the box file,
// changes neither the file's size nor any of its bytes; the append that lands in it reads back,
// after a restart too, with nothing to recover.
TEST_F(BoxTest, RoomSetAsideForAnAppendLeavesTheFileAsItWas) {
    const auto diskBytes = [this] {
        struct stat status {};
        EXPECT_EQ(::stat(file("notes.borv").c_str(), &status), 0);
        // stat counts blocks in units of 512 bytes whatever the file system's own block size is.
        // That count shows space set aside past the end, which the file size does not.
        return std::int64_t{status.st_blocks} * 512;
    };
    const std::string before(100'000, 'x');
    const std::string after(100'000, 'y');
    auto box = open();
    ASSERT_TRUE(box->put("k", before));
    const auto bytes = test::readBytes(file("notes.borv"));
    const std::int64_t disk = diskBytes();
    std::optional<UnreadValues> held = box->fileValueOf(Key("k"));
    ASSERT_TRUE(held);
    // The room asked for is the length of the frame already stored. The text written next has the
    // same key and length, so its frame fits into that space.
    std::thread([&] { held->reserveAppend(held->entries().front().length); }).join();
    EXPECT_EQ(test::readBytes(file("notes.borv")), bytes);
    // Where the file system can set space aside at all; counted in whole blocks, the first of
    // them partly in use already.
    const int scratch = ::open(file("scratch").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(scratch, 0);
    // A trial on a scratch file finds out whether this file system supports the call. Where it
    // does not, the check on disk use is left out and the rest of the test still applies.
    const bool canReserve = ::fallocate(scratch, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
    ::close(scratch);
    if (canReserve)
        EXPECT_GT(diskBytes(), disk + std::int64_t{90'000}) << "the space is set aside past the end";

    ASSERT_TRUE(box->put("k", after));
    EXPECT_EQ(box->read("k"), Value(after));
    // Two frames, the old and the new one, show that the reserved space did not leave a gap
    // between them that reading would stumble over.
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 2u);
    held.reset();
    box.reset();
    reopen();
    EXPECT_EQ(open()->read("k"), Value(after));
    EXPECT_TRUE(log.lines.empty()) << "nothing to recover";
}

TEST_F(BoxTest, AFailedCompactionIsLoggedAndTheWriteStaysCommitted) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    faulty->failOpenOf = "notes.borvc";
    // The sixty-first overwrite calls for a rewrite, which cannot open its copy. Each put in fill
    // is asserted, so this also shows that the write itself still succeeds: its frame was appended
    // before the rewrite was tried.
    fill(*box, 100, 61);
    EXPECT_TRUE(log.containsText("Could not compact box \"notes\""));
    // No frame is lost or merged: 100 first writes and 61 overwrites are still there, and the last
    // of them is read back after the restart.
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 161u);
    box.reset();
    reopen();
    box = open();
    EXPECT_EQ(box->length(), 100u);
    EXPECT_EQ(box->read("key0"), bulky(-60));
}

// A flush leaves the box as it was and tells when the disk refuses it; a closed box refuses it.
TEST_F(BoxTest, AFlushKeepsTheBoxAsItIsAndReportsADiskThatRefusesIt) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", "alpha"}, {"b", 2}}));
    EXPECT_TRUE(box->flush());
    faulty->failSyncOf = "notes.borv";
    // A refused sync is reported without a rollback. The frames were appended earlier and stay
    // valid, so the values remain readable and also come back after the restart.
    const Status refused = box->flush();
    EXPECT_EQ(refused.kind(), Status::Kind::io);
    EXPECT_EQ(box->read("a"), Value("alpha")) << "nothing was undone";
    box->close();
    EXPECT_EQ(box->flush().toString(), "BorvError: Box has already been closed.");
    box.reset();
    reopen();
    EXPECT_EQ(keysOf(*open()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(BoxTest, AFailedRenameLeavesTheBoxFileAndRemovesTheCopy) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    // This failure comes later than a refused open: the copy is written in full and fails only
    // when it should take the box file's place. The box must then go on with the old file and its
    // old offsets.
    faulty->failRenameTo = "notes.borv";
    fill(*box, 100, 61);
    EXPECT_FALSE(std::filesystem::exists(file("notes.borvc")));
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 161u);
    ASSERT_TRUE(box->put("later", 1));
    // The box still appends to its original file: 100 + 61 frames and the new one make 162. The
    // obsolete count still calls for a rewrite after this put, and the write succeeds regardless.
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 162u);
}

// Past a megabyte a clear puts an empty file in the box file's place instead of cutting it, and the
// box reads so after a restart; a refused replacement is reported, the box empty and its file whole,
// as a refused cut is.
TEST_F(BoxTest, ALargeBoxFileClearedIsReplacedByAnEmptyOne) {
    // The refused round comes first and leaves its file whole, so the second round opens a box
    // that already has 60 entries. Writing them again makes 60 obsolete frames, one short of a
    // rewrite, and clear still counts 60 keys.
    for (const bool refused : {true, false}) {
        auto faulty = std::make_shared<test::FaultyFileSystem>();
        reopen(faulty);
        auto box = open();
        fill(*box, 60, 0);
        const auto size = std::filesystem::file_size(file("notes.borv"));
        // Sixty values of about 20 KB are some 1.2 MB, enough for the path that replaces the file.
        // The assertion guards the setup: were the limit raised, the test would otherwise quietly
        // check the truncating path.
        ASSERT_GE(size, StorageBackendVm::kReplacedWhenClearedFrom);
        faulty->failRenameTo = refused ? "notes.borv" : "";
        const auto removed = box->clear();
        EXPECT_EQ(box->length(), 0u) << refused;
        EXPECT_FALSE(std::filesystem::exists(file("notes.borvc"))) << refused;
        if (refused) {
            EXPECT_EQ(removed.status().kind(), Status::Kind::io);
            EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), size);
            continue;
        }
        ASSERT_TRUE(removed.isOk());
        EXPECT_EQ(*removed, 60u);
        EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), 0u);
        ASSERT_TRUE(box->put("z", 26));
        // The put has to reach the new file. A handle still open on the replaced one would accept
        // the write, but the frame would be gone after the restart below.
        EXPECT_EQ(box->frames().front()->offset, 0);
        box.reset();
        reopen();
        box = open();
        EXPECT_EQ(keysOf(*box), std::vector<std::string>{"z"});
        EXPECT_EQ(box->read("z"), Value(26));
    }
}

TEST_F(BoxTest, TypedBoxesReadTheirValueType) {
    auto texts = store->openBox<std::string>("texts");
    ASSERT_TRUE(texts.isOk());
    ASSERT_TRUE((*texts)->put("greeting", "hello"));
    EXPECT_EQ((*texts)->read("greeting"), std::optional<std::string>("hello"));
    EXPECT_EQ((*texts)->read("absent"), std::nullopt);
    EXPECT_EQ((*texts)->values(), (std::vector<std::optional<std::string>>{"hello"}));
    // putValue takes any Value and skips the box's own type, so the integer is stored. The
    // mismatch surfaces when read converts it to a string; an absent key, by contrast, gives an
    // empty optional and no exception.
    ASSERT_TRUE((*texts)->putValue("number", 5));
    EXPECT_THROW((*texts)->read("number"), std::bad_variant_access);
}

}  // namespace
}  // namespace box_test
}  // namespace borv
