#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/value.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sk {

// Nested values that many stored records repeat byte for byte (the snapshot of the form every
// record saved from one version of it holds, the students of one class), decoded once per thread
// and shared by the records read after: a value whose bytes were decoded lately is skipped and
// given again. The same bytes decode to the same value, so a read gives what decoding would;
// what a read gives must never be changed in place. Bytes whose layout this cannot measure, or that
// measure otherwise than the store reads them, are decoded every time, and so are values of more
// than `kLongest` stored bytes (a snapshot with large header artwork), which would crowd out the
// rest, and so is every value of a read given sub-millisecond parts of its own. Past `kLimit` values or `kMostBytes` stored bytes it starts again empty: the background
// readers keep one each, so what each keeps stays small.
class SharedStoredValues {
public:
    static constexpr std::size_t kLimit = 128;
    static constexpr std::size_t kLongest = std::size_t{256} << 10;
    static constexpr std::size_t kMostBytes = std::size_t{2} << 20;

    // The next whole value of the reader, as `reader.read()` gives it.
    borv::Value read(borv::BinaryReader& reader);

    // This thread's values.
    static SharedStoredValues& ofThisThread();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    void keep(std::string_view stored, const borv::Value& value);

    std::unordered_map<std::string, borv::Value, TextHash, std::equal_to<>> kept_;
    std::size_t keptBytes_ = 0;
};

}  // namespace sk
