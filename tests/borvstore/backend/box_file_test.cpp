/*
 * Checks what opening a box does with the files it finds: the box file itself, a compaction file,
 * a lock file, and the side files for bytes that could not be used. The tests write raw bytes into
 * the folder, open the box, and compare contents, files and log with what is expected, often
 * opening a second time to show that a repair is done once. Two kinds of bad frame are kept apart
 * throughout. One whose length or CRC is wrong starts a recovery, while one with a matching CRC
 * that cannot be decoded is dealt with alone. Tests that reopen the store release the box first.
 */
#include "borvstore/backend/lock_props.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/io/file_system.h"
#include "borvstore/store_fixture.h"
#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace borv {
namespace box_file_test {
namespace {

using test::framesIn;
using test::readBytes;
using test::writeBytes;

// Builds box files byte by byte from frames made by the store's own writer, so that a test can
// spoil a chosen byte and still have correct frames around it.
class BoxFileTest : public test::StoreFixture {
protected:
    // The bytes of one write frame, as the box would append it.
    std::vector<std::uint8_t> frameBytes(const Key& key, const Value& value) {
        // The vector returned holds a copy, so a test can change the bytes freely after the writer
        // is gone.
        BinaryWriterImpl writer(*store);
        writer.writeFrame(Frame::write(key, value));
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }
    // The frames follow one another without a gap, in the given order. The order counts, because
    // for a repeated key the later frame is the valid one.
    std::vector<std::uint8_t> framesBytes(const std::vector<std::pair<Key, Value>>& entries) {
        std::vector<std::uint8_t> all;
        for (const auto& [key, value] : entries) {
            const auto bytes = frameBytes(key, value);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }
    static std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
};

// The file holds k1 to k10 with the fourth spoiled. The six frames behind it must be found again,
// whether or not the damaged frame's length still leads to them.
TEST_F(BoxFileTest, ADamagedFrameInTheMiddleLosesOnlyItselfAndKeepsItsBytesAside) {
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>& frame);
    } cases[] = {
        {"one flipped byte", [](std::vector<std::uint8_t>& frame) { frame[9] ^= 0x20; }},
        {"a length field of 7", [](std::vector<std::uint8_t>& frame) { frame[0] = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a box name of its own, so the side file of the first cannot be taken for
        // that of the second.
        const std::string name = c.name[0] == 'o' ? "flipped" : "length";
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> fourth;
        for (int i = 1; i <= 10; ++i) {
            auto frame = frameBytes("k" + std::to_string(i), "value " + std::to_string(i));
            if (i == 4) {
                c.damage(frame);
                fourth = frame;
            }
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        // Works because the first four frames are equally long, with one digit in both key and
        // value. The longer k10 comes after the damage.
        const auto damagedAt = 3 * fourth.size();
        writeBytes(file(name + ".borv"), bytes);

        auto box = open(name);
        EXPECT_EQ(box->length(), 9u);
        EXPECT_FALSE(box->containsKey("k4"));
        for (int i : {1, 2, 3, 5, 10}) EXPECT_EQ(box->read("k" + std::to_string(i)), Value("value " + std::to_string(i)));
        // What is kept aside is the whole rest of the file from the damage on, including the six
        // good frames, as it was before the repair.
        const std::vector<std::uint8_t> fromTheDamage(bytes.begin() + static_cast<std::ptrdiff_t>(damagedAt), bytes.end());
        EXPECT_EQ(readBytes(file(name + ".damaged")), fromTheDamage);
        EXPECT_EQ(log.count("Recovering corrupted box."), 1u);
        // The loss reported is the damaged frame alone, not the whole stretch that was kept aside.
        EXPECT_TRUE(log.containsText(std::to_string(fourth.size()) + " bytes were lost and 6 later frames were recovered"));
        // The repaired file closes the gap: k5 moves up to index 3 and k10 to index 8.
        const auto rewritten = framesIn(file(name + ".borv"));
        ASSERT_EQ(rewritten.size(), 9u);
        EXPECT_EQ(rewritten[3].key, Key("k5"));
        EXPECT_EQ(rewritten[8].key, Key("k10"));

        // The second open must find an intact file. If the repair had not reached the file, it
        // would be made again here, with a log message and perhaps other bytes.
        const auto boxBytes = readBytes(file(name + ".borv"));
        box.reset();
        reopen();
        // Drops the messages of the first open, so that an empty log speaks for the second.
        log.lines.clear();
        box = open(name);
        EXPECT_EQ(box->length(), 9u);
        EXPECT_EQ(readBytes(file(name + ".borv")), boxBytes) << "a second open changes nothing";
        EXPECT_EQ(readBytes(file(name + ".damaged")), fromTheDamage);
        EXPECT_TRUE(log.lines.empty());
        ASSERT_TRUE(box->put("k11", 11));
        EXPECT_EQ(framesIn(file(name + ".borv")).size(), 10u) << "appends go on after the repaired file";
    }
}

// Nothing follows the bad frame, so cutting the file at its start is enough and the three frames
// before it stay where they are.
TEST_F(BoxFileTest, ADamagedLastFrameIsCutAndKeptAside) {
    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}, {"b", 2}, {"c", 3}});
    const auto endOfThird = bytes.size();
    std::vector<std::uint8_t> damaged = frameBytes("d", 4);
    // The last byte is part of the CRC. The frame is complete but does not match its checksum,
    // which is why it is kept aside, unlike a frame that was cut short.
    damaged.back() ^= 0xFF;
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 3u);
    EXPECT_EQ(box->read("c"), Value(3));
    EXPECT_EQ(log.count("Recovering corrupted box."), 1u);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), endOfThird);
    EXPECT_EQ(readBytes(file("notes.damaged")), damaged);

    ASSERT_TRUE(box->put("g", 7));
    // The offset the box remembers and the end of the file must agree after the cut, or later
    // reads would look in the wrong place.
    EXPECT_EQ(box->frames().back()->offset, static_cast<std::int64_t>(endOfThird));
    const auto frames = framesIn(file("notes.borv"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3].key, Key("g"));
}

// The length field of "b" promises ten bytes more than the file has. This is what a write stopped
// halfway leaves behind.
TEST_F(BoxFileTest, ALastFrameCutShortIsDroppedAndTheNextAppendLandsWhereItBegan) {
    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}, {"b", std::string(100, 'b')}});
    // The file has to end after the first frame: no part of the incomplete second one may stay in
    // front of later appends.
    const auto goodEnd = frameBytes("a", 1).size();
    bytes.resize(bytes.size() - 10);
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 1u);
    EXPECT_EQ(log.count("Recovering corrupted box."), 1u);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), goodEnd);
    EXPECT_FALSE(std::filesystem::exists(file("notes.damaged"))) << "an interrupted write is not kept";
}

// An intact frame (its CRC matches) of these bytes after the length field.
std::vector<std::uint8_t> intactFrame(std::vector<std::uint8_t> body) {
    // Room for the length, which is filled in once the size is known.
    std::vector<std::uint8_t> frame(4);
    frame.insert(frame.end(), body.begin(), body.end());
    // The length counts itself and the CRC: a body of 4 bytes gives 4 + 4 + 4 = 12.
    const auto length = static_cast<std::uint32_t>(frame.size() + 4);
    std::memcpy(frame.data(), &length, 4);
    // Computed after the length is in place, since the checksum covers the length field as well as
    // the body.
    const std::uint32_t crc = Crc32::compute(frame.data(), frame.size());
    frame.resize(frame.size() + 4);
    std::memcpy(frame.data() + frame.size() - 4, &crc, 4);
    return frame;
}

// An intact frame with a string key and the given value bytes.
std::vector<std::uint8_t> craftedFrame(const std::string& key, const std::vector<std::uint8_t>& value) {
    // Key type 1 is a string, followed by its size in one byte, so this helper is for keys of at
    // most 255 bytes.
    std::vector<std::uint8_t> body{1, static_cast<std::uint8_t>(key.size())};
    body.insert(body.end(), key.begin(), key.end());
    body.insert(body.end(), value.begin(), value.end());
    return intactFrame(std::move(body));
}

// The value's eight bytes as they lie in memory, ready to follow a type byte.
std::vector<std::uint8_t> doubleBytes(double value) {
    std::vector<std::uint8_t> bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// The frame is whole and its CRC matches, so this is not damage: it goes to the .skipped file, no
// recovery is logged, and the frames around it are read as usual.
TEST_F(BoxFileTest, AFrameWhoseKeyCannotBeDecodedIsSkippedKeptAsideAndLogged) {
    // Key type 2 does not exist.
    const std::vector<std::uint8_t> alien = intactFrame({2, 'x', 3, 1});
    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}});
    bytes.insert(bytes.end(), alien.begin(), alien.end());
    const auto tail = framesBytes({{"b", 2}});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 2u);
    EXPECT_EQ(box->read("b"), Value(2));
    EXPECT_EQ(readBytes(file("notes.skipped")), alien);
    // The bad frame comes right after "a", so its offset is the size of that first frame.
    EXPECT_TRUE(log.containsText("cannot be read (offset " + std::to_string(frameBytes("a", 1).size())));
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 2u) << "the skipped frame is no longer in the box file";
    EXPECT_EQ(log.count("Recovering corrupted box."), 0u);

    // A second open would add the same bytes to the side file again if the frame were still in the
    // box file.
    box.reset();
    reopen();
    box = open();
    EXPECT_EQ(readBytes(file("notes.skipped")), alien) << "kept once";
}

// Here the key is readable, so the entry exists and counts towards the length. The failure comes
// when its value is read, and no other key suffers from it.
TEST_F(BoxFileTest, AValueThatCannotBeDecodedFailsItsReadsAndStaysInTheFileAsItIs) {
    std::vector<std::uint8_t> nested;
    // Each level adds five bytes, a list with a count of 1, which makes 300,001 bytes with the
    // innermost value. The reader has to stop at its depth limit instead of following all the
    // levels.
    for (int level = 0; level < 60000; ++level) nested.insert(nested.end(), {0x0A, 1, 0, 0, 0});
    nested.push_back(0);
    std::vector<std::uint8_t> duration = {20};
    // 1e18 ms are 1e21 microseconds, while a signed 64-bit number ends at about 9.2e18.
    const auto milliseconds = doubleBytes(1e18);
    duration.insert(duration.end(), milliseconds.begin(), milliseconds.end());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> value;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a type id no adapter serves", {250, 9, 9}, "unknown typeId: 250"},
        {"60000 nested lists", nested, "A value nests deeper than 512 levels."},
        {"a duration of 1e18 ms", duration, "does not fit in 64-bit microseconds."},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "bad" + std::to_string(++index);
        const auto bad = craftedFrame("bad", c.value);
        // An older frame of the same key is perfectly readable. The read must still fail, because
        // falling back to "old value" would pass off outdated data as current.
        std::vector<std::uint8_t> bytes = framesBytes({{"before", 1}, {"bad", "old value"}});
        bytes.insert(bytes.end(), bad.begin(), bad.end());
        const auto after = framesBytes({{"after", 2}});
        bytes.insert(bytes.end(), after.begin(), after.end());
        writeBytes(file(name + ".borv"), bytes);

        auto box = open(name);
        EXPECT_EQ(box->length(), 3u);
        EXPECT_EQ(box->read("before"), Value(1));
        EXPECT_EQ(box->read("after"), Value(2));
        // The second attempt shows that a failed read leaves nothing behind that would make the
        // next one succeed or fail differently.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                (void)box->read("bad");
                ADD_FAILURE() << "the newest frame of the key cannot be decoded";
            } catch (const std::exception& error) {
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            }
        }
        // Compacting writes the file anew. The frame that cannot be decoded has to be carried over
        // as bytes, or the value would be gone for a program that knows its type.
        ASSERT_TRUE(box->put("later", 3));
        ASSERT_TRUE(box->compact());
        box.reset();
        reopen();
        box = open(name);
        EXPECT_THROW((void)box->read("bad"), std::exception) << "its bytes are kept as they were";
        EXPECT_EQ(box->read("later"), Value(3));
        EXPECT_FALSE(std::filesystem::exists(file(name + ".skipped")));
    }
}

// A file mapped through one handle (for a read of every frame, or for reading values) is seen so
// through every other handle of the same file, under another name too, for as long as a mapping
// of it lives: the store must not cut it shorter then. (A file read whole is mapped from 16 KiB.)
TEST_F(BoxFileTest, AFileIsSeenMappedThroughEveryHandleWhileAMappingOfItLives) {
    const auto files = posixFileSystem();
    // 20,000 letters lift this file over 16 KiB, so readAll() maps it. The other file stays far
    // below that.
    writeBytes(file("mapped.borv"), framesBytes({{"a", 1}, {"b", std::string(20'000, 'b')}}));
    writeBytes(file("other.borv"), framesBytes({{"a", 1}}));
    const auto mapping = files->open(file("mapped.borv"), false);
    const auto other = files->open(file("other.borv"), false);
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "readAll" : "map");
        std::unique_ptr<FileBytes> mapped = whole ? mapping->readAll() : mapping->map();
        ASSERT_TRUE(mapped);
        // A second name for the same file. A check that went by path would miss the mapping; it
        // has to go by the file itself.
        std::filesystem::create_hard_link(file("mapped.borv"), file("linked.borv"));
        const auto linked = files->open(file("linked.borv"), false);
        EXPECT_TRUE(mapping->mappedInMemory());
        EXPECT_TRUE(linked->mappedInMemory());
        EXPECT_FALSE(other->mappedInMemory());
        // Ends the mapping while all the handles stay open: it is the mapping that counts, not the
        // open handle.
        mapped.reset();
        EXPECT_FALSE(linked->mappedInMemory());
        EXPECT_FALSE(mapping->mappedInMemory());
        // The next round creates the link again, which fails if the name is still taken.
        std::filesystem::remove(file("linked.borv"));
    }
    const std::unique_ptr<FileBytes> small = other->readAll();
    EXPECT_FALSE(other->mappedInMemory()) << "a small file is read, not mapped";
    EXPECT_EQ(std::vector<std::uint8_t>(small->bytes().begin(), small->bytes().end()), framesBytes({{"a", 1}}));
}

// With both files present the box file is the valid one. The entry "stale" must neither replace
// its contents nor be merged into them.
TEST_F(BoxFileTest, ALeftoverCompactionFileBesideTheBoxFileIsDeleted) {
    writeBytes(file("notes.borv"), framesBytes({{"a", 1}}));
    writeBytes(file("notes.borvc"), framesBytes({{"stale", 0}}));
    auto box = open();
    EXPECT_FALSE(std::filesystem::exists(file("notes.borvc")));
    EXPECT_EQ(box->length(), 1u);
    EXPECT_TRUE(box->containsKey("a"));
}

// With no box file beside it, the compaction file is the sole copy of the data. It becomes the box
// file, and deleting it as a leftover would lose both entries.
TEST_F(BoxFileTest, AnOnlyCompactionFileIsRestored) {
    writeBytes(file("notes.borvc"), framesBytes({{"a", 1}, {"b", 2}}));
    auto box = open();
    EXPECT_EQ(log.count("Restoring compacted file."), 1u);
    EXPECT_FALSE(std::filesystem::exists(file("notes.borvc")));
    EXPECT_EQ(box->length(), 2u);
}

TEST_F(BoxFileTest, NoFileGivesAnEmptyBoxFile) {
    auto box = open();
    EXPECT_EQ(box->length(), 0u);
    EXPECT_TRUE(std::filesystem::exists(file("notes.borv")));
    EXPECT_EQ(text(readBytes(file("notes.lock"))), "{\"isolated\":false}");
}

// A warning needs a JSON object whose value is exactly true. An empty file, broken JSON, null or
// an array counts as not isolated and does not keep the box from opening.
TEST_F(BoxFileTest, TheLockFileWarnsOnlyWhenItSaysIsolated) {
    struct Case {
        std::string content;
        bool warns;
    } cases[] = {{"{\"isolated\":true}", true}, {"{\"isolated\":false}", false}, {"", false},
                 {"not json", false},           {"{\"isolated\":null}", false},  {"[true]", false}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const std::string name = "box" + std::to_string(round++);
        writeBytes(file(name + ".lock"), {c.content.begin(), c.content.end()});
        // The first case does log the warning, and without this the later ones would find it too.
        log.lines.clear();
        auto box = open(name);
        EXPECT_EQ(log.containsText("previously opened with\nIsolatedBorv."), c.warns);
        // Whatever the lock file said before, opening the box leaves the store's own statement in
        // it.
        EXPECT_EQ(text(readBytes(file(name + ".lock"))), "{\"isolated\":false}");
    }
}

TEST_F(BoxFileTest, ALockFileThatAlreadySaysNotIsolatedIsNotWrittenAgain) {
    // Left by a copy that stopped without closing the box.
    const std::string notIsolated = "{\"isolated\":false}";
    writeBytes(file("notes.lock"), {notIsolated.begin(), notIsolated.end()});
    // A day back, so that a rewrite would show clearly in the file's time; the contents would be
    // the same either way.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(file("notes.lock"), longAgo);
    auto box = open();
    EXPECT_EQ(std::filesystem::last_write_time(file("notes.lock")), longAgo);
    EXPECT_EQ(text(readBytes(file("notes.lock"))), notIsolated);
}

// A box exists as long as its box file or its lock file does, and the question is answered from
// the folder even while the box is closed.
TEST_F(BoxFileTest, ClosingDeletesTheLockFileAndExistenceFollowsTheRemainingFiles) {
    auto box = open();
    box->close();
    EXPECT_FALSE(std::filesystem::exists(file("notes.lock")));
    EXPECT_EQ(*store->boxExists("notes"), true);
    std::filesystem::remove(file("notes.borv"));
    EXPECT_EQ(*store->boxExists("notes"), false);
    // Even an empty lock file will do, and the name is found in other letter case.
    writeBytes(file("notes.lock"), {});
    EXPECT_EQ(*store->boxExists("NOTES"), true) << "a lock file alone counts";
}

// The file is looked up under the folder path without the extra separator, so both spellings must
// lead to the same place.
TEST_F(BoxFileTest, AHomePathWithATrailingSeparatorNamesTheSameFiles) {
    store->init(folder.path().string() + "/", events.dispatcher());
    auto box = open();
    ASSERT_TRUE(box->put("k", 1));
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 1u);
}

TEST(LockProps, WritesCompactJson) {
    EXPECT_EQ(LockProps{false}.toJson(), "{\"isolated\":false}");
    // The exact size shows that there is no space or line end in the text, which matters where
    // lock files are compared byte for byte.
    EXPECT_EQ(LockProps{false}.toJson().size(), 18u);
    EXPECT_TRUE(LockProps::fromJson("{\"isolated\":true}").isolated);
}

}  // namespace
}  // namespace box_file_test
}  // namespace borv
