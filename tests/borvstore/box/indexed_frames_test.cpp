// The compact list of frames merges written frames in place: whatever was taken from it, however
// the keys interleave, and after its block of key bytes is rewritten, every key reads back with
// its own offset, in key order, and is found where it is.
#include "borvstore/box/indexed_frames.h"

#include "borvstore/box/key_comparator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace borv {
namespace indexed_frames_test {
namespace {

using Entries = std::vector<std::pair<Key, std::int64_t>>;

IndexedFrames listOf(const Entries& entries) {
    IndexedFrames list;
    for (const auto& [key, offset] : entries) list.add(key, offset, 100, offset % 2 == 1);
    return list;
}

std::vector<std::string> described(const IndexedFrames& list) {
    std::vector<std::string> texts;
    for (const IndexedFrames::Entry& entry : list)
        texts.push_back(list.key(entry).toString() + "@" + std::to_string(entry.offset) +
                        (entry.released ? " released" : ""));
    return texts;
}

std::string longKey(char lead, int n) { return lead + std::to_string(n) + std::string(60, '.'); }

TEST(IndexedFrames, MergingInPlaceKeepsEveryLiveKeyInOrderWithItsOwnEntry) {
    Entries many;
    std::vector<std::size_t> allButThree;
    for (int n = 0; n < 200; ++n) {
        many.emplace_back(Key(longKey('g', 100 + n)), 1000 + n);
        if (n % 70 != 0) allButThree.push_back(static_cast<std::size_t>(n));
    }
    // Entries and key bytes past MappedAllocator::kMappedFrom: both in blocks of their own.
    Entries large;
    std::vector<std::size_t> everyThird;
    for (int n = 0; n < 4'000; ++n) {
        large.emplace_back(Key(longKey('k', 10'000 + n)), 5'000 + n);
        if (n % 3 == 0) everyThird.push_back(static_cast<std::size_t>(n));
    }
    const struct Case {
        const char* name;
        Entries before;
        std::vector<std::size_t> taken;  // positions in `before`
        Entries added;  // in key order, as mergeIn asks
    } cases[] = {
        {"into an empty list", {}, {}, {{Key("a"), 1}, {Key("b"), 2}}},
        {"nothing added, taken ones dropped", {{Key("a"), 1}, {Key("b"), 2}, {Key("c"), 3}}, {1}, {}},
        {"interleaved", {{Key("b"), 2}, {Key("d"), 4}, {Key("f"), 6}}, {}, {{Key("a"), 1}, {Key("c"), 3}, {Key("g"), 7}}},
        {"all before the list, and after it",
         {{Key("m"), 10}, {Key("n"), 11}},
         {0},
         {{Key("a"), 1}, {Key("b"), 2}, {Key("z"), 26}}},
        {"integer keys first", {{Key(5u), 5}, {Key("a"), 1}}, {}, {{Key(2u), 2}, {Key(9u), 9}, {Key("0"), 0}}},
        {"a key taken and written again", {{Key("a"), 1}, {Key("b"), 2}}, {0}, {{Key("a"), 31}}},
        {"most key bytes taken: the block is rewritten", many, allButThree, {{Key("a"), 1}, {Key(longKey('g', 150)), 7}}},
        {"large enough for blocks of its own", large, everyThird, {{Key("a"), 1}, {Key(longKey('k', 10'003)), 2}}},
    };
    for (const Case& c : cases) {
        IndexedFrames list = listOf(c.before);
        for (const std::size_t at : c.taken) list[at].taken = true;
        list.mergeIn(listOf(c.added));

        Entries expected;
        for (std::size_t at = 0; at < c.before.size(); ++at)
            if (std::find(c.taken.begin(), c.taken.end(), at) == c.taken.end()) expected.push_back(c.before[at]);
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return defaultKeyComparator(a.first, b.first) < 0; });
        EXPECT_EQ(described(list), described(listOf(expected))) << c.name;
        for (const auto& [key, offset] : expected) {
            const std::size_t at = list.lowerBound(key);
            ASSERT_LT(at, list.size()) << c.name << ": " << key.toString();
            EXPECT_EQ(list[at].offset, offset) << c.name << ": " << key.toString();
        }

        // A second merge over the first one's result, as the next settle does.
        list.mergeIn(listOf({{Key("b0"), 40}, {Key(longKey('h', 1)), 41}}));
        EXPECT_EQ(list.size(), expected.size() + 2) << c.name;
        EXPECT_EQ(list[list.lowerBound(Key(longKey('h', 1)))].offset, 41) << c.name;
        for (const auto& [key, offset] : expected) EXPECT_EQ(list[list.lowerBound(key)].offset, offset) << c.name;
    }
}

// Keys that share long beginnings are kept by what they share with an earlier key: however they
// are kept, every key reads back whole and in order, is found where it is, and stays so when
// entries are taken, merged in and the block is rewritten.
TEST(IndexedFrames, KeysSharingTheirBeginningsReadBackWhole) {
    const std::string queue = "delta_sync.queue.u1/upsert/12:saved_record/aaaaaaaa-0000-4000-8000-";
    const auto numbered = [](const std::string& beginning, int n) {
        std::string digits = std::to_string(n);
        return beginning + std::string(12 - digits.size(), '0') + digits;
    };
    std::vector<std::string> sequential;
    for (int n = 0; n < 3'000; ++n) sequential.push_back(numbered(queue, n));
    // The keys move on to another beginning: they share more with each other than with the last
    // key kept whole.
    std::vector<std::string> movingOn;
    for (const char* kind : {"15:attachment_blob/", "15:attachment_link/", "18:page_view_settings/"})
        for (int n = 0; n < 40; ++n)
            movingOn.push_back(numbered(std::string("delta_sync.queue.u1/upsert/") + kind, n * 37));
    const std::string longest(255, 'z');
    const struct Case {
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {
        {"a long beginning, numbered", sequential},
        {"beginnings that move on", movingOn},
        {"a key that is the beginning of the next, and the longest key",
         {"shared-beginning", "shared-beginning-and-more", "shared-beginning-and-more-still",
          longest.substr(0, 254), longest}},
        {"fewer bytes shared than pay", {"abcdefg1", "abcdefg2", "abcdefh", "b"}},
        {"integer keys first", {"0", "00000000-first", "00000000-second"}},
    };
    for (const Case& c : cases) {
        Entries entries;
        if (std::string_view(c.name) == "integer keys first") entries = {{Key(3u), 3}, {Key(7u), 7}};
        for (std::size_t at = 0; at < c.keys.size(); ++at)
            entries.emplace_back(Key(c.keys[at]), 10 + static_cast<std::int64_t>(at));
        IndexedFrames list = listOf(entries);
        EXPECT_EQ(described(list), described(listOf(entries))) << c.name;
        for (std::size_t at = 0; at < list.size(); ++at) {
            EXPECT_EQ(list.key(list[at]), entries[at].first) << c.name;
            EXPECT_EQ(list.lowerBound(entries[at].first), at) << c.name;
            if (at > 0) EXPECT_LT(list.compare(list[at - 1], list[at]), 0) << c.name;
            EXPECT_EQ(list.compare(list[at], entries[at].first), 0) << c.name;
        }

        // Every other entry taken and keys merged in between, until the block is rewritten.
        Entries expected;
        for (std::size_t at = 0; at < entries.size(); ++at) {
            if (at % 2 == 1)
                list[at].taken = true;
            else
                expected.push_back(entries[at]);
        }
        Entries added;
        for (std::size_t at = 1; at < c.keys.size(); at += 4) added.emplace_back(Key(c.keys[at] + "~"), 5);
        for (int round = 0; round < 3; ++round) {
            list.mergeIn(listOf(added));
            expected.insert(expected.end(), added.begin(), added.end());
            std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
                return defaultKeyComparator(a.first, b.first) < 0;
            });
            EXPECT_EQ(described(list), described(listOf(expected))) << c.name << ", round " << round;
            for (std::size_t at = 0; at < list.size(); ++at) list[at].taken = at % 3 == 0;
            Entries kept;
            for (std::size_t at = 0; at < expected.size(); ++at)
                if (at % 3 != 0) kept.push_back(expected[at]);
            expected = std::move(kept);
            for (auto& [key, offset] : added) key = Key(key.asString() + "~");
        }
    }
}

}  // namespace
}  // namespace indexed_frames_test
}  // namespace borv
