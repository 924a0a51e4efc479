/*
 * Checks the index that lets a closed box open without its box file being read. The first tests
 * encode an index in memory, change its bytes and expect decoding to refuse the result. The others
 * write a real box, close it, and reopen it through a file system that fails reads of the box
 * file, so that an open can succeed only from the index. Each restart replaces the store, and
 * changes to the files on disk are made while the box is closed.
 */
#include "borvstore/backend/vm/frame_index.h"

#include "borvstore/box/box.h"
#include "borvstore/faulty_file_system.h"
#include "borvstore/io/io_error.h"
#include "borvstore/store_fixture.h"
#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace borv {
namespace frame_index_test {
namespace {

using Entries = std::vector<std::pair<std::string, Value>>;
using test::entriesOf;

// The default box of this fixture is kept in notes.borv, with notes.index and notes.batch beside
// it; the tests below name these files directly.
class FrameIndexTest : public test::StoreFixture {
protected:
    // A box of overwrites and a deletion, closed: its index is written.
    Entries writeAndClose() {
        // The checks here are EXPECT and not ASSERT because a fatal assertion cannot be used in a
        // function that returns a value.
        auto box = open();
        EXPECT_TRUE(box->putAll({{"a", "alpha"}, {"b", 2}, {7u, "seven"}}));
        // Six frames result in all: a, b, 7, b again, the deletion of 7, and c. Two are obsolete,
        // the first b and the put of 7, and three keys remain.
        EXPECT_TRUE(box->put("b", 3));
        EXPECT_TRUE(box->deleteKey(7u));
        // This frame has to stay the last one: a case below appends the last frame of the file
        // again and counts on it being c.
        EXPECT_TRUE(box->put("c", 2.5));
        // Read before the close, while the values can still be fetched through the box.
        const Entries entries = entriesOf(*box);
        box->close();
        return entries;
    }

    // A restart whose store cannot read the box file itself: only an open from the index works.
    std::shared_ptr<test::FaultyFileSystem> restartWithoutBoxFileReads() {
        auto files = std::make_shared<test::FaultyFileSystem>();
        files->failReadsOf = "notes.borv";
        reopen(files);
        // Handed back so that a test can clear failReadsOf later and let reads through on the same
        // open store.
        return files;
    }
};

TEST(FrameIndex, EncodesAndDecodesAndRefusesWhatIsNotAWholeIndex) {
    // The three frames lie end to end: 0 to 20, 20 to 50 and 50 to 90. The last ends exactly at
    // the 90 in the stamp, the size of the box file, which is the furthest a frame may reach.
    FrameIndex index{FileStamp{8, 123456, 90, 1'700'000'000'123'456'789}, 2, {}};
    index.entries.add(Key("a"), 0, 20);
    index.entries.add(Key(7u), 20, 30);
    index.entries.add(Key("long key"), 50, 40);
    const std::vector<std::uint8_t> bytes = index.encode();
    EXPECT_EQ(FrameIndex::decode(bytes), index);

    // The CRC in the last four bytes is computed again, so that the version byte alone decides
    // whether the index is accepted.
    const auto withVersion = [&](std::uint8_t version) {
        std::vector<std::uint8_t> changed = bytes;
        changed[7] = version;
        const std::uint32_t crc = Crc32::compute(changed.data(), changed.size() - 4);
        std::memcpy(changed.data() + changed.size() - 4, &crc, 4);
        return changed;
    };
    // The unchanged version goes first, to show that the helper itself yields a readable index;
    // otherwise the refusal below would prove nothing.
    EXPECT_EQ(FrameIndex::decode(withVersion(FrameIndex::kVersion)), index);
    EXPECT_EQ(FrameIndex::decode(withVersion(FrameIndex::kVersion + 1)), std::nullopt)
        << "a later version is not read";
    // Here the CRC is left as it was, so one changed bit has to be caught by it.
    std::vector<std::uint8_t> flipped = bytes;
    flipped[30] ^= 0x10;
    EXPECT_EQ(FrameIndex::decode(flipped), std::nullopt);
    EXPECT_EQ(FrameIndex::decode(std::span(bytes).first(bytes.size() - 1)), std::nullopt);
    EXPECT_EQ(FrameIndex::decode({}), std::nullopt);

    // Encoded anew, so the CRC fits the changed length. The third frame would now end at 50 + 41 =
    // 91, one byte past the 90 of the stamp.
    FrameIndex pastTheEnd = index;
    pastTheEnd.entries[2].length = 41;
    EXPECT_EQ(FrameIndex::decode(pastTheEnd.encode()), std::nullopt)
        << "a frame that runs past the box file";
}

// The CRC made right again after a change of the bytes before it.
std::vector<std::uint8_t> withCrcFixed(std::vector<std::uint8_t> bytes) {
    // Needs at least four bytes, since the CRC takes the last four and covers all those before
    // them.
    const std::uint32_t crc = Crc32::compute(bytes.data(), bytes.size() - 4);
    std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
    return bytes;
}

TEST(FrameIndex, ReadsKeysOfAnyTextAndRefusesKeysThatAreNotText) {
    // Plain ASCII, and other characters in a key's first eight bytes, past them and at its end.
    const std::vector<std::string> keys = {"class-12-\u4e2d", "plain ascii key of many bytes", "students/\u0130stanbul",
                                           "z\U0001F600", "\u00e9t\u00e9"};
    FrameIndex index{FileStamp{1, 2, 1000, 3}, 0, {}};
    // The frames are 20 bytes each and end at 100, well inside the 1000 of the stamp, so their
    // ranges give no cause for refusal.
    for (std::size_t at = 0; at < keys.size(); ++at) index.entries.add(Key(keys[at]), static_cast<std::int64_t>(at) * 20, 20);
    const std::vector<std::uint8_t> bytes = index.encode();
    EXPECT_EQ(FrameIndex::decode(bytes), index);

    // An index stores its keys as plain bytes, so each can be found by a search. The first, middle
    // and last byte are spoiled in turn, for the 29-byte ASCII key those at 0, 14 and 28. With the
    // CRC made right again, only the check of the text can refuse the index.
    for (const std::string& key : keys) {
        const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
        const auto found = std::search(bytes.begin(), bytes.end(), keyBytes.begin(), keyBytes.end());
        ASSERT_NE(found, bytes.end()) << key;
        const auto start = static_cast<std::size_t>(found - bytes.begin());
        for (const std::size_t within : {std::size_t{0}, key.size() / 2, key.size() - 1}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[start + within] = 0xFF;  // never a byte of UTF-8
            EXPECT_EQ(FrameIndex::decode(withCrcFixed(changed)), std::nullopt) << key << " at " << within;
        }
    }
}

TEST_F(FrameIndexTest, AClosedBoxOpensFromItsIndexWithoutReadingItsFile) {
    const Entries entries = writeAndClose();
    ASSERT_TRUE(std::filesystem::exists(file("notes.index")));
    const std::vector<std::uint8_t> boxBytes = test::readBytes(file("notes.borv"));

    auto files = restartWithoutBoxFileReads();
    auto box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->length(), 3u);
    EXPECT_EQ(box->deletedEntries(), 2u) << "the replaced b and the deleted 7";
    // The index gives the keys and where their frames lie, but not the values, so the open
    // succeeds and the first read of a value fails.
    EXPECT_THROW((void)box->read("a"), IoError) << "values are still read from the box file";
    files->failReadsOf.clear();
    EXPECT_EQ(entriesOf(*box), entries);
    EXPECT_EQ(test::readBytes(file("notes.borv")), boxBytes) << "the box file is not touched";

    // An index left in place would describe a file without the frame of d.
    ASSERT_TRUE(box->put("d", "delta"));
    EXPECT_FALSE(std::filesystem::exists(file("notes.index"))) << "a write retires the index before it appends";
    box->close();
    reopen();
    box = open();
    EXPECT_EQ(box->read("d"), Value("delta"));
    EXPECT_EQ(box->length(), 4u);
}

// Whatever makes the index stale or unreadable, the box is read from its file, as without one,
// and the index is written afresh.
TEST_F(FrameIndexTest, AnIndexThatDoesNotDescribeTheBoxFileIsPassedOver) {
    // Each case pairs a name with a change made to the folder of a closed box.
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path& folder)>>> cases = {
        {"damaged index",
         [](const std::filesystem::path& in) {
             std::vector<std::uint8_t> bytes = test::readBytes((in / "notes.index"));
             bytes[bytes.size() / 2] ^= 0x01;
             test::writeBytes((in / "notes.index"), bytes);
         }},
        {"empty index", [](const std::filesystem::path& in) { test::writeBytes((in / "notes.index"), {}); }},
        {"box file appended to by another writer",
         [](const std::filesystem::path& in) {
             // The frame of c once more, at the end: the same content, one more obsolete frame.
             std::vector<std::uint8_t> bytes = test::readBytes((in / "notes.borv"));
             const std::vector<Frame> frames = test::framesIn((in / "notes.borv"));
             const std::size_t length = *frames.back().length;
             bytes.insert(bytes.end(), bytes.end() - static_cast<std::ptrdiff_t>(length), bytes.end());
             test::writeBytes((in / "notes.borv"), bytes);
         }},
        {"box file replaced by a copy",
         [](const std::filesystem::path& in) {
             // The bytes are taken before the file is removed, so the new file has the same
             // content and length as the old one.
             const std::vector<std::uint8_t> bytes = test::readBytes((in / "notes.borv"));
             std::filesystem::remove((in / "notes.borv"));
             test::writeBytes((in / "notes.borv"), bytes);
         }},
        {"batch record left by a kill",
         [](const std::filesystem::path& in) { test::writeBytes((in / "notes.batch"), std::vector<std::uint8_t>(20, 0)); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // The store of the previous case is let go before its files are deleted, and the folder is
        // emptied so that no index or batch record carries over.
        store.reset();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry.path());
        reopen();
        const Entries entries = writeAndClose();
        change(folder.path());
        // Must match the name in the table letter for letter. The repeated frame makes the earlier
        // c obsolete, which raises the count from 2 to 3.
        const bool appended = name == "box file appended to by another writer";

        reopen();
        auto box = open();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(entriesOf(*box), entries);
        EXPECT_EQ(box->deletedEntries(), appended ? 3u : 2u) << "counted from the box file";
        box->close();

        // With the box file unreadable, this open can work only if the previous open or close left
        // a good index behind.
        restartWithoutBoxFileReads();
        box = open();
        ASSERT_NE(box, nullptr) << "the index was written afresh";
        EXPECT_EQ(box->length(), entries.size());
        box->close();
        reopen();
    }
}

}  // namespace
}  // namespace frame_index_test
}  // namespace borv
