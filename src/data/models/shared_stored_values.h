#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sk {

// Nested values that many stored records repeat byte for byte (the snapshot of the form every
// record saved from one version of it holds, the students of one class), decoded once per thread
// and shared by the records read after: a value whose bytes were decoded lately is skipped and
// given again. The same bytes decode to the same value, so a read gives what decoding would;
// what a read gives must never be changed in place. A frame written in this session may keep
// microseconds beside it that its bytes do not show (BinaryReader::keptSubMilliseconds): a value
// is given again only to a read whose date-times and durations in it would be given the same parts
// as when it was decoded (none at all for a value without them, such as the students), so the
// records written in the session share their parts too. Bytes whose layout this cannot measure, or
// that measure otherwise than the store reads them, are decoded every time, and so are values of
// more than `kLongest` stored bytes (a snapshot with large header artwork), which would crowd out
// the rest. Past `kLimit` values or `kMostBytes` stored bytes it starts again empty: the background
// readers keep one each, so what each keeps stays small. The limit is above the forms and classes
// of a teacher's years: a worker's run of records in save order holds a record of nearly every
// one, and kept fewer they would be decoded afresh for every record.
class SharedStoredValues {
public:
    static constexpr std::size_t kLimit = 1024;
    static constexpr std::size_t kLongest = std::size_t{256} << 10;
    static constexpr std::size_t kMostBytes = std::size_t{2} << 20;

    // The next whole value of the reader, as `reader.read()` gives it, held where it is kept: a
    // record's parts are not copied into each record read (a list of 40 students would cost an
    // allocation and 40 counts).
    std::shared_ptr<const borv::Value> read(borv::BinaryReader& reader);

    // This thread's values.
    static SharedStoredValues& ofThisThread();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Kept {
        std::shared_ptr<const borv::Value> value;
        // The sub-millisecond parts its date-times and durations were given, in read order.
        std::vector<std::int32_t> subMilliseconds;
    };
    // Whether the reader would give the kept value's date-times and durations the same parts.
    static bool givenAlike(const Kept& kept, const borv::BinaryReader& reader);
    void keep(std::string_view stored, Kept kept);

    using Entry = std::pair<const std::string, Kept>;
    // The entry now given or kept goes first among the recent ones.
    void given(const Entry* entry);

    std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> kept_;
    // The entries of kept_ given or kept last, latest first (nodes stay where they are until the
    // map is cleared): a record's parts, each repeated by the next record.
    std::array<const Entry*, 4> recent_{};
    std::size_t keptBytes_ = 0;
};

}  // namespace sk
