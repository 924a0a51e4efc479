#include "borvstore/box/key_filter.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace borv {
namespace {

// Spreads an integer key's bits over the whole word (the standard hash of an integer is itself).
std::uint64_t mixed(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9u;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

// Eight bytes at a time, each word folded in by a multiply, the last ones as one more word, then
// spread as an integer key is: every key of a box opened from its index is hashed at the opening.
std::uint64_t hashOf(std::string_view key) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size();
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        hash = (hash ^ word) * kOdd;
        hash ^= hash >> 29;
    }
    if (at < key.size()) {
        std::uint64_t word = 0;
        // The last eight bytes of a longer key, overlapping the words before: a copy of a size
        // known here is one load.
        if (key.size() >= 8) std::memcpy(&word, key.data() + key.size() - 8, 8);
        else std::memcpy(&word, key.data(), key.size());
        hash = (hash ^ word) * kOdd;
    }
    return mixed(hash);
}

std::uint64_t hashOf(const Key& key) {
    return key.isInt() ? mixed(key.asInt()) : hashOf(std::string_view(key.asString()));
}

std::uint64_t hashOf(const IndexedFrames& frames, const IndexedFrames::Entry& entry) {
    IndexedFrames::KeyBuffer buffer;
    return entry.integerKey ? mixed(entry.keyAt) : hashOf(frames.stringKey(entry, buffer));
}

}  // namespace

void KeyFilter::rebuild(const IndexedFrames& frames) {
    clear();
    if (frames.empty()) return;
    room_ = 2 * frames.size();
    words_.assign(std::bit_ceil(room_ * kBitsPerKey / 64), 0);
    addAll(frames);
}

void KeyFilter::addMerged(const IndexedFrames& added, const IndexedFrames& whole) {
    if (keys_ + added.size() > room_) {
        rebuild(whole);
        return;
    }
    addAll(added);
}

void KeyFilter::clear() {
    words_.clear();
    keys_ = 0;
    room_ = 0;
}

bool KeyFilter::mayContain(const Key& key) const { return !words_.empty() && has(hashOf(key)); }

void KeyFilter::addAll(const IndexedFrames& frames) {
    for (const IndexedFrames::Entry& entry : frames) add(hashOf(frames, entry));
    keys_ += frames.size();
}

// The probes step through the bits by an odd stride taken from the hash's other half.
void KeyFilter::add(std::uint64_t hash) {
    const std::uint64_t mask = words_.size() * 64 - 1;
    const std::uint64_t stride = std::rotl(hash, 32) | 1;
    for (int probe = 0; probe < kProbes; ++probe, hash += stride)
        words_[(hash & mask) / 64] |= std::uint64_t(1) << (hash % 64);
}

bool KeyFilter::has(std::uint64_t hash) const {
    const std::uint64_t mask = words_.size() * 64 - 1;
    const std::uint64_t stride = std::rotl(hash, 32) | 1;
    for (int probe = 0; probe < kProbes; ++probe, hash += stride)
        if ((words_[(hash & mask) / 64] & (std::uint64_t(1) << (hash % 64))) == 0) return false;
    return true;
}

}  // namespace borv
