// A value written to an open box is given back to the file once its frame is appended: every read
// after it must give what was written, as before, whatever happened to the file meanwhile.
#include "borvstore/box/box.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/binary_writer.h"
#include "borvstore/box/keystore.h"
#include "borvstore/faulty_file_system.h"
#include "borvstore/store_fixture.h"
#include "borvstore/test_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace borv {
namespace written_values_test {
namespace {

using test::framesIn;
using test::RecordingListener;
using test::Student;

// Only the name is stored, and read() makes a new Student on each call, so an equal pointer in the
// tests below means the very same instance, while an equal name alone may be a decoded copy.
struct StudentAdapter : TypeAdapter<Student> {
    int typeId() const override { return 40; }
    std::shared_ptr<Student> read(BinaryReader& reader) const override {
        return std::make_shared<Student>(reader.readString());
    }
    void write(BinaryWriter& writer, const Student& student) const override { writer.writeString(student.name); }
};

class WrittenValuesTest : public test::StoreFixture {
protected:
    WrittenValuesTest() { registerStudents(); }

    // reopen() must come first, because registerStudents() registers with whatever `store` points
    // to at that moment. The tests drop their box handle before calling this, so what they read
    // afterwards comes from the file.
    void restart() {
        reopen();
        registerStudents();
    }
    void registerStudents() { store->registerAdapter<Student>(std::make_shared<StudentAdapter>()); }
    std::shared_ptr<Student> student(const std::string& name) { return std::make_shared<Student>(name); }

    // The frame the box holds for the key now.
    static FramePtr frameOf(const Box<Value>& box, const std::string& key) {
        // Stops at the first match; a missing key gives nullptr. A caller that stores the result
        // holds the frame, which the test with many writes relies on.
        for (const FramePtr& frame : box.frames())
            if (frame->key == Key(key)) return frame;
        return nullptr;
    }
};

// `bytes` counts the text alone. The frame adds its key and 15 more bytes, so 60 characters under
// a key of 11 make 86 and are past the 64-byte limit.
Value text(std::size_t bytes, char fill = '.') { return Value(std::string(bytes, fill)); }

TEST_F(WrittenValuesTest, EachWrittenValueReadsAsWrittenAfterItLeftMemoryAndAfterARestart) {
    Map map{{"a", 1}, {"b", text(100)}};
    // The two cases with a computed length sit on either side of the limit. The subtracted numbers
    // are the rest of the frame, where 37 and 29 are the lengths of the keys themselves: 12
    // characters of text make 12 + 37 + 15 = 64 bytes, which is released, and 19 make 19 + 29 + 15
    // = 63, which stays. Renaming one of these keys means changing its number.
    const struct Case {
        const char* key;
        Value value;
        bool keptInMemory;  // a frame under 64 bytes stays
    } cases[] = {
        {"integer", 7, true},
        {"short text", "Aisyah", true},
        {"empty text", "", true},
        {"empty bytes", Bytes{}, true},
        {"null", Value(), true},
        {"text of 100 bytes", text(100), false},
        {"text of 1 MB", text(1 << 20, 'x'), false},
        {"bytes of 300", Bytes(300, 0xAB), false},
        {"list", List{ElementType::Any, {1, 2.5, text(80), Value()}}, false},
        {"map", map, false},
        {"text of exactly 64 bytes in its frame", text(64 - 4 - 2 - 37 - 1 - 4 - 4), false},
        {"text of 63 bytes in its frame", text(63 - 4 - 2 - 29 - 1 - 4 - 4), true},
    };
    auto box = open();
    for (const Case& c : cases) ASSERT_TRUE(box->put(c.key, c.value)) << c.key;
    for (const Case& c : cases) {
        const FramePtr frame = frameOf(*box, c.key);
        ASSERT_TRUE(frame) << c.key;
        // The two boundary keys match both conditions; "text of 100 bytes" has the prefix but not
        // the ending. This proves that the arithmetic in the table really gives 63 and 64.
        if (std::string(c.key).starts_with("text of ") && std::string(c.key).ends_with("in its frame"))
            EXPECT_EQ(*frame->length, c.keptInMemory ? 63u : 64u) << c.key;
        EXPECT_EQ(frame->unread, !c.keptInMemory) << c.key;
        EXPECT_EQ(frame->released, !c.keptInMemory) << c.key;
    }
    // These three loops depend on their order: the first read decodes released values from the
    // file, the second loop sees that their frames are no longer unread, and the last read is
    // answered from memory.
    for (const Case& c : cases) EXPECT_EQ(box->read(c.key), c.value) << c.key;
    for (const Case& c : cases) EXPECT_FALSE(frameOf(*box, c.key)->unread) << c.key << ": a read keeps what it decoded";
    for (const Case& c : cases) EXPECT_EQ(box->read(c.key), c.value) << c.key << ", read again";

    // Both keys were read just before, so this replaces values that are back in memory. After the
    // restart the new texts must win over the old list and map.
    ASSERT_TRUE(box->putAll({{"list", text(200, 'l')}, {"map", text(300, 'm')}}));
    box.reset();
    restart();
    box = open();
    for (const Case& c : cases) {
        const std::string key = c.key;
        const Value expected = key == "list" ? text(200, 'l') : key == "map" ? text(300, 'm') : c.value;
        EXPECT_EQ(box->read(key), expected) << key << " after a restart";
    }
}

// The file keeps whole milliseconds and integers as doubles; a value read again while the box is
// open is still the value written, and only a restart reads what the file alone holds.
TEST_F(WrittenValuesTest, WhatTheFileCannotKeepStillReadsAsWrittenUntilTheBoxCloses) {
    // 2^53 + 1 is the first positive integer a double cannot hold. It lies halfway between 2^53
    // and 2^53 + 2 and rounds to the even neighbour 2^53, hence `big - 1` after the restart.
    constexpr std::int64_t big = (std::int64_t{1} << 53) + 1;
    const auto at = [](std::int64_t micros) { return Value(std::make_shared<DateTime>(micros, true)); };
    // The text of 60 characters, or nine integers of eight bytes, brings each frame past 64 bytes,
    // so `released` depends here on the kind of value and not on its size. Times round down, so
    // -1'001 becomes -2'000, while durations lose their remainder towards zero, so -1'500 becomes
    // -1'000 and 2'001 becomes 2'000.
    const struct Case {
        const char* key;
        Value value;
        Value afterRestart;
        bool released;
    } cases[] = {
        {"date-time with microseconds", List{ElementType::Any, {at(1'717'243'200'000'123), text(60)}},
         List{ElementType::Any, {at(1'717'243'200'000'000), text(60)}}, true},
        {"before 1970", List{ElementType::Any, {at(-1'001), text(60)}}, List{ElementType::Any, {at(-2'000), text(60)}},
         true},
        {"local date-time", List{ElementType::Any, {Value(std::make_shared<DateTimeWithoutTZ>(5'000'999)), text(60)}},
         List{ElementType::Any, {Value(std::make_shared<DateTimeWithoutTZ>(5'000'000)), text(60)}}, true},
        {"durations either way",
         List{ElementType::Any,
              {Value(std::make_shared<Duration>(-1'500)), Value(std::make_shared<Duration>(2'001)), text(60)}},
         List{ElementType::Any,
              {Value(std::make_shared<Duration>(-1'000)), Value(std::make_shared<Duration>(2'000)), text(60)}},
         true},
        {"whole milliseconds among others",
         Map{{"a", at(3'000)}, {"b", at(4'007)}, {"c", at(5'000)}, {"text", text(60)}},
         Map{{"a", at(3'000)}, {"b", at(4'000)}, {"c", at(5'000)}, {"text", text(60)}}, true},
        {"integer past 2^53", List{ElementType::Any, {big, text(60)}}, List{ElementType::Any, {big - 1, text(60)}},
         false},
        {"integer list past 2^53", List{ElementType::Integer, {1, big, 2, 3, 4, 5, 6, 7, 8}},
         List{ElementType::Integer, {1, big - 1, 2, 3, 4, 5, 6, 7, 8}}, false},
    };
    auto box = open();
    for (const Case& c : cases) ASSERT_TRUE(box->put(c.key, c.value)) << c.key;
    // Values with sub-millisecond parts are released all the same, so the box has to keep those
    // parts outside the file. Integers past 2^53 stay in memory whole.
    for (const Case& c : cases) EXPECT_EQ(frameOf(*box, c.key)->released, c.released) << c.key;
    for (const Case& c : cases) EXPECT_EQ(box->read(c.key), c.value) << c.key;
    box.reset();
    restart();
    box = open();
    for (const Case& c : cases) EXPECT_EQ(box->read(c.key), c.afterRestart) << c.key << " after a restart";
}

TEST_F(WrittenValuesTest, OverwritesDeletionsAndBatchesReadTheirLatestValue) {
    auto box = open();
    ASSERT_TRUE(box->put("a", text(100, '1')));
    // This overwrites a released value that was not read, while the put of '3' below replaces one
    // that a read has brought back to memory.
    ASSERT_TRUE(box->put("a", text(100, '2')));
    EXPECT_EQ(box->read("a"), text(100, '2'));
    ASSERT_TRUE(box->put("a", text(100, '3')));
    EXPECT_EQ(box->read("a"), text(100, '3')) << "read after it was read and overwritten";

    ASSERT_TRUE(box->putAll({{"b", text(100, 'x')}, {"b", text(100, 'y')}, {"c", text(100, 'c')}}));
    EXPECT_EQ(box->read("b"), text(100, 'y')) << "the later frame of a batch wins";
    // The writes of the batch take effect before its deletions: `d` is written and deleted in the
    // same call and must end up absent.
    ASSERT_TRUE(box->writeAndDeleteAll({{"d", text(100, 'd')}}, {"c", "d"}));
    EXPECT_FALSE(box->containsKey("c"));
    EXPECT_FALSE(box->containsKey("d"));
    EXPECT_EQ(box->read("d"), std::nullopt);
    ASSERT_TRUE(box->deleteKey("a"));
    EXPECT_EQ(box->read("a"), std::nullopt);
    ASSERT_TRUE(box->put("a", text(100, '4')));
    EXPECT_EQ(box->read("a"), text(100, '4'));
    EXPECT_EQ(test::entriesOf(*box),
              (std::vector<std::pair<std::string, Value>>{{"a", text(100, '4')}, {"b", text(100, 'y')}}));
}

// Values written after the box file was mapped for reading lie past the mapping: each is read
// with a call of its own until the file has grown well past it, and then from a new mapping.
TEST_F(WrittenValuesTest, ValuesReadWhileTheFileGrowsReadAsWritten) {
    // Both the leading number and the length depend on n, so a read at a wrong offset, or of
    // another key's frame, cannot pass as right.
    const auto value = [](int n) { return Value(std::to_string(n) + std::string(20'000 + n, 'v')); };
    auto box = open();
    for (int n = 0; n < 400; ++n) {  // about 8 MB: past every mapping made on the way
        const std::string key = "k" + std::to_string(n);
        ASSERT_TRUE(box->put(key, value(n))) << n;
        // Even values are read right after their write, odd ones first nine writes later.
        if (n % 2 == 0) ASSERT_EQ(box->read(key), value(n)) << n;
        // True for n = 10, 12 and so on up to 398, which reads k1, k3 and so on up to k389, nine
        // writes after each was written. The odd keys from k391 on are first read in the loop at
        // the end.
        if (n >= 9 && (n - 9) % 2 == 1) {
            const std::string earlier = "k" + std::to_string(n - 9);
            // Without this check the read might be answered from memory and would say nothing
            // about reading past the mapping.
            ASSERT_TRUE(frameOf(*box, earlier)->unread) << earlier;
            ASSERT_EQ(box->read(earlier), value(n - 9)) << earlier;
        }
    }
    for (int n = 0; n < 400; ++n) EXPECT_EQ(box->read("k" + std::to_string(n)), value(n)) << n;
}

TEST_F(WrittenValuesTest, ReleasedValuesFollowTheirFramesThroughACompactionAndARestart) {
    const auto bulky = [](int n) { return Value(std::to_string(n) + std::string(20'000, '.')); };
    auto box = open();
    ASSERT_TRUE(box->putAll({{"kept", text(500, 'k')}, {"late", text(700, 'l')}}));
    // Reading `late` brings it back into memory before it is overwritten, while `kept` is left
    // unread, so the compaction meets keys with both histories.
    EXPECT_EQ(box->read("late"), text(700, 'l'));
    ASSERT_TRUE(box->put("late", text(800, 'L')));
    // The sixty-first obsolete frame rewrites the file with the live frames, at new offsets.
    for (int round = 0; round < 70; ++round) ASSERT_TRUE(box->put("often", bulky(round)));
    // Without a compaction the file would hold 73 frames: two from the batch, one for the second
    // `late` and 70 for `often`. The old `late` counts as obsolete too, so round 60 makes the
    // sixty-first; the three live frames and the nine rounds after it leave about twelve.
    ASSERT_LT(framesIn(file("notes.borv")).size(), 20u) << "the file was compacted";
    // The value of `kept` is still in the file alone, so its frame must have taken over the new
    // offset, or the read below would look in the wrong place.
    EXPECT_TRUE(frameOf(*box, "kept")->unread);
    EXPECT_EQ(box->read("kept"), text(500, 'k')) << "read from the rewritten file";
    EXPECT_EQ(box->read("late"), text(800, 'L'));
    EXPECT_EQ(box->read("often"), bulky(69));
    ASSERT_TRUE(box->put("after", text(90, 'a')));
    EXPECT_EQ(box->read("after"), text(90, 'a')) << "appended to the rewritten file";

    box.reset();
    restart();
    box = open();
    EXPECT_EQ(test::entriesOf(*box), (std::vector<std::pair<std::string, Value>>{{"after", text(90, 'a')},
                                                                               {"kept", text(500, 'k')},
                                                                               {"late", text(800, 'L')},
                                                                               {"often", bulky(69)}}));
}

// Past a few hundred writes the box keeps its released frames as compact entries: whatever order
// the keys come in, overwritten and deleted, every read gives the latest value, a frame held
// elsewhere stays that frame, and so through a compaction and a restart.
TEST_F(WrittenValuesTest, ManyWrittenValuesReadAsWrittenOnceTheyLeaveTheirFrameObjects) {
    std::map<std::string, Value> expected;
    auto box = open();
    FramePtr held;
    for (int n = 0; n < 3'000; ++n) {
        // 7'919 shares no factor with 1'500, so each run of 1'500 rounds visits each key once in a
        // scattered order, and the whole loop visits each twice.
        const std::string key = "k" + std::to_string((n * 7'919) % 1'500);
        if (n % 11 == 10) {
            // In the first 1'500 rounds no key comes up a second time, so deletions such as the
            // one at n = 10 meet an absent key. deleteKey() must report success for those as well.
            ASSERT_TRUE(box->deleteKey(key));
            expected.erase(key);
            continue;
        }
        const Value value = text(70 + n % 50, static_cast<char>('a' + n % 26));
        // Texts of 70 to 119 characters put each of these frames past the 64-byte limit. The
        // integer keys 0 to 699 share the batches, so the box holds both kinds of key at once.
        ASSERT_TRUE(box->putAll({{key, value}, {static_cast<std::uint32_t>(n % 700), value}}));
        expected[key] = value;
        // Round 2'700 is not a deletion (2'700 % 11 is 5), and its key k300 does not come up again
        // before the loop ends, so the held frame stays the current one for that key.
        if (n == 2'700) held = frameOf(*box, key);
        if (n % 500 == 0) ASSERT_EQ(box->read(key), value) << key;
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(frameOf(*box, held->key.asString()), held) << "held elsewhere, a frame stays that frame";
    const auto check = [&](const char* when) {
        std::vector<std::pair<std::string, Value>> strings;
        for (auto& entry : test::entriesOf(*box))
            if (entry.first.starts_with("k")) strings.push_back(entry);
        EXPECT_EQ(strings, (std::vector<std::pair<std::string, Value>>(expected.begin(), expected.end()))) << when;
        // The integer keys are not deleted, and the rounds write all 700 of them, hence the
        // constant.
        EXPECT_EQ(box->length(), expected.size() + 700) << when;
        // 2'799 is the last round with n % 700 == 699, and since 2'799 % 11 is 5 it did write: 70
        // + 49 = 119 characters of 'r'.
        EXPECT_EQ(box->read(699u), text(70 + 2'799 % 50, static_cast<char>('a' + 2'799 % 26))) << when;
    };
    check("written");
    ASSERT_TRUE(box->compact());
    check("compacted");
    box.reset();
    held.reset();
    restart();
    box = open();
    check("after a restart");
}

TEST_F(WrittenValuesTest, AStoredObjectHeldElsewhereIsHandedOutAsThatVeryInstance) {
    auto students = store->openBox<Student>("students");
    ASSERT_TRUE(students.isOk());
    Box<Student>& box = **students;
    // Eighty characters push each student's frame past the 64-byte limit, so that it is released
    // once written.
    const std::string longName(80, 'n');

    auto aisyah = student("Aisyah " + longName);
    ASSERT_TRUE(box.put("a", aisyah));
    ASSERT_TRUE(box.frames().front()->released);
    EXPECT_EQ(box.read("a"), aisyah) << "the writer still holds it";
    ASSERT_TRUE(box.put("b", student("Badrul " + longName)));
    const auto badrul = box.read("b");
    ASSERT_TRUE(badrul);
    EXPECT_EQ(badrul->name, "Badrul " + longName) << "decoded from the file: nobody held it";
    EXPECT_TRUE(badrul->isInBox());
    EXPECT_EQ(badrul->key(), std::optional<Key>("b"));
    EXPECT_EQ(box.read("b"), badrul) << "a read keeps what it decoded";
    ASSERT_TRUE(box.put("g", student("Gopal " + longName)));
    // `g` is both the newest and the greatest key, so back() is its frame. Its student was a
    // temporary, so nothing outside the box keeps the object alive after the release.
    EXPECT_TRUE(box.frames().back()->releasedObject.expired()) << "an object nobody else held is not remembered";

    // A held instance changed in place is what the key reads, as when the box kept it.
    auto chong = student("Chong " + longName);
    ASSERT_TRUE(box.put("c", chong));
    // The file still holds the old name, so a read that decoded it would give another instance
    // with that name. The held one must be found through its frame instead.
    chong->name = "changed in place";
    EXPECT_EQ(box.read("c"), chong);
    chong.reset();

    // Replaced or deleted while held elsewhere, the instance leaves the box.
    auto dina = student("Dina " + longName);
    ASSERT_TRUE(box.put("d", dina));
    // This put has to reach the first instance although its frame was released: `dina` must lose
    // its tie to the box, and the put under `f` further down relies on that.
    ASSERT_TRUE(box.put("d", student("Dina again " + longName)));
    EXPECT_FALSE(dina->isInBox());
    EXPECT_EQ(box.read("d")->name, "Dina again " + longName);
    auto elena = student("Elena " + longName);
    ASSERT_TRUE(box.put("e", elena));
    ASSERT_TRUE(box.deleteKey("e"));
    EXPECT_FALSE(elena->isInBox());
    ASSERT_TRUE(box.put("f", dina)) << "an instance that left the box may go in under another key";
    EXPECT_EQ(box.read("f"), dina);
}

// A value read once is what a read gives, but the box keeps nothing of it: released after its
// write, unread since the open, or in memory, each frame stays as it was.
TEST_F(WrittenValuesTest, AValueReadOnceIsWhatAReadGivesAndStaysInTheFile) {
    auto box = open();
    // Written before the restart so that the box finds it unread at the open, unlike `written`,
    // which is released by a put after it.
    ASSERT_TRUE(box->put("opened", text(100, 'o')));
    box.reset();
    restart();
    box = open();
    ASSERT_TRUE(box->putAll({{"written", text(100, 'w')}, {"short", "Aisyah"}}));
    const struct Case {
        const char* key;
        Value value;
        bool unread;  // before and after the read once
    } cases[] = {
        {"opened", text(100, 'o'), true},
        {"written", text(100, 'w'), true},
        {"short", "Aisyah", false},
    };
    for (const Case& c : cases) {
        const FramePtr frame = frameOf(*box, c.key);
        ASSERT_TRUE(frame) << c.key;
        ASSERT_EQ(frame->unread, c.unread) << c.key;
        EXPECT_EQ(box->readOnce(frame), c.value) << c.key;
        // This has to be checked before the plain read below, since read() keeps what it decodes
        // and clears the flag.
        EXPECT_EQ(frame->unread, c.unread) << c.key << ": nothing kept";
        EXPECT_EQ(box->read(c.key), c.value) << c.key << ", read after";
    }

    auto students = store->openBox<Student>("students");
    ASSERT_TRUE(students.isOk());
    Box<Student>& held = **students;
    const auto aisyah = student("Aisyah " + std::string(80, 'n'));
    ASSERT_TRUE(held.put("a", aisyah));
    ASSERT_TRUE(held.put("b", student("Badrul " + std::string(80, 'n'))));
    EXPECT_EQ(held.readOnce(held.frames().front()), aisyah) << "an instance held elsewhere is that very one";
    const auto badrul = held.readOnce(held.frames().back());
    ASSERT_TRUE(badrul);
    EXPECT_EQ(badrul->name, "Badrul " + std::string(80, 'n'));
    EXPECT_FALSE(badrul->isInBox());
    EXPECT_TRUE(held.frames().back()->unread);
    // `badrul` is still alive here, so different pointers show that readOnce() does not leave its
    // instance for later reads to find, as read() does.
    EXPECT_NE(held.read("b"), badrul) << "a later read decodes its own";
}

// A value written, given back to the file and read again goes back to the file once the box has
// been written to enough for a settle (Keystore::settle), and reads as written after it: its
// sub-millisecond parts kept, a stored object held elsewhere handed out as that very instance.
TEST_F(WrittenValuesTest, ValuesReadBackGoBackToTheFileAsTheBoxIsWrittenAndStillReadAsWritten) {
    const Value precise = List{ElementType::Any, {Value(std::make_shared<DateTime>(1'717'243'200'000'123, true)), text(60)}};
    auto box = open();
    ASSERT_TRUE(box->putAll({{"precise", precise}, {"plain", text(100, 'p')}}));
    auto students = store->openBox<Student>("students");
    ASSERT_TRUE(students.isOk());
    Box<Student>& held = **students;
    ASSERT_TRUE(held.put("b", student("Badrul " + std::string(80, 'n'))));
    const auto badrul = held.read("b");
    for (const char* key : {"precise", "plain"}) {
        EXPECT_EQ(box->read(key), key == std::string("plain") ? text(100, 'p') : precise) << key;
        EXPECT_FALSE(frameOf(*box, key)->unread) << key << ": a read keeps what it decoded";
    }

    // The settle depends on writes to the box itself, so each round writes to both boxes. Taking
    // the count from kSettleFrom keeps the test in step with a changed threshold.
    for (std::size_t n = 0; n < Keystore::kSettleFrom; ++n) {
        ASSERT_TRUE(box->put("filler " + std::to_string(n), text(80)));
        ASSERT_TRUE(held.put("filler " + std::to_string(n), student("Filler " + std::string(80, 'f'))));
    }
    for (const char* key : {"precise", "plain"}) EXPECT_TRUE(frameOf(*box, key)->unread) << key << ": back in the file";
    // The file holds the time to the millisecond, so the 123 microseconds must have survived both
    // the earlier read and the second release.
    EXPECT_EQ(box->read("precise"), precise);
    EXPECT_EQ(box->read("plain"), text(100, 'p'));
    EXPECT_TRUE(held.frames().front()->unread);
    EXPECT_EQ(held.read("b"), badrul) << "held elsewhere, it is that very instance";
    EXPECT_TRUE(badrul->isInBox());
    box.reset();
    restart();
    box = open();
    // `precise` is not compared here, because its 123 microseconds do not outlast the restart.
    EXPECT_EQ(box->read("plain"), text(100, 'p')) << "after a restart";
}

// Values given back after their write are not handed to other threads: they are read where they
// are asked for, mostly at once.
TEST_F(WrittenValuesTest, OnlyValuesUnreadSinceTheOpenAreDealtToOtherThreads) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", text(100, 'a')}, {"b", text(100, 'b')}}));
    box.reset();
    restart();
    box = open();
    // `c` is new and `b` replaces a frame unread since the open, which leaves `a` as the single
    // value to deal out.
    ASSERT_TRUE(box->putAll({{"c", text(100, 'c')}, {"b", text(100, 'B')}}));
    ASSERT_TRUE(frameOf(*box, "c")->released);
    const UnreadValues unread = box->unreadValues();
    ASSERT_EQ(unread.entries().size(), 1u);
    EXPECT_EQ(unread.key(unread.entries()[0]), Key("a"));
    EXPECT_EQ(test::entriesOf(*box),
              (std::vector<std::pair<std::string, Value>>{{"a", text(100, 'a')}, {"b", text(100, 'B')}, {"c", text(100, 'c')}}));
}

TEST_F(WrittenValuesTest, EventsOfRemovedReleasedValuesCarryThoseValues) {
    auto box = open();
    ASSERT_TRUE(box->putAll({{"a", text(100, 'a')}, {"b", text(100, 'b')}, {"c", text(100, 'c')}}));
    RecordingListener listener;
    // Watching starts after the first batch, so its three writes are not among the expected
    // events.
    Subscription watch = box->watch(listener);
    ASSERT_TRUE(box->deleteKey("a"));
    ASSERT_TRUE(box->put("b", text(100, 'B')));
    // `b` and `c` are reported as deleted together with their values, although those were
    // released, so the box has to get them before their frames are gone.
    ASSERT_TRUE(box->clear().isOk());
    events.runAll();
    EXPECT_EQ(listener.events, (std::vector<BoxEvent>{{"a", text(100, 'a'), true},
                                                      {"b", text(100, 'B'), false},
                                                      {"b", text(100, 'B'), true},
                                                      {"c", text(100, 'c'), true}}));
}

TEST_F(WrittenValuesTest, AFailedAppendRestoresTheReleasedValueBeforeIt) {
    auto faulty = std::make_shared<test::FaultyFileSystem>();
    reopen(faulty);
    auto box = open();
    ASSERT_TRUE(box->put("k", text(100, 'b')));
    ASSERT_TRUE(frameOf(*box, "k")->released);
    RecordingListener listener;
    Subscription watch = box->watch(listener);

    faulty->failNextWriteTo = "notes.borv";
    // The batch fails as a whole. Going back to the old `k` means going back to a released frame,
    // whose value the next line still reads, since the fault hits one write and no reads.
    EXPECT_FALSE(box->putAll({{"k", text(100, 'l')}, {"new", text(100, 'n')}}));
    EXPECT_EQ(box->read("k"), text(100, 'b'));
    EXPECT_FALSE(box->containsKey("new"));
    events.runAll();
    ASSERT_EQ(listener.events.size(), 4u) << "two writes, then their compensations";
    // The compensation for an overwritten key is a write of its old value, not a deletion, so a
    // listener ends up with what the box holds.
    EXPECT_EQ(listener.events[2], (BoxEvent{"k", text(100, 'b'), false}));

    // Reads fail from here until the name is cleared, while the put still succeeds. The read must
    // throw and not give an empty result, which would look like an absent key.
    faulty->failReadsOf = "notes.borv";
    ASSERT_TRUE(box->put("gone", text(100, 'g')));
    EXPECT_THROW((void)box->read("gone"), IoError) << "a released value cannot be read without its file";
    faulty->failReadsOf.clear();
    EXPECT_EQ(box->read("gone"), text(100, 'g')) << "and reads once the file can be read again";
}

}  // namespace
}  // namespace written_values_test
}  // namespace borv
