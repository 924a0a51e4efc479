#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/box/indexed_frames.h"
#include "borvstore/util/mapped_allocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace borv {

// The keys of a compact list (IndexedFrames) that may be in it: a Bloom filter, so that a key the
// list does not hold (every key a box is given for the first time) is told in a few steps rather
// than by a search of the list. It never answers no for a key that was added; it may answer yes
// for one that was not, or that was taken out of the list since (about one key in two hundred).
class KeyFilter {
public:
    // Holds the list's keys and no other, with room for as many again.
    void rebuild(const IndexedFrames& frames);
    // Adds the keys of `added`, merged into `whole`; rebuilds from `whole` when the room is used up.
    void addMerged(const IndexedFrames& added, const IndexedFrames& whole);
    void clear();

    bool mayContain(const Key& key) const;

private:
    // Bits per key of the room, and the bits each key sets.
    static constexpr std::size_t kBitsPerKey = 16;
    static constexpr int kProbes = 3;

    void add(std::uint64_t hash);
    bool has(std::uint64_t hash) const;
    void addAll(const IndexedFrames& frames);

    std::vector<std::uint64_t, MappedAllocator<std::uint64_t>> words_;  // a power of two of them, or none
    std::size_t keys_ = 0;
    std::size_t room_ = 0;
};

}  // namespace borv
