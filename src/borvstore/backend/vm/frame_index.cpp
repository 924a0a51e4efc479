#include "borvstore/backend/vm/frame_index.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/crc32.h"

#include <cstring>
#include <string_view>

namespace borv {
namespace {

constexpr std::string_view kMagic = "BORVIDX";

void writeU64(BinaryWriterImpl& writer, std::uint64_t value) {
    writer.writeUint32(static_cast<std::uint32_t>(value));
    writer.writeUint32(static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t readU64(BinaryReaderImpl& reader) {
    const std::uint64_t low = reader.readUint32();
    return low | (static_cast<std::uint64_t>(reader.readUint32()) << 32);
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
    for (const Entry& entry : entries) {
        writeU64(writer, static_cast<std::uint64_t>(entry.offset));
        writer.writeUint32(entry.length);
        writer.writeKey(entry.key);
    }
    const std::span<const std::uint8_t> body = writer.toBytes();
    writer.writeUint32(Crc32::compute(body.data(), body.size()));
    const std::span<const std::uint8_t> bytes = writer.toBytes();
    return {bytes.begin(), bytes.end()};
}

std::optional<FrameIndex> FrameIndex::decode(std::span<const std::uint8_t> bytes, const TypeRegistryImpl& registry) {
    if (bytes.size() < kMagic.size() + 1 + 4) return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    std::uint32_t crc;
    std::memcpy(&crc, bytes.data() + body.size(), 4);
    if (Crc32::compute(body.data(), body.size()) != crc) return std::nullopt;
    if (std::memcmp(body.data(), kMagic.data(), kMagic.size()) != 0 || body[kMagic.size()] != kVersion)
        return std::nullopt;
    try {
        BinaryReaderImpl reader(body, registry);
        reader.skip(kMagic.size() + 1);
        FrameIndex index;
        index.boxFile.device = readU64(reader);
        index.boxFile.inode = readU64(reader);
        index.boxFile.size = readU64(reader);
        index.boxFile.modifiedNs = static_cast<std::int64_t>(readU64(reader));
        index.obsoleteFrames = readU64(reader);
        const std::uint32_t count = reader.readUint32();
        if (reader.availableBytes() / 14 < count) return std::nullopt;  // an entry takes 14 bytes or more
        index.entries.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto offset = static_cast<std::int64_t>(readU64(reader));
            const std::uint32_t length = reader.readUint32();
            if (offset < 0 || length < 8 || static_cast<std::uint64_t>(offset) + length > index.boxFile.size)
                return std::nullopt;
            index.entries.push_back(Entry{reader.readKey(), offset, length});
        }
        if (reader.availableBytes() != 0) return std::nullopt;
        return index;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace borv
