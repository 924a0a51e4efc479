// The filter of a compact list's keys answers yes for every key of the list, whether it was built
// from the list or had keys merged in until it rebuilt itself, and no for nearly every other key;
// emptied, it holds nothing.
#include "borvstore/box/key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace borv {
namespace key_filter_test {
namespace {

IndexedFrames listOf(const std::vector<Key>& keys) {
    IndexedFrames list;
    for (const Key& key : keys) list.add(key, 0, 100);
    return list;
}

std::vector<Key> keysFrom(int first, int count) {
    std::vector<Key> keys;
    for (int n = first; n < first + count; ++n) {
        keys.emplace_back("student-" + std::to_string(n));
        keys.emplace_back(static_cast<std::uint32_t>(n));
    }
    return keys;
}

int falsePositives(const KeyFilter& filter, const std::vector<Key>& others) {
    int found = 0;
    for (const Key& key : others) found += filter.mayContain(key) ? 1 : 0;
    return found;
}

TEST(KeyFilter, HoldsEveryKeyOfItsListAndAlmostNoOther) {
    struct Case {
        const char* name;
        int built;   // keys of each kind in the list it is built from
        int merged;  // keys of each kind merged in afterwards, in batches of 100
    };
    const Case cases[] = {
        {"built from one key", 1, 0},
        {"built from many", 5000, 0},
        {"merged within its room", 1000, 900},
        {"merged past its room, rebuilt", 300, 4000},
        {"merged into an empty filter", 0, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Key> held = keysFrom(0, c.built);
        KeyFilter filter;
        filter.rebuild(listOf(held));
        for (int batch = 0; batch < c.merged; batch += 100) {
            const std::vector<Key> added = keysFrom(c.built + batch, 100);
            held.insert(held.end(), added.begin(), added.end());
            filter.addMerged(listOf(added), listOf(held));
        }
        for (const Key& key : held) ASSERT_TRUE(filter.mayContain(key)) << key.toString();
        const std::vector<Key> others = keysFrom(1'000'000, 5000);
        EXPECT_LT(falsePositives(filter, others), 100);  // fewer than one in a hundred
    }
}

TEST(KeyFilter, EmptiedOrBuiltFromNothingHoldsNoKey) {
    KeyFilter filter;
    EXPECT_FALSE(filter.mayContain(Key("a")));
    filter.rebuild(listOf(keysFrom(0, 50)));
    ASSERT_TRUE(filter.mayContain(Key("student-7")));
    filter.clear();
    EXPECT_FALSE(filter.mayContain(Key("student-7")));
    filter.rebuild(IndexedFrames());
    EXPECT_FALSE(filter.mayContain(Key(7u)));
}

}  // namespace
}  // namespace key_filter_test
}  // namespace borv
