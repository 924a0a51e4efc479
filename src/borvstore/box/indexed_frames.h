#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/util/mapped_allocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace borv {

// Live write frames of a box file whose values are in the file alone: where each frame is and its
// key, in one array and one block of key bytes, with no object of its own per frame. A box opened
// from its frame index keeps its frames so until a key is read or written, and a written frame
// comes here once its value is given back to the file (Keystore), so that neither opening a box nor
// writing to it costs an allocation per key.
class IndexedFrames {
public:
    struct Entry {
        std::int64_t offset = 0;
        std::uint32_t length = 0;
        // An integer key itself, or where a string key's bytes start in the block of key bytes.
        std::uint32_t keyAt = 0;
        std::uint8_t keySize = 0;  // bytes of a string key
        bool integerKey = false;
        // The keystore holds a frame of its own for the key now, or the key was deleted.
        bool taken = false;
        // The value was written while the box was open and given back to the file (Frame::released).
        bool released = false;
    };

    void reserve(std::size_t entries, std::size_t keyBytes);
    // A string key must be well-formed UTF-8 of at most 255 bytes.
    void addStringKey(std::string_view key, std::int64_t offset, std::uint32_t length);
    void addIntegerKey(std::uint32_t key, std::int64_t offset, std::uint32_t length);
    void add(const Key& key, std::int64_t offset, std::uint32_t length, bool released = false);
    // Another list's entry, with its key.
    void addEntryOf(const IndexedFrames& other, const Entry& entry);
    // Drops the taken entries and merges in those of `added`, in place: both lists must be in key
    // order, and no key of `added` live here. Entries keep their place relative to each other, so a
    // caller's positions of this list's entries no longer hold.
    void mergeIn(const IndexedFrames& added);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t at) const { return entries_[at]; }
    Entry& operator[](std::size_t at) { return entries_[at]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    Key key(const Entry& entry) const;
    std::string_view stringKey(const Entry& entry) const { return {keyBytes_.data() + entry.keyAt, entry.keySize}; }
    // Negative, 0 or positive as the entry's key sorts before, with or after the key (KeyLess).
    int compare(const Entry& entry, const Key& key) const;
    int compare(const Entry& a, const Entry& b) const;
    // The first entry whose key does not sort before the key; the entries must be in key order.
    std::size_t lowerBound(const Key& key) const;

    // The same keys, offsets and lengths in the same order.
    bool operator==(const IndexedFrames& other) const;

private:
    // Both in pages of their own (MappedAllocator): they last as long as the box.
    std::vector<Entry, MappedAllocator<Entry>> entries_;
    // A vector rather than a string: it grows by what mergeIn asks for, not by doubling.
    std::vector<char, MappedAllocator<char>> keyBytes_;
};

}  // namespace borv
