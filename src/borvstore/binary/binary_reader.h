#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace borv {

// What a type adapter reads its value's data with. Every call throws RangeError ("Not enough
// bytes available.") when it needs more bytes than remain before the reader's limit, and
// FormatError for malformed UTF-8, a stored integer that is not finite, or a value nested deeper
// than kMaxValueDepth (binary/nesting_guard.h). The bytes are laid out as docs/box-format.md says.
class BinaryReader {
public:
    virtual ~BinaryReader() = default;

    virtual std::uint8_t readByte() = 0;
    virtual std::uint16_t readWord() = 0;
    virtual std::int32_t readInt32() = 0;
    virtual std::uint32_t readUint32() = 0;
    // An 8-byte double truncated toward zero; a double at or past either end of the 64-bit range
    // (2^63 is how INT64_MAX is stored) gives that end, INT64_MAX or INT64_MIN.
    virtual std::int64_t readInt() = 0;
    virtual double readDouble() = 0;
    virtual bool readBool() = 0;  // any nonzero byte is true
    // Reads a u32 byte count first unless one is given.
    virtual std::string readString(std::optional<std::uint32_t> byteCount = std::nullopt) = 0;
    virtual Bytes readByteList() = 0;
    virtual List readIntList() = 0;
    virtual List readDoubleList() = 0;
    virtual List readBoolList() = 0;
    virtual List readStringList() = 0;
    virtual List readList() = 0;
    virtual Map readMap() = 0;
    virtual std::shared_ptr<BorvListImpl> readBorvList() = 0;
    // One whole typed value; throws BorvError for a type id no adapter has.
    virtual Value read() = 0;
    // The next bytes left undecoded: `measure` is given every byte left before the limit and
    // answers how many of them to take (0 takes none); those are skipped and returned. The bytes
    // belong to the reader: they are valid only while the read that asked for them lasts. Throws
    // RangeError when `measure` answers more than it was given.
    virtual std::span<const std::uint8_t> readMeasured(
        const std::function<std::size_t(std::span<const std::uint8_t>)>& measure) = 0;
    // What keeps the reader's bytes in memory after the read, when anything does (the box file's
    // mapping they were read from, which the store never cuts shorter while it lives), else null:
    // bytes of readMeasured held together with it stay valid as long as it is held.
    virtual std::shared_ptr<const void> bytesHolder() const = 0;

    // For the adapters of date-times and durations, once per value read: the microseconds past
    // its whole milliseconds that the box kept beside a frame it wrote (the file keeps whole
    // milliseconds), or 0.
    virtual std::int32_t keptSubMilliseconds() = 0;
    // How many date-times and durations this read has asked keptSubMilliseconds for so far, and
    // what it gives (or gave) the one asking at `at`: equal bytes read as equal values only where
    // their date-times and durations are given the same parts.
    virtual std::size_t subMillisecondsAsked() const = 0;
    virtual std::int32_t subMillisecondsAt(std::size_t at) const = 0;
    // Counts `count` date-times and durations as read: those of a value skipped (readMeasured)
    // and given from elsewhere, so that the values after it are given their own parts.
    virtual void passSubMilliseconds(std::size_t count) = 0;
};

}  // namespace borv
