/*
 * Turns borrowed bytes back into typed values, keys and whole frames. The reads consume bytes
 * through take, which checks them against a movable limit and advances one shared position, so
 * calls must follow the order in which the data was written. read picks the decoder by type id and
 * may be entered again for values nested in lists, maps and adapter objects. For a frame, length
 * and CRC are checked before anything is decoded; then the limit is drawn in to the CRC, so that a
 * damaged count cannot reach into the next frame.
 */
#include "borvstore/binary/binary_reader_impl.h"

#include "borvstore/binary/nesting_guard.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/borv_error.h"
#include "borvstore/object/borv_list.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/crc32.h"
#include "borvstore/util/utf8.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace borv {
namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;

std::string unknownTypeIdMessage(int typeId) {
    return "Cannot read, unknown typeId: " + std::to_string(typeId) +
           ". Did you forget to register an adapter?\n"
           "If the id belongs to a stored record of an earlier version of this program, register that "
           "record's adapter again under its old id: an adapter's id must never change once records were "
           "written with it (see \"Box store\" in docs/ARCHITECTURE.md). If this program never used the id, "
           "the box is corrupt and cannot be repaired automatically. The box store must be used from one "
           "thread only: a program that opens the same box from a second thread or a second store root, for "
           "example from a background worker or a test that runs beside the program, can write frames that "
           "this reader cannot decode; route every call through the thread that owns the store.";
}

// Reserves room before the first element is read, so the caller must have checked count against
// the bytes left; otherwise a damaged count of 4 billion would ask for that much memory at once.
List listOf(ElementType elementType, std::size_t count, auto readElement) {
    List list{elementType, {}};
    list.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) list.items.emplace_back(readElement());
    return list;
}

Set setOf(List list) { return Set(list.elementType, std::move(list.items)); }

}  // namespace

BinaryReaderImpl::BinaryReaderImpl(std::span<const std::uint8_t> bytes, const TypeRegistryImpl& registry)
    : bytes_(bytes), registry_(registry), limit_(bytes.size()) {}

// Relies on position_ never passing limit_: the subtraction then cannot wrap, while position_ +
// bytes could overflow for a huge request. A throw leaves the position unchanged. The pointer goes
// into the borrowed bytes and may be unaligned, which is why the number reads copy with memcpy.
const std::uint8_t* BinaryReaderImpl::take(std::size_t bytes) {
    if (limit_ - position_ < bytes) throw RangeError();
    const std::uint8_t* start = bytes_.data() + position_;
    position_ += bytes;
    return start;
}

void BinaryReaderImpl::skip(std::size_t bytes) { take(bytes); }

void BinaryReaderImpl::limitAvailableBytes(std::size_t bytes) {
    if (limit_ - position_ < bytes) throw RangeError();
    limit_ = position_ + bytes;
}

std::uint8_t BinaryReaderImpl::readByte() { return *take(1); }

std::uint16_t BinaryReaderImpl::readWord() {
    std::uint16_t value;
    std::memcpy(&value, take(2), 2);
    return value;
}

std::int32_t BinaryReaderImpl::readInt32() {
    std::int32_t value;
    std::memcpy(&value, take(4), 4);
    return value;
}

std::uint32_t BinaryReaderImpl::readUint32() {
    std::uint32_t value;
    std::memcpy(&value, take(4), 4);
    return value;
}

double BinaryReaderImpl::readDouble() {
    double value;
    std::memcpy(&value, take(8), 8);
    return value;
}

std::int64_t BinaryReaderImpl::readInt() {
    // trunc passes NaN and infinities through, so one check after it catches them; a finite value
    // such as -2.7 becomes -2.
    const double value = std::trunc(readDouble());
    if (!std::isfinite(value))
        throw FormatError("The stored number " + std::to_string(value) + " is no 64-bit integer.");
    // INT64_MAX is written as 2^63, the nearest double; every double at or past either end of the
    // 64-bit range reads as that end, so an integer written at the limit comes back as it was.
    if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool BinaryReaderImpl::readBool() { return readByte() != 0; }

// Counts the request even when no part was kept for it, so the next date-time or duration is given
// the next index and the total shows how many have asked.
std::int32_t BinaryReaderImpl::keptSubMilliseconds() { return subMillisecondsAt(subMillisecondsAsked_++); }

std::string BinaryReaderImpl::readString(std::optional<std::uint32_t> byteCount) {
    const std::uint32_t count = byteCount ? *byteCount : readUint32();
    return utf8::decodeStrict({take(count), count});
}

Bytes BinaryReaderImpl::readByteList() {
    const std::uint32_t count = readUint32();
    const std::uint8_t* start = take(count);
    return Bytes(start, start + count);
}

List BinaryReaderImpl::readIntList() {
    const std::uint32_t count = readUint32();
    // Dividing the bytes left avoids count * 8, which would wrap in 32 bits from a count of 2^29
    // on. With 20 bytes left, 20 / 8 = 2, so a count of 3 throws here, before listOf reserves
    // anything.
    if (availableBytes() / 8 < count) throw RangeError();
    return listOf(ElementType::Integer, count, [this] { return Value(readInt()); });
}

List BinaryReaderImpl::readDoubleList() {
    const std::uint32_t count = readUint32();
    if (availableBytes() / 8 < count) throw RangeError();
    return listOf(ElementType::Double, count, [this] { return Value(readDouble()); });
}

List BinaryReaderImpl::readBoolList() {
    const std::uint32_t count = readUint32();
    if (availableBytes() < count) throw RangeError();
    return listOf(ElementType::Boolean, count, [this] { return Value(readBool()); });
}

List BinaryReaderImpl::readStringList() {
    const std::uint32_t count = readUint32();
    // Each string needs at least its 4-byte count, which bounds what a damaged count can reserve.
    if (availableBytes() / 4 < count) throw RangeError();
    return listOf(ElementType::String, count, [this] { return Value(readString()); });
}

List BinaryReaderImpl::readList() {
    const std::uint32_t count = readUint32();
    if (availableBytes() < count) throw RangeError();
    return listOf(ElementType::Any, count, [this] { return read(); });
}

Map BinaryReaderImpl::readMap() {
    const std::uint32_t count = readUint32();
    if (availableBytes() / 2 < count) throw RangeError();
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The key is read in a statement of its own because C++ leaves the order of function
        // arguments open, and the key's bytes come first.
        Value key = read();
        entries.emplace_back(std::move(key), read());
    }
    return Map(std::move(entries));
}

std::shared_ptr<BorvListImpl> BinaryReaderImpl::readBorvList() {
    const std::uint32_t count = readUint32();
    const std::uint8_t nameLength = readByte();
    const std::uint8_t* nameBytes = take(nameLength);
    std::string boxName;
    // Each name byte is one character up to U+00FF and is re-encoded as UTF-8: the byte 0xE9
    // becomes the two bytes 0xC3 0xA9.
    for (std::uint8_t i = 0; i < nameLength; ++i) utf8::append(boxName, nameBytes[i]);
    // The shortest key is an empty string: a type byte and a length byte of 0.
    if (availableBytes() / 2 < count) throw RangeError();
    std::vector<Key> keys;
    keys.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) keys.push_back(readKey());
    return std::make_shared<BorvListImpl>(std::move(boxName), std::move(keys), registry_);
}

Value BinaryReaderImpl::read() {
    const NestingGuard<FormatError> level(depth_);
    int typeId = readByte();
    if (typeId == type_id::kExtendedTypeId) typeId = readWord();
    switch (typeId) {
        case type_id::kNull:
            return Value();
        case type_id::kInt:
            return Value(readInt());
        case type_id::kDouble:
            return Value(readDouble());
        case type_id::kBool:
            return Value(readBool());
        case type_id::kString:
            return Value(readString());
        case type_id::kByteList:
            return Value(readByteList());
        case type_id::kIntList:
            return Value(readIntList());
        case type_id::kDoubleList:
            return Value(readDoubleList());
        case type_id::kBoolList:
            return Value(readBoolList());
        case type_id::kStringList:
            return Value(readStringList());
        case type_id::kList:
            return Value(readList());
        case type_id::kMap:
            return Value(readMap());
        case type_id::kBorvList:
            return Value(readBorvList());
        case type_id::kIntSet:
            return Value(setOf(readIntList()));
        case type_id::kDoubleSet:
            return Value(setOf(readDoubleList()));
        case type_id::kStringSet:
            return Value(setOf(readStringList()));
        case type_id::kSet:
            return Value(setOf(readList()));
        default:
            break;
    }
    // Built-in ids are matched above, so the registry is asked just for the rest. The adapter
    // reads from this same reader, and what it consumes decides where the next value starts.
    const ResolvedAdapter* resolved = registry_.findAdapterForTypeId(typeId);
    if (!resolved) throw BorvError(unknownTypeIdMessage(typeId));
    return Value(resolved->adapter->readObject(*this));
}

std::span<const std::uint8_t> BinaryReaderImpl::readMeasured(
    const std::function<std::size_t(std::span<const std::uint8_t>)>& measure) {
    const std::size_t count = measure(bytes_.subspan(position_, limit_ - position_));
    return {take(count), count};
}

Key BinaryReaderImpl::readKey() {
    const std::uint8_t keyType = readByte();
    if (keyType == key_type::kInt) return Key(readUint32());
    if (keyType == key_type::kString) {
        const std::uint8_t length = readByte();
        return Key(readString(length));
    }
    throw BorvError("Unsupported key type. Frame might be corrupted.");
}

std::uint32_t BinaryReaderImpl::intactFrameLength(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return 0;
    std::uint32_t length;
    std::memcpy(&length, bytes.data(), 4);
    // The length counts its own 4 bytes and the 4 of the CRC, so 8 is the minimum; without that
    // test, length - 4 could wrap. The CRC covers the length field too: for a frame of 20 bytes it
    // is computed over bytes 0 to 15 and stored in bytes 16 to 19.
    if (length < 8 || length > bytes.size()) return 0;
    std::uint32_t storedCrc;
    std::memcpy(&storedCrc, bytes.data() + length - 4, 4);
    return Crc32::compute(bytes.data(), length - 4) == storedCrc ? length : 0;
}

std::optional<Frame> BinaryReaderImpl::readFrame(std::int64_t frameOffset) {
    const std::uint32_t length = intactFrameLength(bytes_.subspan(position_, limit_ - position_));
    if (length == 0) return std::nullopt;
    return decodeFrame(length, frameOffset);
}

Frame BinaryReaderImpl::decodeFrame(std::uint32_t length, std::int64_t frameOffset) {
    // Taken before skip moves the position, since length counts from the frame's first byte. A
    // frame of 22 bytes at position 100 has its key at 104 and its CRC at 118; an integer key of 5
    // bytes and an integer value of 9 fill the space between.
    const std::size_t crcPosition = position_ + length - 4;
    skip(4);
    limit_ = crcPosition;
    Key key = readKey();
    // Nothing left after the key means a deletion. A stored null still has its type byte, so the
    // two cannot be confused.
    Frame frame =
        availableBytes() == 0 ? Frame::deletion(std::move(key)) : Frame::write(std::move(key), read());
    frame.length = length;
    frame.offset = frameOffset;
    // The limit still ends at crcPosition, so it must be lifted before the CRC is skipped, or skip
    // would throw. resetLimit goes back to the end of the whole span, not to a narrower limit set
    // earlier.
    position_ = crcPosition;
    resetLimit();
    skip(4);
    return frame;
}

Frame BinaryReaderImpl::decodeFrameKey(std::uint32_t length, std::int64_t frameOffset) {
    const std::size_t crcPosition = position_ + length - 4;
    skip(4);
    limit_ = crcPosition;
    Key key = readKey();
    const bool deletion = availableBytes() == 0;
    // The value is stepped over undecoded, so a write whose type id no adapter serves still yields
    // its key here.
    position_ = crcPosition;
    resetLimit();
    skip(4);
    if (!deletion) return Frame::unreadWrite(std::move(key), length, frameOffset);
    Frame frame = Frame::deletion(std::move(key));
    frame.length = length;
    frame.offset = frameOffset;
    return frame;
}

}  // namespace borv
