#include "borvstore/backend/vm/frame_value_reader.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/borv_error.h"

#include <string>
#include <vector>

namespace borv {

FrameValueReader::FrameValueReader(std::unique_ptr<File> file, std::filesystem::path path,
                                   const TypeRegistryImpl& registry)
    : file_(std::move(file)), path_(std::move(path)), registry_(registry) {}

Value FrameValueReader::read(const Key& key, std::int64_t offset, std::uint32_t length) {
    return read(*file_, path_, registry_, key, offset, length);
}

Value FrameValueReader::read(File& file, const std::filesystem::path& path, const TypeRegistryImpl& registry,
                             const Key& key, std::int64_t offset, std::uint32_t length) {
    std::vector<std::uint8_t> bytes(length);
    const std::size_t read = file.readAt(static_cast<std::uint64_t>(offset), bytes);
    return decode(std::span<const std::uint8_t>(bytes).first(read), path, registry, key, offset, length);
}

Value FrameValueReader::decode(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                               const TypeRegistryImpl& registry, const Key& key, std::int64_t offset,
                               std::uint32_t length) {
    const auto changed = [&] {
        return BorvError("The frame of key " + key.toString() + " at offset " + std::to_string(offset) + " of " +
                         path.string() + " is no longer in the box file as it was read.");
    };
    if (bytes.size() < length || BinaryReaderImpl::intactFrameLength(bytes.first(length)) != length) throw changed();
    BinaryReaderImpl reader(bytes.first(length), registry);
    Frame decoded = reader.decodeFrame(length, offset);
    if (decoded.deleted || decoded.key != key) throw changed();
    return std::move(*decoded.value);
}

}  // namespace borv
