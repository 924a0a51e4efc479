/*
 * Encodes typed values, keys and whole frames into one growing buffer. Bytes are added through
 * claim, which makes room and moves the position on; write puts a type id before the data and may
 * be entered again for nested values. writeFrame sets a key and value between a length and a CRC
 * and appends after what the buffer already holds, so several frames can follow each other until
 * reset. Per frame it also gathers the sub-millisecond parts and whether the integers will read
 * back unchanged.
 */
#include "borvstore/binary/binary_writer_impl.h"

#include "borvstore/binary/nesting_guard.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/borv_error.h"
#include "borvstore/object/borv_list.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/crc32.h"
#include "borvstore/util/logger.h"
#include "borvstore/util/type_name.h"
#include "borvstore/util/utf8.h"

#include <bit>
#include <cstring>
#include <limits>

namespace borv {
namespace {

static_assert(std::endian::native == std::endian::little, "box files are little-endian; add byte swapping");

constexpr std::size_t kInitialCapacity = 4096;
// reset keeps a buffer of up to this size, 4 MiB, for reuse and replaces a larger one with a small
// one.
constexpr std::size_t kKeptCapacity = std::size_t{4} << 20;
constexpr std::int64_t kMaxSafeInteger = std::int64_t{1} << 53;

template <class T>
const T& elementOf(const Value& item, const char* listKind) {
    const T* element = item.getIf<T>();
    if (!element)
        throw BorvError(std::string("A list of ") + listKind + " cannot hold " + item.toString() + ".");
    return *element;
}

}  // namespace

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistryImpl& registry)
    : registry_(registry), buffer_(new std::uint8_t[kInitialCapacity]), capacity_(kInitialCapacity) {}

void BinaryWriterImpl::reset() {
    position_ = 0;
    depth_ = 0;
    if (capacity_ > kKeptCapacity) {
        buffer_.reset(new std::uint8_t[kInitialCapacity]);
        capacity_ = kInitialCapacity;
    }
}

void BinaryWriterImpl::reserve(std::size_t bytes) {
    if (capacity_ - position_ >= bytes) return;
    // Growing to at least twice the need keeps the copying small over many short writes. With
    // position_ at 4000 and 200 bytes asked for, 2 * 4200 = 8400 is rounded up to 16384.
    capacity_ = std::bit_ceil(2 * (position_ + bytes));
    std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[capacity_]);
    std::memcpy(grown.get(), buffer_.get(), position_);
    buffer_ = std::move(grown);
}

// The bytes handed out are uninitialised and the caller must fill them. The pointer lasts only
// until the next claim or reserve, either of which may move the buffer.
std::uint8_t* BinaryWriterImpl::claim(std::size_t bytes) {
    reserve(bytes);
    std::uint8_t* start = buffer_.get() + position_;
    position_ += bytes;
    return start;
}

void BinaryWriterImpl::writeCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw BorvError("Cannot write a count of " + std::to_string(count) + ": at most 4294967295 fit.");
    writeUint32(static_cast<std::uint32_t>(count));
}

void BinaryWriterImpl::writeByte(int byte) { *claim(1) = static_cast<std::uint8_t>(byte); }

void BinaryWriterImpl::writeWord(int word) {
    const auto value = static_cast<std::uint16_t>(word);
    std::memcpy(claim(2), &value, 2);
}

void BinaryWriterImpl::writeInt32(std::int32_t value) { std::memcpy(claim(4), &value, 4); }

void BinaryWriterImpl::writeUint32(std::uint32_t value) { std::memcpy(claim(4), &value, 4); }

namespace {

// Whether the integer reads back as it is from the double it is written as (BinaryReaderImpl::readInt).
bool readsBackAsItIs(std::int64_t value) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    const double stored = static_cast<double>(value);
    // INT64_MAX rounds up to 2^63, which readInt turns back into INT64_MAX, so that value
    // survives; INT64_MAX - 1 rounds to the same double and does not. Handling the ends here also
    // keeps the cast below in range, as converting 2^63 to a signed 64-bit integer is undefined.
    if (stored >= kTwoTo63) return value == std::numeric_limits<std::int64_t>::max();
    if (stored <= -kTwoTo63) return value == std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(stored) == value;
}

}  // namespace

void BinaryWriterImpl::keepSubMilliseconds(std::int32_t micros) {
    // Zeros are stored too: the reader hands the parts out by position, so a skipped one would
    // shift those after it. A part is less than a millisecond, so 16 bits hold it.
    subMilliseconds_.push_back(static_cast<std::int16_t>(micros));
    anySubMilliseconds_ = anySubMilliseconds_ || micros != 0;
}

void BinaryWriterImpl::writeInt(std::int64_t value) {
    // The flag and the warning below answer different questions: 2^53 itself is logged although it
    // reads back exactly, while the flag is cleared only when the stored double gives another
    // integer.
    if (!readsBackAsItIs(value)) readsBackExactly_ = false;
    if (value >= kMaxSafeInteger) {
        Logger::w("Writing the integer " + std::to_string(value) +
                  ": integers of 2^53 or more lose precision, because the box store keeps every number as a "
                  "64-bit float. Store such numbers as a BigInt.");
    }
    writeDouble(static_cast<double>(value));
}

void BinaryWriterImpl::writeDouble(double value) { std::memcpy(claim(8), &value, 8); }

void BinaryWriterImpl::writeBool(bool value) { writeByte(value ? 1 : 0); }

void BinaryWriterImpl::writeBytes(const void* bytes, std::size_t count) {
    // An empty span or string view may hold a null pointer, which memcpy must not be given.
    if (count > 0) std::memcpy(claim(count), bytes, count);
}

void BinaryWriterImpl::writeString(std::string_view text, bool writeByteCount) {
    // The reader refuses malformed UTF-8, so such text would be written and then lost.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // Checked before the count is written, so refused text leaves no stray count in the buffer.
    if (const std::size_t bad = utf8::firstInvalid(bytes); bad != bytes.size())
        throw BorvError("Cannot write text that is not UTF-8 (byte " + std::to_string(bad) + ").");
    if (writeByteCount) writeCount(text.size());
    writeBytes(text.data(), text.size());
}

void BinaryWriterImpl::writeByteList(std::span<const std::uint8_t> bytes) {
    writeCount(bytes.size());
    writeBytes(bytes.data(), bytes.size());
}

void BinaryWriterImpl::writeIntList(const std::vector<Value>& items) {
    writeCount(items.size());
    reserve(items.size() * 8);
    // Elements of integer lists skip writeInt's precision warning.
    for (const Value& item : items) {
        const auto integer = elementOf<std::int64_t>(item, "integers");
        if (!readsBackAsItIs(integer)) readsBackExactly_ = false;
        writeDouble(static_cast<double>(integer));
    }
}

void BinaryWriterImpl::writeDoubleList(const std::vector<Value>& items) {
    writeCount(items.size());
    reserve(items.size() * 8);
    for (const Value& item : items) writeDouble(elementOf<double>(item, "doubles"));
}

void BinaryWriterImpl::writeBoolList(const std::vector<Value>& items) {
    writeCount(items.size());
    reserve(items.size());
    for (const Value& item : items) writeBool(elementOf<bool>(item, "booleans"));
}

void BinaryWriterImpl::writeStringList(const std::vector<Value>& items) {
    writeCount(items.size());
    for (const Value& item : items) writeString(elementOf<std::string>(item, "strings"));
}

void BinaryWriterImpl::writeList(const std::vector<Value>& items) {
    writeCount(items.size());
    for (const Value& item : items) write(item);
}

void BinaryWriterImpl::writeMap(const Map& map) {
    writeCount(map.entries().size());
    for (const auto& [key, value] : map.entries()) {
        write(key);
        write(value);
    }
}

void BinaryWriterImpl::writeBorvList(BorvListImpl& list) {
    // The data is a count, the name's length in one byte, the name and then the objects' keys, not
    // their contents. The name is checked in full before the first of these is written.
    const auto& objects = list.delegate();
    const std::string& name = list.boxName();
    // The box name is stored one byte per character, so only characters up to U+00FF fit.
    std::string latin1;
    for (std::size_t index = 0; index < name.size();) {
        const char32_t character = utf8::next(name, index);
        if (character > 0xFF)
            throw BorvError("Cannot write an object list of the box \"" + name +
                            "\": its name must be Latin-1.");
        latin1.push_back(static_cast<char>(character));
    }
    // Counts the converted bytes, not those of name: 200 characters of U+00E9 are 400 bytes in
    // UTF-8 but 200 here, and fit the one length byte.
    if (latin1.size() > 255)
        throw BorvError("Cannot write an object list of the box \"" + name +
                        "\": its name is longer than 255 characters.");
    writeCount(objects.size());
    writeByte(static_cast<int>(latin1.size()));
    writeBytes(latin1.data(), latin1.size());
    for (const auto& object : objects) writeKey(*object->key());
}

const ResolvedAdapter& BinaryWriterImpl::adapterFor(const Object& object) const {
    const ResolvedAdapter* resolved = registry_.findAdapterForValue(object);
    if (!resolved)
        throw BorvError("Cannot write, unknown type: " + typeName(typeid(object)) +
                        ". Did you forget to register an adapter?");
    return *resolved;
}

void BinaryWriterImpl::writeTypeId(int storedId) {
    // An id up to maxTypeId takes one byte; a larger one takes three, the marker and a 16-bit
    // word, which BinaryReaderImpl::read puts back together.
    if (storedId <= TypeRegistryImpl::maxTypeId) {
        writeByte(storedId);
        return;
    }
    writeByte(type_id::kExtendedTypeId);
    writeWord(storedId);
}

void BinaryWriterImpl::write(const Value& value) {
    const NestingGuard<BorvError> level(depth_);
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writeByte(type_id::kNull);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writeByte(type_id::kInt);
                writeInt(held);
            } else if constexpr (std::is_same_v<T, double>) {
                writeByte(type_id::kDouble);
                writeDouble(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                writeByte(type_id::kBool);
                writeBool(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeByte(type_id::kString);
                writeString(held);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BorvListImpl>>) {
                writeByte(type_id::kBorvList);
                writeBorvList(*held);
            } else if constexpr (std::is_same_v<T, Bytes>) {
                writeByte(type_id::kByteList);
                writeByteList(held);
            } else if constexpr (std::is_same_v<T, List>) {
                // Integer, double, boolean and string lists store no type byte per element, as the
                // list's id tells how to read them; an Any list stores one for each. Three
                // integers take 1 + 4 + 24 = 29 bytes as an integer list and 1 + 4 + 27 = 32 as an
                // Any list.
                switch (held.elementType) {
                    case ElementType::Integer:
                        writeByte(type_id::kIntList);
                        return writeIntList(held.items);
                    case ElementType::Double:
                        writeByte(type_id::kDoubleList);
                        return writeDoubleList(held.items);
                    case ElementType::Boolean:
                        writeByte(type_id::kBoolList);
                        return writeBoolList(held.items);
                    case ElementType::String:
                        writeByte(type_id::kStringList);
                        return writeStringList(held.items);
                    case ElementType::Any:
                        writeByte(type_id::kList);
                        return writeList(held.items);
                }
            } else if constexpr (std::is_same_v<T, Set>) {
                // There is no set of booleans: such a set is written as a set of any values.
                switch (held.elementType()) {
                    case ElementType::Integer:
                        writeByte(type_id::kIntSet);
                        return writeIntList(held.items());
                    case ElementType::Double:
                        writeByte(type_id::kDoubleSet);
                        return writeDoubleList(held.items());
                    case ElementType::String:
                        writeByte(type_id::kStringSet);
                        return writeStringList(held.items());
                    case ElementType::Boolean:
                    case ElementType::Any:
                        // Each boolean then carries its own type byte, and the set reads back with
                        // the element type Any.
                        writeByte(type_id::kSet);
                        return writeList(held.items());
                }
            } else if constexpr (std::is_same_v<T, Map>) {
                writeByte(type_id::kMap);
                writeMap(held);
            } else {
                if (!held) throw BorvError("Cannot write an empty object pointer.");
                // The adapter is looked up before the id is written, so an object without one adds
                // nothing to the buffer.
                const ResolvedAdapter& resolved = adapterFor(*held);
                writeTypeId(resolved.typeId);
                resolved.adapter->writeObject(*this, *held);
            }
        },
        value.storage());
}

void BinaryWriterImpl::writeKey(const Key& key) {
    if (key.isInt()) {
        writeByte(key_type::kInt);
        writeUint32(key.asInt());
        return;
    }
    const std::string& text = key.asString();
    // The length is stored in one byte. The limit counts bytes, so 128 characters of two bytes
    // each are already refused.
    if (text.size() > 255)
        throw BorvError("String keys can be at most 255 bytes long in UTF-8; this one has " +
                        std::to_string(text.size()) + ".");
    writeByte(key_type::kString);
    writeByte(static_cast<int>(text.size()));
    writeString(text, false);
}

std::uint32_t BinaryWriterImpl::writeFrame(const Frame& frame) {
    // Its value is only in the box file: copying a frame that was never read means copying bytes.
    if (frame.unread) throw BorvError("An unread frame of key " + frame.key.toString() + " cannot be encoded.");
    const std::size_t start = position_;
    subMilliseconds_.clear();
    anySubMilliseconds_ = false;
    readsBackExactly_ = true;
    // Room for the length, known only once key and value are written. start is an offset and not a
    // pointer because the writes in between may move the buffer.
    claim(4);
    writeKey(frame.key);
    // A frame without a value is written as a null, one type byte, since nothing after the key is
    // how the reader recognises a deletion.
    if (!frame.deleted) write(frame.value ? *frame.value : Value());
    // Parts that are all zero carry no information, as the reader gives 0 where none are kept. If
    // one is nonzero the zeros stay, to keep the positions.
    if (!anySubMilliseconds_) subMilliseconds_.clear();
    // The 4 added bytes are the CRC still to come. An integer key of 5 bytes and an integer value
    // of 9 give 4 + 5 + 9 = 18 written, so the length is 22.
    const std::size_t length = position_ - start + 4;
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw BorvError("Cannot write a frame of " + std::to_string(length) +
                        " bytes: at most 4294967295 fit.");
    const auto length32 = static_cast<std::uint32_t>(length);
    // The length has to be in place first, because the CRC covers it. The CRC is computed before
    // writeUint32 claims its own 4 bytes, so it runs over length - 4 bytes, as
    // BinaryReaderImpl::intactFrameLength expects.
    std::memcpy(buffer_.get() + start, &length32, 4);
    writeUint32(Crc32::compute(buffer_.get() + start, position_ - start));
    return length32;
}

}  // namespace borv
