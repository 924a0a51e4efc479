#include "borvstore/box/indexed_frames.h"

#include "borvstore/box/key_comparator.h"

#include <algorithm>
#include <cstring>

namespace borv {

void IndexedFrames::reserve(std::size_t entries, std::size_t keyBytes) {
    entries_.reserve(entries);
    keyBytes_.reserve(keyBytes);
}

namespace {

std::size_t sharedBeginning(std::string_view a, std::string_view b) {
    return std::min(sharedPrefixLength(a, b), std::size_t{255});
}

// A key kept whole makes the keys after it shorter when they share more with each other than with
// the one kept before: the keys moved on to another beginning.
constexpr std::size_t kMovedOnBy = 16;

}  // namespace

template <class Previous>
std::uint32_t IndexedFrames::appendKeyRecord(std::vector<char, MappedAllocator<char>>& bytes,
                                             std::string_view key, std::optional<std::uint32_t>& wholeAt,
                                             const Previous& previous) {
    const auto at = static_cast<std::uint32_t>(bytes.size());
    std::size_t shared = 0;
    if (wholeAt) {
        const auto wholeSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[*wholeAt + 1]));
        shared = sharedBeginning(key, {bytes.data() + *wholeAt + 2, wholeSize});
        if (shared < kSharedFrom || sharedBeginning(key, previous()) >= shared + kMovedOnBy) shared = 0;
    }
    // One resize and one copy: a record is written for every key of a frame index read.
    const std::size_t head = shared == 0 ? 2 : 1 + kDistanceBytes;
    bytes.resize(at + head + key.size() - shared);
    char* record = bytes.data() + at;
    std::memcpy(record + head, key.data() + shared, key.size() - shared);
    if (shared == 0) {
        wholeAt = at;
        record[0] = 0;
        record[1] = static_cast<char>(key.size());
        return at;
    }
    const std::uint32_t distance = at - *wholeAt;
    record[0] = static_cast<char>(shared);
    std::memcpy(record + 1, &distance, kDistanceBytes);  // little-endian, as is every target
    return at;
}

std::size_t IndexedFrames::recordSize(const Entry& entry) const {
    const auto shared = static_cast<std::size_t>(static_cast<unsigned char>(keyBytes_[entry.keyAt]));
    return shared == 0 ? 2 + entry.keySize : 1 + kDistanceBytes + entry.keySize - shared;
}

void IndexedFrames::addStringKey(std::string_view key, std::int64_t offset, std::uint32_t length) {
    KeyBuffer buffer;
    const auto previous = [&] {
        return !entries_.empty() && !entries_.back().integerKey ? stringKey(entries_.back(), buffer)
                                                                : std::string_view();
    };
    const std::uint32_t at = appendKeyRecord(keyBytes_, key, wholeAt_, previous);
    entries_.push_back(Entry{offset, length, at, static_cast<std::uint8_t>(key.size()), false, false, false});
}

void IndexedFrames::addIntegerKey(std::uint32_t key, std::int64_t offset, std::uint32_t length) {
    entries_.push_back(Entry{offset, length, key, 0, true, false, false});
}

void IndexedFrames::add(const Key& key, std::int64_t offset, std::uint32_t length, bool released) {
    if (key.isInt()) addIntegerKey(key.asInt(), offset, length);
    else addStringKey(key.asString(), offset, length);
    entries_.back().released = released;
}

void IndexedFrames::addEntryOf(const IndexedFrames& other, const Entry& entry) {
    if (entry.integerKey) {
        addIntegerKey(entry.keyAt, entry.offset, entry.length);
        return;
    }
    KeyBuffer buffer;
    addStringKey(other.stringKey(entry, buffer), entry.offset, entry.length);
}

namespace {

// Room for what is needed and an eighth more, so that merging a few entries at a time neither
// reallocates each time nor doubles a large list.
template <class Items>
void reserveFor(Items& items, std::size_t needed) {
    if (items.capacity() < needed) items.reserve(needed + needed / 8);
}

}  // namespace

void IndexedFrames::mergeIn(const IndexedFrames& added) {
    std::size_t live = 0;
    std::size_t liveKeyBytes = 0;
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        const Entry& entry = entries_[at];
        if (entry.taken) continue;
        if (live != at) entries_[live] = entry;
        ++live;
        if (!entry.integerKey) liveKeyBytes += recordSize(entry);
    }
    entries_.resize(live);
    // The bytes of taken keys stay in the block until they are most of it (the live keys may
    // still name some of them: they are kept afresh then).
    if (keyBytes_.size() > 2 * liveKeyBytes + 4096) {
        std::vector<char, MappedAllocator<char>> kept;
        kept.reserve(liveKeyBytes + added.keyBytes_.size());
        std::optional<std::uint32_t> wholeAt;
        KeyBuffer buffer;
        KeyBuffer previousBuffer;
        std::string_view previous;
        for (Entry& entry : entries_) {
            if (entry.integerKey) continue;
            const std::string_view key = stringKey(entry, buffer);
            entry.keyAt = appendKeyRecord(kept, key, wholeAt, [&previous] { return previous; });
            std::copy(key.begin(), key.end(), previousBuffer.bytes);
            previous = {previousBuffer.bytes, key.size()};
        }
        keyBytes_ = std::move(kept);
    }
    wholeAt_.reset();
    const auto base = static_cast<std::uint32_t>(keyBytes_.size());
    reserveFor(keyBytes_, keyBytes_.size() + added.keyBytes_.size());
    keyBytes_.insert(keyBytes_.end(), added.keyBytes_.begin(), added.keyBytes_.end());
    const std::size_t total = live + added.size();
    reserveFor(entries_, total);
    entries_.resize(total);
    // From the back, so that no entry is overwritten before it has moved. The entries that sort
    // after each added one are found by galloping back from the last one placed, and moved as a
    // block: a merge of a few entries into many costs a few comparisons for each added entry,
    // not one for every entry of the list.
    std::size_t kept = live;
    std::size_t out = total;
    for (std::size_t adding = added.size(); adding > 0; --adding) {
        Entry next = added.entries_[adding - 1];
        if (!next.integerKey) next.keyAt += base;
        const auto after = [&](const Entry& entry) { return compare(entry, next) > 0; };
        std::size_t first = kept;  // entries_[first, kept) sort after `next`
        for (std::size_t span = 1; first > 0; span *= 2) {
            const std::size_t probe = first > span ? first - span : 0;
            if (!after(entries_[probe])) {
                first = static_cast<std::size_t>(
                    std::partition_point(entries_.begin() + static_cast<std::ptrdiff_t>(probe) + 1,
                                         entries_.begin() + static_cast<std::ptrdiff_t>(first),
                                         [&](const Entry& entry) { return !after(entry); }) -
                    entries_.begin());
                break;
            }
            first = probe;
        }
        std::move_backward(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                           entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                           entries_.begin() + static_cast<std::ptrdiff_t>(out));
        out -= kept - first;
        kept = first;
        entries_[--out] = next;
    }
}

Key IndexedFrames::key(const Entry& entry) const {
    if (entry.integerKey) return Key(entry.keyAt);
    KeyBuffer buffer;
    return Key(std::string(stringKey(entry, buffer)));
}

namespace {

// KeyLess's order for a key given as its parts: integer keys first, then string keys.
int compareKeyParts(bool aInteger, std::uint32_t aNumber, std::string_view aText, bool bInteger,
                    std::uint32_t bNumber, std::string_view bText) {
    if (aInteger && bInteger) return aNumber < bNumber ? -1 : (aNumber > bNumber ? 1 : 0);
    if (aInteger) return -1;
    if (bInteger) return 1;
    return compareStringKeys(aText, bText);
}

}  // namespace

int IndexedFrames::compare(const Entry& entry, const Key& key) const {
    const bool integer = key.isInt();
    KeyBuffer buffer;
    return compareKeyParts(entry.integerKey, entry.keyAt,
                           entry.integerKey ? std::string_view() : stringKey(entry, buffer), integer,
                           integer ? key.asInt() : 0, integer ? std::string_view() : key.asString());
}

int IndexedFrames::compare(const Entry& a, const Entry& b) const {
    KeyBuffer aBuffer;
    KeyBuffer bBuffer;
    return compareKeyParts(a.integerKey, a.keyAt, a.integerKey ? std::string_view() : stringKey(a, aBuffer),
                           b.integerKey, b.keyAt, b.integerKey ? std::string_view() : stringKey(b, bBuffer));
}

std::size_t IndexedFrames::lowerBound(const Key& key) const {
    // The key's parts taken out once: a written key is looked up here on every write.
    const bool integer = key.isInt();
    const std::uint32_t number = integer ? key.asInt() : 0;
    const std::string_view text = integer ? std::string_view() : std::string_view(key.asString());
    KeyBuffer buffer;
    const auto found = std::partition_point(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return compareKeyParts(entry.integerKey, entry.keyAt,
                               entry.integerKey ? std::string_view() : stringKey(entry, buffer), integer,
                               number, text) < 0;
    });
    return static_cast<std::size_t>(found - entries_.begin());
}

bool IndexedFrames::operator==(const IndexedFrames& other) const {
    KeyBuffer aBuffer;
    KeyBuffer bBuffer;
    return std::equal(
        entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
        [&](const Entry& a, const Entry& b) {
            return a.offset == b.offset && a.length == b.length && a.integerKey == b.integerKey &&
                   (a.integerKey ? a.keyAt == b.keyAt : stringKey(a, aBuffer) == other.stringKey(b, bBuffer));
        });
}

}  // namespace borv
