#include "borvstore/backend/vm/frame_index.h"

#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/key.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/crc32.h"
#include "borvstore/util/utf8.h"

#include <cstring>
#include <string_view>

namespace borv {
namespace {

constexpr std::string_view kMagic = "BORVIDX";
constexpr std::uint8_t kIntegerKey = 0;
constexpr std::uint8_t kStringKey = 1;

void writeU64(BinaryWriterImpl& writer, std::uint64_t value) {
    writer.writeUint32(static_cast<std::uint32_t>(value));
    writer.writeUint32(static_cast<std::uint32_t>(value >> 32));
}

// Little-endian numbers and byte runs from the index's bytes; every read fails (false) rather
// than run past the end.
class IndexCursor {
public:
    explicit IndexCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool u8(std::uint8_t& value) { return copy(value); }
    bool u32(std::uint32_t& value) { return copy(value); }
    bool u64(std::uint64_t& value) { return copy(value); }
    bool run(std::size_t size, std::span<const std::uint8_t>& into) {
        if (bytes_.size() - at_ < size) return false;
        into = bytes_.subspan(at_, size);
        at_ += size;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    // Of a size known here, so that the copy is one load: an index holds several numbers a key.
    template <class Number>
    bool copy(Number& into) {
        if (bytes_.size() - at_ < sizeof into) return false;
        std::memcpy(&into, bytes_.data() + at_, sizeof into);  // the index is little-endian, as is every target
        at_ += sizeof into;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Whether the key's bytes are well-formed UTF-8: eight bytes of plain ASCII at a time first, as
// nearly every key is, before the full check.
bool isUtf8Key(std::span<const std::uint8_t> key) {
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        if ((word & 0x8080808080808080ull) != 0) return utf8::firstInvalid(key) == key.size();
    }
    for (; at < key.size(); ++at)
        if (key[at] >= 0x80) return utf8::firstInvalid(key) == key.size();
    return true;
}

}  // namespace

std::vector<std::uint8_t> FrameIndex::encode() const {
    TypeRegistryImpl registry;  // keys need no adapters
    BinaryWriterImpl writer(registry);
    for (const char c : kMagic) writer.writeByte(c);
    writer.writeByte(kVersion);
    writeU64(writer, boxFile.device);
    writeU64(writer, boxFile.inode);
    writeU64(writer, boxFile.size);
    writeU64(writer, static_cast<std::uint64_t>(boxFile.modifiedNs));
    writeU64(writer, obsoleteFrames);
    writer.writeUint32(static_cast<std::uint32_t>(entries.size()));
    IndexedFrames::KeyBuffer buffer;
    for (const IndexedFrames::Entry& entry : entries) {
        writeU64(writer, static_cast<std::uint64_t>(entry.offset));
        writer.writeUint32(entry.length);
        if (entry.integerKey) {
            writer.writeByte(kIntegerKey);
            writer.writeUint32(entry.keyAt);
        } else {
            writer.writeByte(kStringKey);
            writer.writeByte(entry.keySize);
            writer.writeString(entries.stringKey(entry, buffer), false);
        }
    }
    const std::span<const std::uint8_t> body = writer.toBytes();
    writer.writeUint32(Crc32::compute(body.data(), body.size()));
    const std::span<const std::uint8_t> bytes = writer.toBytes();
    return {bytes.begin(), bytes.end()};
}

std::optional<FrameIndex> FrameIndex::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMagic.size() + 1 + 4) return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    std::uint32_t crc;
    std::memcpy(&crc, bytes.data() + body.size(), 4);
    if (Crc32::compute(body.data(), body.size()) != crc) return std::nullopt;
    if (std::memcmp(body.data(), kMagic.data(), kMagic.size()) != 0 || body[kMagic.size()] != kVersion)
        return std::nullopt;
    IndexCursor cursor(body.subspan(kMagic.size() + 1));
    FrameIndex index;
    std::uint64_t modified = 0;
    std::uint32_t count = 0;
    if (!cursor.u64(index.boxFile.device) || !cursor.u64(index.boxFile.inode) || !cursor.u64(index.boxFile.size) ||
        !cursor.u64(modified) || !cursor.u64(index.obsoleteFrames) || !cursor.u32(count))
        return std::nullopt;
    index.boxFile.modifiedNs = static_cast<std::int64_t>(modified);
    if (cursor.left() / 14 < count) return std::nullopt;  // an entry takes 14 bytes or more
    // Each entry's fixed part and key type byte take 13 of its bytes; a string key's size and bytes
    // follow, which the block of keys keeps in a record one byte longer at most (a key kept whole
    // starts with two bytes). Room for all of them at once: a block that grows as it fills is
    // copied byte by byte into new pages each time.
    index.entries.reserve(count, cursor.left() - std::size_t{12} * count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
        std::uint8_t keyType = 0;
        if (!cursor.u64(offset) || !cursor.u32(length) || !cursor.u8(keyType)) return std::nullopt;
        if (offset > static_cast<std::uint64_t>(INT64_MAX) || length < 8 || offset + length > index.boxFile.size)
            return std::nullopt;
        if (keyType == kIntegerKey) {
            std::uint32_t key = 0;
            if (!cursor.u32(key)) return std::nullopt;
            index.entries.addIntegerKey(key, static_cast<std::int64_t>(offset), length);
            continue;
        }
        std::uint8_t size = 0;
        std::span<const std::uint8_t> key;
        if (keyType != kStringKey || !cursor.u8(size) || !cursor.run(size, key) || !isUtf8Key(key))
            return std::nullopt;
        index.entries.addStringKey({reinterpret_cast<const char*>(key.data()), key.size()},
                                   static_cast<std::int64_t>(offset), length);
    }
    if (cursor.left() != 0) return std::nullopt;
    return index;
}

}  // namespace borv
