#pragma once

#include "borvstore/binary/value.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace borv {

// What a type adapter writes its value's data with. Every multi-byte number is little-endian;
// every integer is stored as an 8-byte double (docs/box-format.md has the layout). Each call
// throws BorvError for a value the encoding cannot hold (a count above 4,294,967,295, a value no
// adapter serves, a value nested deeper than kMaxValueDepth); the bytes written before stay in
// the buffer and the caller drops the writer.
class BinaryWriter {
public:
    virtual ~BinaryWriter() = default;

    virtual void writeByte(int byte) = 0;  // low 8 bits
    virtual void writeWord(int word) = 0;  // low 16 bits
    virtual void writeInt32(std::int32_t value) = 0;
    virtual void writeUint32(std::uint32_t value) = 0;
    // As a double; integers of 2^53 or more are written with a warning, as they lose precision.
    virtual void writeInt(std::int64_t value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeBool(bool value) = 0;
    // The UTF-8 bytes, after their u32 count unless writeByteCount is false. Text that is not
    // well-formed UTF-8 is refused (BorvError): it could not be read back.
    virtual void writeString(std::string_view text, bool writeByteCount = true) = 0;
    virtual void writeByteList(std::span<const std::uint8_t> bytes) = 0;
    // The data of type bytes 6 to 9: the elements must be of the list's element type.
    virtual void writeIntList(const std::vector<Value>& items) = 0;
    virtual void writeDoubleList(const std::vector<Value>& items) = 0;
    virtual void writeBoolList(const std::vector<Value>& items) = 0;
    virtual void writeStringList(const std::vector<Value>& items) = 0;
    // The count, then each element as a typed value.
    virtual void writeList(const std::vector<Value>& items) = 0;
    virtual void writeMap(const Map& map) = 0;
    // Resolves the list first; throws BorvError when its box is not open.
    virtual void writeBorvList(BorvListImpl& list) = 0;
    // One whole typed value: its type id, then its data.
    virtual void write(const Value& value) = 0;

    // For the adapters of date-times and durations, once per value written: the microseconds past
    // the whole milliseconds the file keeps, for the box to keep beside the frame.
    virtual void keepSubMilliseconds(std::int32_t) {}
};

}  // namespace borv
