#include "data/models/shared_stored_values.h"

#include "data/models/stored_value_length.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace sk {

bool SharedStoredValues::givenAlike(const Kept& kept, const borv::BinaryReader& reader) {
    const std::size_t next = reader.subMillisecondsAsked();
    for (std::size_t n = 0; n < kept.subMilliseconds.size(); ++n)
        if (reader.subMillisecondsAt(next + n) != kept.subMilliseconds[n]) return false;
    return true;
}

std::shared_ptr<const borv::Value> SharedStoredValues::read(borv::BinaryReader& reader) {
    // What the measure finds, kept apart so that the measure captures two pointers, which a
    // std::function holds without an allocation of its own.
    struct Measured {
        const borv::BinaryReader& reader;
        const std::uint8_t* start = nullptr;
        std::string_view stored;
        const Kept* found = nullptr;
    } measured{reader};
    (void)reader.readMeasured([this, &measured](std::span<const std::uint8_t> bytes) -> std::size_t {
        measured.start = bytes.data();
        // Records read in turn mostly repeat the values given last (a snapshot, the students): bytes
        // that begin with all of one's bytes hold that value whole, without measuring or hashing.
        for (const Entry* recent : recent_) {
            if (recent && recent->first.size() <= bytes.size() &&
                std::memcmp(bytes.data(), recent->first.data(), recent->first.size()) == 0 &&
                givenAlike(recent->second, measured.reader)) {
                measured.found = &recent->second;
                return recent->first.size();
            }
        }
        const std::size_t length = storedValueLength(bytes);
        if (length == 0 || length > kLongest) return 0;
        measured.stored = std::string_view(reinterpret_cast<const char*>(bytes.data()), length);
        const auto kept = kept_.find(measured.stored);
        if (kept == kept_.end() || !givenAlike(kept->second, measured.reader)) return 0;
        given(&*kept);
        measured.found = &kept->second;
        return length;
    });
    const std::uint8_t* start = measured.start;
    const std::string_view stored = measured.stored;
    const Kept* found = measured.found;
    if (found) {
        reader.passSubMilliseconds(found->subMilliseconds.size());
        return found->value;
    }
    const std::size_t firstAsked = reader.subMillisecondsAsked();
    auto value = std::make_shared<const borv::Value>(reader.read());
    if (stored.empty()) return value;
    // Kept only when the store read exactly the bytes measured.
    const std::uint8_t* end = nullptr;
    (void)reader.readMeasured([&](std::span<const std::uint8_t> bytes) -> std::size_t {
        end = bytes.data();
        return 0;
    });
    if (static_cast<std::size_t>(end - start) != stored.size()) return value;
    Kept kept{value, {}};
    for (std::size_t at = firstAsked; at < reader.subMillisecondsAsked(); ++at)
        kept.subMilliseconds.push_back(reader.subMillisecondsAt(at));
    keep(stored, std::move(kept));
    return value;
}

void SharedStoredValues::keep(std::string_view stored, Kept kept) {
    // The same bytes met with other parts replace what was kept for them.
    if (const auto same = kept_.find(stored); same != kept_.end()) {
        same->second = std::move(kept);
        given(&*same);
        return;
    }
    if (kept_.size() >= kLimit || keptBytes_ + stored.size() > kMostBytes) {
        kept_.clear();
        recent_.fill(nullptr);
        keptBytes_ = 0;
    }
    given(&*kept_.emplace(std::string(stored), std::move(kept)).first);
    keptBytes_ += stored.size();
}

void SharedStoredValues::given(const Entry* entry) {
    auto at = std::find(recent_.begin(), recent_.end(), entry);
    if (at == recent_.end()) at = recent_.end() - 1;
    *at = entry;
    std::rotate(recent_.begin(), at, at + 1);
}

SharedStoredValues& SharedStoredValues::ofThisThread() {
    thread_local SharedStoredValues values;
    return values;
}

}  // namespace sk
