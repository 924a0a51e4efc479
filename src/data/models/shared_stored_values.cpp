#include "data/models/shared_stored_values.h"

#include "data/models/stored_value_length.h"

#include <optional>

namespace sk {

borv::Value SharedStoredValues::read(borv::BinaryReader& reader) {
    // A frame written in this session can carry microseconds its bytes do not show.
    if (reader.keepsSubMilliseconds()) return reader.read();
    const std::uint8_t* start = nullptr;
    std::string_view stored;
    std::optional<borv::Value> found;
    (void)reader.readMeasured([&](std::span<const std::uint8_t> bytes) -> std::size_t {
        start = bytes.data();
        const std::size_t length = storedValueLength(bytes);
        if (length == 0 || length > kLongest) return 0;
        stored = std::string_view(reinterpret_cast<const char*>(bytes.data()), length);
        const auto kept = kept_.find(stored);
        if (kept == kept_.end()) return 0;
        found = kept->second;
        return length;
    });
    if (found) return std::move(*found);
    borv::Value value = reader.read();
    if (stored.empty()) return value;
    // Kept only when the store read exactly the bytes measured.
    const std::uint8_t* end = nullptr;
    (void)reader.readMeasured([&](std::span<const std::uint8_t> bytes) -> std::size_t {
        end = bytes.data();
        return 0;
    });
    if (static_cast<std::size_t>(end - start) == stored.size()) keep(stored, value);
    return value;
}

void SharedStoredValues::keep(std::string_view stored, const borv::Value& value) {
    if (kept_.size() >= kLimit || keptBytes_ + stored.size() > kMostBytes) {
        kept_.clear();
        keptBytes_ = 0;
    }
    kept_.emplace(std::string(stored), value);
    keptBytes_ += stored.size();
}

SharedStoredValues& SharedStoredValues::ofThisThread() {
    thread_local SharedStoredValues values;
    return values;
}

}  // namespace sk
