#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/util/mapped_allocator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace borv {

// Live write frames of a box file whose values are in the file alone: where each frame is and its
// key, in one array and one block of key bytes, with no object of its own per frame. A box opened
// from its frame index keeps its frames so until a key is read or written, and a written frame
// comes here once its value is given back to the file (Keystore), so that neither opening a box nor
// writing to it costs an allocation per key.
//
// The keys of a box share long beginnings (a kind and a user before every entity's id, say), and
// the block of key bytes lasts as long as the box: a string key added after one it shares at
// least kSharedFrom bytes with is kept as those bytes' count, how far back in the block that
// earlier key is, and the rest of its bytes. The earlier key is always one kept whole, so a key
// reads back from two places at most, and entries move, go or are merged in without their keys'
// bytes being rewritten.
class IndexedFrames {
public:
    // Room for a string key read back: the bytes of a key kept by its shared beginning are put
    // together here (a key is at most 255 bytes).
    struct KeyBuffer {
        char bytes[255];
    };

    struct Entry {
        std::int64_t offset = 0;
        std::uint32_t length = 0;
        // An integer key itself, or where a string key's record starts in the block of key bytes.
        std::uint32_t keyAt = 0;
        std::uint8_t keySize = 0;  // bytes of a string key (the whole key, however it is kept)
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
    // The bytes of a string key: in the block when it is kept whole, else put together in `buffer`
    // (valid while the buffer is and the list is unchanged).
    std::string_view stringKey(const Entry& entry, KeyBuffer& buffer) const;
    // Negative, 0 or positive as the entry's key sorts before, with or after the key (KeyLess).
    int compare(const Entry& entry, const Key& key) const;
    int compare(const Entry& a, const Entry& b) const;
    // The first entry whose key does not sort before the key; the entries must be in key order.
    std::size_t lowerBound(const Key& key) const;

    // The same keys, offsets and lengths in the same order.
    bool operator==(const IndexedFrames& other) const;

    // A key shares its beginning with the earlier key kept whole from this many bytes on: below
    // that, the count and the distance back (five bytes) would save too little.
    static constexpr std::size_t kSharedFrom = 8;

private:
    // A record of the block: its first byte is how many bytes the key shares with the key kept
    // whole that it names (0 for a key kept whole, whose bytes follow); else the distance back to
    // that key's record follows in four bytes, then the key's other bytes.
    static constexpr std::size_t kDistanceBytes = 4;

    // How many bytes the record of the entry's key takes in the block.
    std::size_t recordSize(const Entry& entry) const;
    // Appends the record of a string key to `bytes`: whole, or by its shared beginning with the
    // key kept whole at `wholeAt` (updated when this one is kept whole); `previous()` gives the key
    // added before it, if any, and is asked only when the key shares enough with the whole one.
    // Answers where the record starts.
    template <class Previous>
    static std::uint32_t appendKeyRecord(std::vector<char, MappedAllocator<char>>& bytes,
                                         std::string_view key, std::optional<std::uint32_t>& wholeAt,
                                         const Previous& previous);

    // Both in pages of their own (MappedAllocator): they last as long as the box.
    std::vector<Entry, MappedAllocator<Entry>> entries_;
    // A vector rather than a string: it grows by what mergeIn asks for, not by doubling.
    std::vector<char, MappedAllocator<char>> keyBytes_;
    // The latest key kept whole, that the keys added after it share their beginnings with; none
    // after a merge (the next key added is kept whole).
    std::optional<std::uint32_t> wholeAt_;
};

// Here, to be inlined: every key of a frame index is read back at the opening (its order checked,
// its hash taken).
inline std::string_view IndexedFrames::stringKey(const Entry& entry, KeyBuffer& buffer) const {
    const char* record = keyBytes_.data() + entry.keyAt;
    const auto shared = static_cast<std::size_t>(static_cast<unsigned char>(record[0]));
    if (shared == 0) return {record + 2, entry.keySize};
    std::uint32_t distance = 0;
    std::memcpy(&distance, record + 1, kDistanceBytes);
    std::memcpy(buffer.bytes, record - distance + 2, shared);
    std::memcpy(buffer.bytes + shared, record + 1 + kDistanceBytes, entry.keySize - shared);
    return {buffer.bytes, entry.keySize};
}

}  // namespace borv
