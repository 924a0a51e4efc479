#include "borvstore/backend/lock_props.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/store_fixture.h"
#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace borv {
namespace {

using test::framesIn;
using test::readBytes;
using test::writeBytes;

class BoxFileTest : public test::StoreFixture {
protected:
    // The bytes of one write frame, as the box would append it.
    std::vector<std::uint8_t> frameBytes(const Key& key, const Value& value) {
        BinaryWriterImpl writer(*store);
        writer.writeFrame(Frame::write(key, value));
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }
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

TEST_F(BoxFileTest, ABadChecksumAfterThreeGoodFramesKeepsTheThreeAndCutsTheRest) {
    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}, {"b", 2}, {"c", 3}});
    const auto endOfThird = bytes.size();
    std::vector<std::uint8_t> damaged = frameBytes("d", 4);
    damaged.back() ^= 0xFF;
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    const auto tail = framesBytes({{"e", 5}, {"f", 6}});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 3u);
    EXPECT_EQ(box->read("c"), Value(3));
    EXPECT_FALSE(box->containsKey("e"));
    EXPECT_EQ(log.count("Recovering corrupted box."), 1u);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), endOfThird);

    ASSERT_TRUE(box->put("g", 7));
    EXPECT_EQ(box->frames().back()->offset, static_cast<std::int64_t>(endOfThird));
    const auto frames = framesIn(file("notes.borv"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3].key, Key("g"));
}

TEST_F(BoxFileTest, ALastFrameCutShortIsDroppedAndTheNextAppendLandsWhereItBegan) {
    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}, {"b", std::string(100, 'b')}});
    const auto goodEnd = frameBytes("a", 1).size();
    bytes.resize(bytes.size() - 10);
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 1u);
    EXPECT_EQ(log.count("Recovering corrupted box."), 1u);
    EXPECT_EQ(std::filesystem::file_size(file("notes.borv")), goodEnd);
}

TEST_F(BoxFileTest, AnUndecodableFrameIsSkippedKeptAsideAndLogged) {
    // An intact frame (good checksum) whose value has a type id no adapter serves.
    std::vector<std::uint8_t> alien = {0, 0, 0, 0, 1, 1, 'x', 250, 9, 9};
    const std::uint32_t length = static_cast<std::uint32_t>(alien.size() + 4);
    std::memcpy(alien.data(), &length, 4);
    const std::uint32_t crc = Crc32::compute(alien.data(), alien.size());
    alien.resize(alien.size() + 4);
    std::memcpy(alien.data() + alien.size() - 4, &crc, 4);

    std::vector<std::uint8_t> bytes = framesBytes({{"a", 1}});
    bytes.insert(bytes.end(), alien.begin(), alien.end());
    const auto tail = framesBytes({{"b", 2}});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    writeBytes(file("notes.borv"), bytes);

    auto box = open();
    EXPECT_EQ(box->length(), 2u);
    EXPECT_EQ(box->read("b"), Value(2));
    EXPECT_EQ(readBytes(file("notes.skipped")), alien);
    EXPECT_TRUE(log.containsText("cannot be read (offset " + std::to_string(frameBytes("a", 1).size())));
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 2u) << "the skipped frame is no longer in the box file";
    EXPECT_EQ(log.count("Recovering corrupted box."), 0u);

    box.reset();
    reopen();
    box = open();
    EXPECT_EQ(readBytes(file("notes.skipped")), alien) << "kept once";
}

TEST_F(BoxFileTest, ALeftoverCompactionFileBesideTheBoxFileIsDeleted) {
    writeBytes(file("notes.borv"), framesBytes({{"a", 1}}));
    writeBytes(file("notes.borvc"), framesBytes({{"stale", 0}}));
    auto box = open();
    EXPECT_FALSE(std::filesystem::exists(file("notes.borvc")));
    EXPECT_EQ(box->length(), 1u);
    EXPECT_TRUE(box->containsKey("a"));
}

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
        log.lines.clear();
        auto box = open(name);
        EXPECT_EQ(log.containsText("previously opened with\nIsolatedBorv."), c.warns);
        EXPECT_EQ(text(readBytes(file(name + ".lock"))), "{\"isolated\":false}");
    }
}

TEST_F(BoxFileTest, ClosingDeletesTheLockFileAndExistenceFollowsTheRemainingFiles) {
    auto box = open();
    box->close();
    EXPECT_FALSE(std::filesystem::exists(file("notes.lock")));
    EXPECT_EQ(*store->boxExists("notes"), true);
    std::filesystem::remove(file("notes.borv"));
    EXPECT_EQ(*store->boxExists("notes"), false);
    writeBytes(file("notes.lock"), {});
    EXPECT_EQ(*store->boxExists("NOTES"), true) << "a lock file alone counts";
}

TEST_F(BoxFileTest, AHomePathWithATrailingSeparatorNamesTheSameFiles) {
    store->init(folder.path().string() + "/", events.dispatcher());
    auto box = open();
    ASSERT_TRUE(box->put("k", 1));
    EXPECT_EQ(framesIn(file("notes.borv")).size(), 1u);
}

TEST(LockProps, WritesCompactJson) {
    EXPECT_EQ(LockProps{false}.toJson(), "{\"isolated\":false}");
    EXPECT_EQ(LockProps{false}.toJson().size(), 18u);
    EXPECT_TRUE(LockProps::fromJson("{\"isolated\":true}").isolated);
}

}  // namespace
}  // namespace borv
