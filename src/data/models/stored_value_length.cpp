/*
 * Walks the binary layout of one stored value and reports how many bytes it spans, without
 * building any object. A single cursor moves forward through the span: a type byte selects the
 * payload's shape, and containers and records go back through the same dispatch for the values
 * they hold. A step that cannot be satisfied returns false, which travels straight up, so the
 * final cursor position counts only if every nested part fitted.
 */
#include "data/models/stored_value_length.h"

#include "borvstore/binary/type_ids.h"

#include <cstring>

namespace sk {
namespace {

// Snapshots nest a few levels (a record, its list, its records, their values); deeper values are
// left to the store's own reader.
constexpr int kDeepestMeasured = 32;
// Type ids from here up are measured as records, for example a student, declared as 1 and stored
// as 33.
constexpr int kFirstRecordTypeId = 32;

class StoredLayoutMeasure {
public:
    explicit StoredLayoutMeasure(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // 0 can stand for failure because a measured value takes at least its type byte: a null gives
    // 1, an integer 1 + 8 = 9. The cursor is not rewound, so an instance measures once.
    std::size_t whole() { return value(0) ? at_ : 0; }

private:
    bool skip(std::size_t count) {
        // at_ never passes the size, so this subtraction cannot wrap, while comparing at_ + count
        // could overflow.
        if (bytes_.size() - at_ < count) return false;
        at_ += count;
        return true;
    }
    bool byte(std::uint8_t& read) {
        if (at_ >= bytes_.size()) return false;
        read = bytes_[at_++];
        return true;
    }
    bool count(std::uint32_t& read) {
        if (bytes_.size() - at_ < 4) return false;
        // Copied because the count may sit at an unaligned offset; it is taken in the machine's
        // own byte order.
        std::memcpy(&read, bytes_.data() + at_, 4);
        at_ += 4;
        return true;
    }
    // A count, then that many items of `size` bytes each.
    bool sized(std::size_t size) {
        std::uint32_t items = 0;
        // Dividing the remaining bytes avoids multiplying an unchecked count: with 20 bytes left
        // and size 8, 20 / 8 = 2, so a count of 3 fails. `size` must not be 0.
        return count(items) && (bytes_.size() - at_) / size >= items && skip(items * size);
    }
    bool strings() {
        std::uint32_t items = 0;
        if (!count(items)) return false;
        for (std::uint32_t i = 0; i < items; ++i) {
            if (!sized(1)) return false;
        }
        return true;
    }
    bool values(int depth, int perItem) {
        std::uint32_t items = 0;
        if (!count(items)) return false;
        // An inflated count ends early, since each part needs at least a type byte.
        for (std::uint32_t i = 0; i < items; ++i) {
            for (int part = 0; part < perItem; ++part) {
                if (!value(depth + 1)) return false;
            }
        }
        return true;
    }
    bool record(int depth) {
        std::uint8_t fields = 0;
        if (!byte(fields)) return false;
        for (int field = 0; field < fields; ++field) {
            // The index byte is stepped over unread, so the order of the fields does not matter
            // here.
            if (!skip(1) || !value(depth + 1)) return false;
        }
        return true;
    }
    bool objectList() {
        std::uint32_t keys = 0;
        std::uint8_t nameLength = 0;
        if (!count(keys) || !byte(nameLength) || !skip(nameLength)) return false;
        for (std::uint32_t i = 0; i < keys; ++i) {
            std::uint8_t keyType = 0;
            if (!byte(keyType)) return false;
            if (keyType == borv::key_type::kInt) {
                if (!skip(4)) return false;
            } else {
                std::uint8_t length = 0;
                if (keyType != borv::key_type::kString || !byte(length) || !skip(length)) return false;
            }
        }
        return true;
    }

    bool value(int depth) {
        namespace id = borv::type_id;
        // Bounds the recursion: the outermost value has depth 0, so depth 31 is the last one
        // measured.
        if (depth >= kDeepestMeasured) return false;
        std::uint8_t typeId = 0;
        if (!byte(typeId)) return false;
        switch (typeId) {
            case id::kNull:
                return true;
            case id::kInt:
            case id::kDouble:
                return skip(8);
            case id::kBool:
                return skip(1);
            case id::kString:
            case id::kByteList:
            case id::kBoolList:
                return sized(1);
            case id::kIntList:
            case id::kDoubleList:
            case id::kIntSet:
            case id::kDoubleSet:
                return sized(8);
            case id::kStringList:
            case id::kStringSet:
                return strings();
            case id::kList:
            case id::kSet:
                return values(depth, 1);
            case id::kMap:
                return values(depth, 2);
            case id::kBorvList:
                return objectList();
            case 0x10:
            case 0x14:
                return skip(8);  // date-time without zone, duration
            case 0x11: {         // big integer
                std::uint8_t length = 0;
                return byte(length) && skip(length);
            }
            case 0x12:
                return skip(9);  // date-time
            case id::kExtendedTypeId:
                return skip(2) && record(depth);
            default:
                return typeId >= kFirstRecordTypeId && record(depth);
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::size_t storedValueLength(std::span<const std::uint8_t> bytes) {
    return StoredLayoutMeasure(bytes).whole();
}

}  // namespace sk
