#include "borvstore/box/indexed_frames.h"

#include "borvstore/box/key_comparator.h"

#include <algorithm>

namespace borv {

void IndexedFrames::reserve(std::size_t entries, std::size_t keyBytes) {
    entries_.reserve(entries);
    keyBytes_.reserve(keyBytes);
}

void IndexedFrames::addStringKey(std::string_view key, std::int64_t offset, std::uint32_t length) {
    entries_.push_back(Entry{offset, length, static_cast<std::uint32_t>(keyBytes_.size()),
                             static_cast<std::uint8_t>(key.size()), false, false});
    keyBytes_.append(key);
}

void IndexedFrames::addIntegerKey(std::uint32_t key, std::int64_t offset, std::uint32_t length) {
    entries_.push_back(Entry{offset, length, key, 0, true, false});
}

void IndexedFrames::add(const Key& key, std::int64_t offset, std::uint32_t length) {
    if (key.isInt()) addIntegerKey(key.asInt(), offset, length);
    else addStringKey(key.asString(), offset, length);
}

void IndexedFrames::addEntryOf(const IndexedFrames& other, const Entry& entry) {
    if (entry.integerKey) addIntegerKey(entry.keyAt, entry.offset, entry.length);
    else addStringKey(other.stringKey(entry), entry.offset, entry.length);
}

Key IndexedFrames::key(const Entry& entry) const {
    if (entry.integerKey) return Key(entry.keyAt);
    return Key(std::string(stringKey(entry)));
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
    return compareKeyParts(entry.integerKey, entry.keyAt, entry.integerKey ? std::string_view() : stringKey(entry),
                           integer, integer ? key.asInt() : 0, integer ? std::string_view() : key.asString());
}

int IndexedFrames::compare(const Entry& a, const Entry& b) const {
    return compareKeyParts(a.integerKey, a.keyAt, a.integerKey ? std::string_view() : stringKey(a), b.integerKey,
                           b.keyAt, b.integerKey ? std::string_view() : stringKey(b));
}

std::size_t IndexedFrames::lowerBound(const Key& key) const {
    const auto found = std::partition_point(entries_.begin(), entries_.end(),
                                            [&](const Entry& entry) { return compare(entry, key) < 0; });
    return static_cast<std::size_t>(found - entries_.begin());
}

bool IndexedFrames::operator==(const IndexedFrames& other) const {
    return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                      [&](const Entry& a, const Entry& b) {
                          return a.offset == b.offset && a.length == b.length && a.integerKey == b.integerKey &&
                                 (a.integerKey ? a.keyAt == b.keyAt : stringKey(a) == other.stringKey(b));
                      });
}

}  // namespace borv
